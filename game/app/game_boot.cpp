/*
 * Turns the loaded game scene into a running game. awake binds the services to the core's
 * container, and start launches a coroutine that creates the first instances, preloads, builds the
 * top layer and background, and then starts the lottery and notifications. The order matters,
 * since later services are handed objects made by earlier steps. An exception on the way, other
 * than cancellation, is recorded as a start-up failure and stops the rest.
 */
#include "game/app/game_boot.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween_manager.hpp"
#include "framework/core/core.hpp"
#include "game/app/lotto_draw_state.hpp"
#include "game/app/saved_records.hpp"
#include "game/board/bg/bg_template.hpp"
#include "game/board/command/command.hpp"
#include "game/board/fit/game_fit.hpp"
#include "game/board/flow/game_controller.hpp"
#include "game/board/hud/ui_game_manager.hpp"
#include "game/board/input/input.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "game/board/reward/reward_anim.hpp"
#include "game/board/sprite/atlas_controller.hpp"
#include "game/board/sprite/spr_controller.hpp"
#include "game/board/ui/ui_high_layer.hpp"
#include "game/economy/task/task_manager.hpp"
#include "game/lottery/lotto_controller.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/extra/extra_data.hpp"
#include "game/services/region/region_const.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/boot/startup_status.hpp"
#include "game/shell/boot/ui_logo.hpp"
#include "game/shell/config/config_read.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/time/time_util.hpp"

namespace game {

void GameBoot::awake() {
  engine().setTargetFrameRate(60);
  auto& tweens = eng::TweenManager::of(engine());
  tweens.setSafeMode(false);
  tweens.setCapacity(512, 128);
  auto* core = fw::Core::main();
  if (!core) {
    // Nothing is bound in this case; the recorded failure makes start return before run would use
    // the missing core.
    StartupStatus::fail("the game scene loaded without a running core");
    return;
  }
  auto& c = core->container();
  c.bindSingleton<IConfigRead, ConfigRead>();
  c.bindSingleton<ILotto, LottoController>();
  c.bindSingleton<ICommand, CommandController>();
  c.bindSingleton<IInput, InputController>();
  c.bindSingleton<IGameController, GameController>();
  c.bindSingleton<ISprCon, SprController>();
  c.bindSingleton<IAtlas, AtlasController>();
  c.bindSingleton<EntityRecords, EntityRecords>();
  // The records are registered before IEntityManager is bound, so they are in place when the
  // manager is first resolved.
  registerSavedRecords(c.resolve<EntityRecords>());
  c.bindSingleton<IEntityManager, EntityManager>();
  c.bindSingleton<IRewardAnim, RewardAnimManager>();
  c.bindSingleton<IGameFit, GameFitController>();
  c.bindSingleton<ITaskM, TaskManager>();
  c.bindSingleton<IUIGameManager, UIGameManager>();
  c.bindSingleton<IPoolController, PoolController>();
  c.bindSingleton<INotify, NotifyController>();
  c.bindSingleton<ILottoDrawState, LottoDrawState>();
}

void GameBoot::start() {
  if (StartupStatus::failed()) return;
  run().forget("GameBoot start");
}

// The resolved services are not kept here; the calls are made for the resolving itself, and to
// hand the camera to the input service before PreLoad runs.
void GameBoot::InitInstancs() {
  auto& c = fw::Core::main()->container();
  c.resolve<IEntityManager>();
  c.resolve<IInput>(fw::Args::of(mainCamera.get()));
}

// Each step finishes before the next begins, and one that throws skips those after it and ends in
// run's handler.
eng::Task<void> GameBoot::PreLoad() {
  auto& c = fw::Core::main()->container();
  co_await c.resolve<IPoolController>().PreLoad();
  co_await c.resolve<IGameController>().PreLoad();
  co_await c.resolve<ISprCon>().PreLoad(RegionConst::GetSystemRegion());
  co_await c.resolve<IAtlas>().Preload({});
  co_await c.resolve<IConfigRead>().Preload({});
  co_await c.resolve<ITaskM>().Preload({});
}

eng::Task<eng::GameObject*> GameBoot::LoadBg() {
  auto& assets = fw::Core::main()->container().resolve<fw::AssetLoader>();
  // The handle is a member so that the loaded template stays held until onDestroy releases it.
  backgroundHandle_ = co_await assets.loadAsync(kBackgroundTemplate);
  auto* bg = assets.instantiate(backgroundHandle_);
  // Without a camera the background is still built and returned, just not placed.
  if (auto* cam = mainCamera ? mainCamera->getComponent<eng::Camera>() : nullptr; cam && bg) placeBackgroundUnder(*cam, *bg);
  co_return bg;
}

eng::Task<void> GameBoot::run() {
  try {
    TimeUtil::LodingServerTime();
    InitInstancs();
    co_await PreLoad();
    auto& c = fw::Core::main()->container();
    auto& ui = c.resolve<IUI>();
    ui.OpenUI<UIHighLayer>();
    // The top layer has to be open by now, because its object is passed to the reward animations;
    // if it is not found they get null.
    auto* top = ui.GetUI<UIHighLayer>();
    c.resolve<IRewardAnim>(fw::Args::of(top ? top->gameObject() : nullptr, std::string(RewardAnimManager::kIconTemplate)));
    BackGround = co_await LoadBg();
    // Comes after LoadBg because the fit takes the finished background along with the camera.
    c.resolve<IGameFit>(fw::Args::of(mainCamera.get(), BackGround.get()));
    if (c.resolve<IExtraData>().CanMusic()) c.resolve<IAudio>().SimplePlayMusic("BGM", 1.0f, "mp3");
    c.resolve<ILotto>().Init();
    c.resolve<INotify>().Init();
    // Reached only when everything above succeeded, so after a failure the logo is not hidden from
    // here. Program::run returns 0 only if the first game was reached.
    UILogo::Hide();
    StartupStatus::reachedFirstGame();
    KorvexEx::Call(EventGameStausChange(EGameStatus::ToNormalStart));
  } catch (const eng::OperationCanceled&) {
    throw;
  } catch (const std::exception& x) {
    StartupStatus::fail(std::string("game scene start: ") + x.what());
  }
}

void GameBoot::onApplicationFocus(bool focus) { KorvexEx::Call(EAppFocus{focus}); }

void GameBoot::onDestroy() {
  backgroundHandle_.release();
  // The handle is empty if the background was never built or is already gone, and then there is
  // nothing to destroy.
  if (auto* bg = BackGround.get()) engine().destroy(bg);
}

}  // namespace game
