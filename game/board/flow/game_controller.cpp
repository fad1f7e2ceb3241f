/*
 * Turns status requests sent as EventGameStausChange into changes of the held status, the board
 * and the screens, then announces the outcome with EventGameStateAfter. The handler is a coroutine
 * that can be suspended while a screen or the board loads, so after such waits it checks the
 * shared alive_ flag, which the destructor clears. The tick registered by a normal start polls
 * input and then runs commands, but just while the held status is Fighting. The remaining methods
 * wrap callbacks or ball groups into commands for that same queue.
 */
#include "game/board/flow/game_controller.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "framework/core/behaviour_host.hpp"
#include "framework/core/core.hpp"
#include "framework/core/ticks.hpp"
#include "game/board/ball/ball.hpp"
#include "game/board/board/game_board.hpp"
#include "game/board/command/action_command.hpp"
#include "game/board/command/command.hpp"
#include "game/board/commands/inpu_ball_absorb_command.hpp"
#include "game/board/flow/reward_check.hpp"
#include "game/board/flow/screens.hpp"
#include "game/board/hud/ui_game_manager.hpp"
#include "game/board/input/input.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/vibration/vibration.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/x_component_exctends.hpp"

namespace game {

GameController::GameController(IUI& ui, fw::AssetLoader& assets, IEntityManager& entities, ICommand& commands,
                               IInput& input, IAudio& audio, IFX& fx, IExtraData& extra)
    : ui_(ui),
      assets_(assets),
      entities_(entities),
      commands_(commands),
      input_(input),
      audio_(audio),
      fx_(fx),
      extra_(extra) {
  // The handler holds the flag weakly, so a call that comes after destruction finds it expired or
  // false and does not touch this.
  std::weak_ptr<bool> alive = alive_;
  statusHandler_ = KorvexEx::Register<EventGameStausChange>([this, alive](const EventGameStausChange& e) {
    if (auto a = alive.lock(); a && *a) OnGameStausHandler(e).forget("game status");
  });
  focusHandler_ = KorvexEx::Register<EAppFocus>([](const EAppFocus&) {});
}

// The flag is cleared first, so that a coroutine resumed later leaves before it uses a member.
// Engine::current() can be null here, and then the tick is not removed.
GameController::~GameController() {
  *alive_ = false;
  boardHandle_.release();
  KorvexEx::Remove(statusHandler_);
  KorvexEx::Remove(focusHandler_);
  if (tick_)
    if (auto* e = eng::Engine::current()) fw::Ticks::of(*e).remove(tick_);
}

eng::Task<void> GameController::PreLoad() {
  uiGame_ = &fw::Core::main()->container().resolve<IUIGameManager>();
  uiGame_->Init();
  co_return;
}

// Looks the behaviour up through the object handle at each call instead of keeping a pointer, so
// callers must test the result each time, also after an await.
GameBoard* GameController::Board() const {
  auto* obj = boardObject_.get();
  if (!obj) return nullptr;
  auto* host = obj->getComponent<fw::BehaviourHost>();
  return host ? host->behaviourAs<GameBoard>() : nullptr;
}

void GameController::raiseWarning(EGameFinishWarningStaus staus) {
  EventGameFinishWarning e;
  e.Staus = staus;
  KorvexEx::Call(e);
}

// The id doubles as the "already registered" mark: without the test, a second ToNormalStart would
// add a second tick and run input and commands twice per update.
void GameController::registerTick() {
  if (tick_) return;
  tick_ = fw::Ticks::get().add([this] { OnUpdate(); });
}

// Input goes first, so a command it adds can be picked up by the command pass that follows.
void GameController::OnUpdate() {
  if (_GameStatus != EGameStatus::Fighting) return;
  input_.OnUpdate();
  commands_.OnUpdate();
}

eng::Task<void> GameController::openScreen(std::string name) { return OpenScreenIfPresent(ui_, assets_, std::move(name)); }

// The board is made once and then shown or hidden: the first enable loads and instantiates the
// template, later ones go straight to Show(). Disabling before a board exists does nothing.
eng::Task<void> GameController::SwitchBoardStaus(bool isEnable) {
  if (isEnable) {
    if (!boardObject_) {
      auto alive = alive_;
      fw::AssetHandle handle = co_await assets_.loadAsync(kBoardTemplate);
      // The loaded handle stays in a local until this check, because the member it is meant for
      // may be gone by now.
      if (!*alive) co_return;
      boardHandle_ = std::move(handle);
      eng::GameObject* obj = assets_.instantiate(boardHandle_);
      if (!obj) co_return;
      auto* host = obj->getComponent<fw::BehaviourHost>();
      if (!host) host = obj->addComponent<fw::BehaviourHost>();
      XComponentExctends::GetOrAddBehaviour<GameBoard>(*host);
      boardObject_ = obj;
    }
    if (auto* b = Board()) b->Show();
  } else if (auto* b = Board()) {
    b->Hide();
  }
}

// The request is taken by value, since the coroutine can outlive the event it was called with.
eng::Task<void> GameController::OnGameStausHandler(EventGameStausChange request) {
  auto alive = alive_;
  const EGameStatus r = request.GameStatus;
  auto& progress = entities_.GameEntityExcute();
  switch (r) {
    case EGameStatus::Ready:
    case EGameStatus::Fighting:
      break;
    case EGameStatus::Pause:
      _GameStatus = EGameStatus::Pause;
      break;
    case EGameStatus::ToNormalStart:
      // The score is cleared before the awaits and Fighting is set after them, so the tick
      // registered in between does not start play by itself while the screen or the board is
      // loading.
      IsCanReceive = true;
      commands_.ClearCommand();
      progress.ClearScore();
      registerTick();
      co_await openScreen("UIGame");
      if (!*alive) co_return;
      co_await SwitchBoardStaus(true);
      if (!*alive) co_return;
      _GameStatus = EGameStatus::Fighting;
      if (auto* b = Board()) b->NormalStart();
      break;
    case EGameStatus::ToFinishWarning:
      // With a prop ready no warning is raised and _isWarning keeps its value. A null uiGame_
      // counts as no prop.
      if (uiGame_ && uiGame_->IsExistsPropIsReady()) break;
      _isWarning = true;
      raiseWarning(EGameFinishWarningStaus::ERunnning);
      break;
    case EGameStatus::ToFail:
      // Pause stops OnUpdate, so neither input nor commands run behind the result screen. While
      // IsCanReceive is true that screen is UIReceive; once ToReceive has cleared it, the next
      // failure opens UIFinish.
      _GameStatus = EGameStatus::Pause;
      commands_.ClearCommand();
      if (auto* b = Board()) b->StopAllLoops();
      {
        // Named, not a conditional inside the co_await: g++ 12 mishandles such temporaries.
        std::string screen = IsCanReceive ? "UIReceive" : "UIFinish";
        co_await openScreen(std::move(screen));
      }
      if (!*alive) co_return;
      break;
    case EGameStatus::ToReceive:
      // The held status is left alone here: after ToFail it stays Pause until a request such as
      // ToResume sets Fighting.
      IsCanReceive = false;
      commands_.ClearCommand();
      if (auto* b = Board()) b->Receive();
      break;
    case EGameStatus::ToResume:
      _GameStatus = EGameStatus::Fighting;
      break;
    case EGameStatus::ToRestart:
      commands_.ClearCommand();
      progress.ClearScore();
      // Loops are stopped and the old balls returned before NormalStart() fills the board again.
      if (auto* b = Board()) {
        b->StopAllLoops();
        b->ReturnBoardBalls();
      }
      _GameStatus = EGameStatus::Fighting;
      if (auto* b = Board()) b->NormalStart();
      break;
    case EGameStatus::ToHome:
      _GameStatus = EGameStatus::Ready;
      commands_.ClearCommand();
      progress.ClearScore();
      if (auto* b = Board()) {
        b->StopAllLoops();
        b->ReturnBoardBalls();
      }
      // Not awaited: the disabling branch has nothing to wait for.
      SwitchBoardStaus(false).forget("board off");
      ui_.CloseUI("UIGame", {});
      co_await openScreen("UIHome");
      if (!*alive) co_return;
      break;
  }
  // Derived from the held status, not from the request: ToReceive after ToFail still finds Pause,
  // so the loops stay paused.
  if (auto* b = Board()) b->PauseAllLoops = !IsGameRunning();
  EventGameStateAfter after;
  // Listeners get the request, such as ToRestart, and not the held status, which would be
  // Fighting.
  after.GameStatus = r;
  KorvexEx::Call(after);
}

// ------------------------------------------------------------------ commands and checks

void GameController::AddDropBallCmd(std::function<void(ActionCommand&)> callback) {
  commands_.AddCommand(std::make_shared<ActionCommand>(std::move(callback), false));
}

void GameController::AddCheckInterBallsCmd(std::function<void(ActionCommand&)> callback) {
  commands_.AddImmdiatelyCommand(std::make_shared<ActionCommand>(std::move(callback), false));
}

void GameController::TryVibration() {
  if (auto* v = fw::Core::main()->container().tryResolve<IVibration>()) v->Vibrate(30);
}

// Leaves before RewardCheck when the service is not ready, so no random number is drawn for an
// offer that could not be sent.
void GameController::CheckShowPP(int mergeCount, int /*targetNumber*/, int ppcount, int amCount) {
  if (!fx_.FxReady()) return;
  auto offer = RewardCheck::Decide(FirstOffers::Read(entities_), mergeCount, ppcount, amCount,
                                   eng::Engine::get().random());
  if (offer) fx_.SendEvent(offer->currency, offer->eventName);
}

void GameController::CheckRanAbsorbBall() {
  GameBoard* board = Board();
  if (!board) return;
  Ball* chosen = board->CheckRanAbsorbBall();
  if (!chosen) return;
  auto balls = board->GetBallsByGrade(chosen->Grade);
  // The chosen ball loses its additional state even when it turns out to have no partner and no
  // command is added.
  chosen->SwitchAdditonState(false);
  if (balls.size() < 2) return;
  int pp = 0, am = 0;
  CheckOnDesSpecialBall(balls, pp, am);
  commands_.AddImmdiatelyCommand(std::make_shared<InpuBallAbsorbCommand>(*this, pp, am, *chosen, balls, false));
}

}  // namespace game
