#pragma once
// The lottery service over its own small world: an engine on a zoned virtual clock (the test
// pins TZ), the main core, the saved records in a temporary folder and the configuration service
// reading a prize table the test chooses. The server clock is reset around each world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/core/core.hpp"
#include "game/lottery/service/lotto_clock.hpp"
#include "game/lottery/service/lotto_controller.hpp"
#include "game/services/persist/persist_manager.hpp"
#include "game/shell/config/config_read.hpp"
#include "game/shell/config/game_const.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/time/time_util.hpp"
#include "tests/support/all_records.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/zoned_clock.hpp"

namespace lotto_test {

// Prize rows (Id, normal, colour, reward), each value below 128 so that it takes one byte of the
// compact encoding. Rows 3 and 4 share their counts: the later one wins.
inline std::string prizeBytes(const std::vector<std::array<int, 4>>& rows) {
  std::string b(1, static_cast<char>(rows.size()));
  for (const auto& r : rows)
    for (int v : r) b.push_back(static_cast<char>(v));
  return b;
}
inline const std::vector<std::array<int, 4>> kRows = {{1, 5, 1, 100}, {2, 1, 1, 2}, {3, 2, 1, 7}, {4, 2, 1, 10}, {5, 0, 1, 1}};

// Local seconds of a wall time on the lottery's scale (no zone conversion: the scale's own).
constexpr std::int64_t hms(int h, int m = 0, int s = 0) { return h * 3600 + m * 60 + s; }

struct LottoWorld {
  test_support::ScopedTimeZone zone;
  std::shared_ptr<test_support::ZonedVirtualClock> clock;
  eng::Engine engine;
  fw::Core core;
  test_support::TempFolder data;
  test_support::TempFolder assetsFolder;
  game::PersistManager persist;
  fw::AssetLoader assets;
  game::ConfigRead config;
  std::unique_ptr<game::EntityManager> entities;
  std::unique_ptr<game::LottoController> lotto;

  LottoWorld(const char* tz, std::int64_t startUnix, const std::string& prizes = prizeBytes(kRows),
             const std::function<void(const std::filesystem::path&)>& before = {})
      : zone(tz),
        clock(std::make_shared<test_support::ZonedVirtualClock>(startUnix * 1000)),
        engine(eng::EngineConfig{clock, 11}),
        assets(assetsFolder.path().string()),
        config(assets) {
    game::TimeUtil::reset();
    game::GameConst::Rolling = false;
    eng::Scheduler::of(engine);
    std::filesystem::create_directories(assetsFolder.path() / "Asset/GameData");
    std::ofstream(assetsFolder.path() / "Asset/GameData/tblotto.bytes", std::ios::binary) << prizes;
    std::filesystem::create_directories(assetsFolder.path() / "Asset/Configs");
    std::ofstream(assetsFolder.path() / "Asset/Configs/ConfigNodeWeight.asset") << R"({"ListWeightInfo":[]})";
    std::ofstream(assetsFolder.path() / "Asset/Configs/Tasks.json") << "[]";
    auto load = config.Preload({});
    for (int i = 0; i < 10 && !load.isDone(); ++i) engine.frame();
    persist.SetFolder(game::SavePath::PersistentDataPath, data.path());
    if (before) before(data.path());
    entities = std::make_unique<game::EntityManager>(persist, test::allSavedRecords());
    core.container().bindInstance<game::IEntityManager>(*entities);
    core.container().bindInstance<game::IConfigRead>(config);
    lotto = std::make_unique<game::LottoController>();
  }
  ~LottoWorld() {
    lotto.reset();
    game::TimeUtil::reset();
    game::GameConst::Rolling = false;
    engine.shutdown();
  }

  // The server has answered with the device's time.
  void serverAnswered() { game::TimeUtil::ServerTimeData()->SetInfo(true, clock->unixMilliseconds() / 1000); }
  game::LottoEntityExecute& rec() { return entities->Get<game::LottoEntityExecute>(); }
  // Seconds of real time, frame by frame at one frame a second (the service ticks once a second).
  void run(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      clock->advance(1.0);
      engine.frame();
    }
  }
  std::int64_t now() const { return game::LottoClock::Now(); }
  std::string file() const {
    std::ifstream in(data.path() / "LottoEntity", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// Unix seconds of a local-seconds value in a zone whose offset at the epoch is `epochOffset`.
constexpr std::int64_t unixOf(std::int64_t local, std::int64_t epochOffset) { return local - epochOffset; }

// 2026-07-01 00:00 on the local-seconds scale.
inline constexpr std::int64_t kDay = 1782864000;

}  // namespace lotto_test
