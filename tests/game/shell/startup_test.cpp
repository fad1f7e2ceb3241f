/*
 * Boots the game through GameHarness and checks what a finished boot leaves behind: the order of
 * service starts read from the log, the loaded records, the raised events, and that a manager's
 * public and internal interfaces lead to one object. These tests each build their own harness and
 * stop at once if the boot fails, since the later checks rely on the services it brings up. The
 * quit test builds a bare engine and core instead, because there the services must be registered
 * but not started.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/board/flow/game_controller.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/services/audio/audio_manager.hpp"
#include "game/services/event/event_manager.hpp"
#include "game/services/extra/extra_data_manager.hpp"
#include "game/services/ntp/ntp_manager.hpp"
#include "game/services/persist/persist_provider.hpp"
#include "game/services/pool/pool_manager.hpp"
#include "game/services/ui/ui_manager.hpp"
#include "game/services/vibration/vibration_manager.hpp"
#include "game/shell/boot/startup_status.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/time/time_util.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

// Gives the service names in log order. The marker is searched for anywhere in a line, so a prefix
// before it does no harm, and its 13 characters are cut off: "[Core] start Korvex.VFS" yields
// "Korvex.VFS".
std::vector<std::string> startLines(const GameHarness& h) {
  std::vector<std::string> out;
  for (auto& l : h.logLines())
    if (auto p = l.find("[Core] start "); p != std::string::npos) out.push_back(l.substr(p + 13));
  return out;
}

TEST(StartUp, ProvidersStartInRegistrationOrderAfterTheAssetLoader) {
  GameHarness h;
  ASSERT_TRUE(h.bootToFirstGame());
  // Comparing the whole list makes a missing, extra or doubled start fail just as a swapped pair
  // does, so a newly registered provider has to be added here in its place.
  EXPECT_EQ(startLines(h),
            (std::vector<std::string>{"Korvex.VFS", "Korvex.I18N", "Korvex.UIKit", "Korvex.PersistManager",
                                      "Korvex.AudioManager", "Korvex.VibrationManager", "Korvex.NTPManager",
                                      "Korvex.PoolManager", "Korvex.ExtraDataManager", "Korvex.UIManager",
                                      "Korvex.EventManager", "Korvex.ADManager", "Korvex.FXManager"}));
}

TEST(StartUp, FirstGameStartsAfterRecordsAndPreloads) {
  GameHarness h;
  ASSERT_TRUE(h.bootToFirstGame());
  // The records exist before any preload; the first status request comes last.
  EXPECT_EQ(h.service<game::IEntityManager>().LoadedRecords(),
            (std::vector<std::string>{"GameEntity", "ShopEntity", "RdmGamingEntity", "SpinEntity", "DailyEntity",
                                      "TasksEntity", "LottoEntity"}));
  // Count and position belong together: a second status change at the end would still leave the
  // right name last, and only the count would show it.
  EXPECT_EQ(h.countEvents(game::EventGameStausChange::kName), 1u);
  EXPECT_EQ(h.events().back().name, game::EventGameStausChange::kName);
  EXPECT_TRUE(h.engine().find("GameBoot") != nullptr);
  EXPECT_TRUE(h.engine().find("Boot") != nullptr);
  auto* logo = h.engine().activeScene().roots().empty() ? nullptr : h.engine().find("UILogo");
  EXPECT_EQ(logo, nullptr) << "the logo hides before the first game";
  EXPECT_TRUE(h.service<game::IUI>().IsExistUI("UIHighLayer", true));
  // The first game is playing once the board, loaded on a later frame, has started.
  EXPECT_TRUE(h.runUntil([&] { return h.service<game::IGameController>().Status() == game::EGameStatus::Fighting; }, 10));
  EXPECT_GE(game::TimeUtil::requestCount(), 2) << "both bootstraps fire the server-time request";
}

TEST(StartUp, FocusChangesRaiseAppFocus) {
  GameHarness h;
  ASSERT_TRUE(h.bootToFirstGame());
  h.engine().setFocus(false);
  h.engine().setFocus(true);
  std::vector<bool> seen;
  // The pointer form of any_cast gives null for a payload of another type, so other events are
  // passed over. The list also holds what the boot raised, so a focus event during the boot would
  // fail the comparison too.
  for (auto& e : h.events())
    if (auto* f = std::any_cast<game::EAppFocus>(&e.payload)) seen.push_back(f->Focus);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

template <class IPublic, class IInternal>
void expectOneInstance(GameHarness& h) {
  // Two base interfaces of one object can sit at different addresses. A dynamic_cast to void*
  // leads from either one to the start of the complete object, which makes the two pointers
  // comparable.
  auto* pub = dynamic_cast<void*>(&h.service<IPublic>());
  auto* internal = dynamic_cast<void*>(&h.service<IInternal>());
  EXPECT_EQ(pub, internal) << typeid(IPublic).name();
}

TEST(StartUp, EachInterfacePairReachesOneManager) {
  GameHarness h;
  ASSERT_TRUE(h.bootToFirstGame());
  expectOneInstance<game::IAudio, game::IAudioInternal>(h);
  expectOneInstance<game::IVibration, game::IVibrationInternal>(h);
  expectOneInstance<game::INTP, game::INTPInternal>(h);
  expectOneInstance<game::IPool, game::IPoolInternal>(h);
  expectOneInstance<game::IExtraData, game::IExtraDataInternal>(h);
  expectOneInstance<game::IUI, game::IUIInternal>(h);
  expectOneInstance<game::IEvent, game::IEventInternal>(h);
  expectOneInstance<game::IAD, game::IADInternal>(h);
  expectOneInstance<game::IFX, game::IFXInternal>(h);
}

TEST(StartUp, QuitOfServicesThatNeverStartedIsHarmless) {
  eng::Engine engine{eng::EngineConfig{std::make_shared<eng::VirtualClock>()}};
  std::vector<std::string> errors;
  // The sink is global and captures the local vector by reference, so the old one has to be put
  // back before the test returns.
  auto old = eng::Log::setSink([&](eng::LogLevel l, std::string_view line) {
    if (l >= eng::LogLevel::Warning) errors.emplace_back(line);
  });
  {
    fw::Core core;
    std::vector<std::unique_ptr<fw::IProvider>> providers;
    providers.push_back(std::make_unique<game::PersistProvider>());
    providers.push_back(std::make_unique<game::AudioProvider>());
    providers.push_back(std::make_unique<game::VibrationProvider>());
    providers.push_back(std::make_unique<game::NTPProvider>());
    providers.push_back(std::make_unique<game::PoolProvider>());
    providers.push_back(std::make_unique<game::ExtraDataProvider>());
    providers.push_back(std::make_unique<game::UIProvider>());
    providers.push_back(std::make_unique<game::EventProvider>());
    // Registered as a run would, but never started: the quits create the managers and find nothing.
    for (auto& p : providers) {
      // Registration comes before the move, which leaves p null in the vector.
      p->registerServices(core);
      core.registerProvider(std::move(p));
    }
    core.close();
    EXPECT_TRUE(core.isClosed());
  }
  // The core is already gone here. One more frame runs while the sink still listens, so a warning
  // from work left behind by the quits is caught as well.
  engine.frame();
  eng::Log::setSink(old);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(StartUp, HeadlessRunEndsCleanly) {
  GameHarness h;
  ASSERT_TRUE(h.bootToFirstGame());
  h.advance(2.0);
  EXPECT_FALSE(game::StartupStatus::failed());
  h.engine().shutdown();
  EXPECT_EQ(fw::Core::main(), nullptr) << "destroying the boot object closes the core";
}

}  // namespace
