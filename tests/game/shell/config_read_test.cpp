/*
 * Runs the configuration service's loading against real files on disk, either the shipped assets
 * or small ones written to a temporary folder. A helper world ties together the folder, an engine,
 * the asset loader and the service, and pumps frames until an asynchronous load ends. The tests
 * cover a complete preload, the failure reason for each damaged or missing asset, a lookup without
 * a preload, and the release of loaded assets. The shipped prize table is also compared with its
 * readable source, so the two must be changed together.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/shell/config/config_read.hpp"
#include "tests/support/fixture_files.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_folder.hpp"

using game::ConfigNodeWeight;
using game::ConfigRead;
using game::LottoConfig;

namespace {

// Two grades with weights 10 and 5; the total of 15 is not in the text and has to be computed
// after loading.
const std::string kWeights = R"({"ListWeightInfo":[{"CondiGrade":1,"ListWeightInfo":[{"Grade":1,"Weight":10},{"Grade":2,"Weight":5}]}]})";
const std::string kTasks = R"([{"id":1,"TaskInfo":"Merge balls {0} times","Type":1,"ChildType":0,"Number":30}])";
// One row, read back below as Id 1, 5 normal balls, 1 colour ball and reward 300. The last two
// bytes are the compact form of 300, so dropping one of them makes a file that ends inside an
// integer.
const std::string kPrizes = std::string("\x01\x01\x05\x01\x81\x2C", 6);

// The configuration service over an assets folder of its own, with an engine to run the frames
// that asynchronous loads wait for.
struct ConfigWorld {
  // An empty text leaves that asset out.
  ConfigWorld(const std::string& weights = kWeights, const std::string& tasks = kTasks, const std::string& prizes = kPrizes)
      : assets(folder.path().string()), config(assets) {
    // The files are written after the loader and the service have been built, but before a test
    // starts a load.
    writeAssets(folder, weights, tasks, prizes);
  }
  // Reads from an existing folder; the temporary one is still created but stays empty.
  explicit ConfigWorld(const std::filesystem::path& root) : assets(root.string()), config(assets) {}

  static void writeAssets(const test_support::TempFolder& folder, const std::string& weights, const std::string& tasks,
                          const std::string& prizes) {
    auto put = [&](const std::string& relative, const std::string& bytes) {
      if (bytes.empty()) return;
      std::filesystem::create_directories((folder.path() / relative).parent_path());
      // Binary mode keeps the prize bytes from being altered by newline translation.
      std::ofstream(folder.path() / relative, std::ios::binary) << bytes;
    };
    // These paths are relative to the loader's root. The loader itself is asked for them with
    // "Assets/" in front, as the load counts further down show.
    put("Asset/Configs/ConfigNodeWeight.asset", weights);
    put("Asset/Configs/Tasks.json", tasks);
    put("Asset/GameData/tblotto.bytes", prizes);
  }

  // Runs frames until the task ends; tells whether it succeeded, keeping the failure's text.
  bool run(eng::Task<void> task) {
    // At most ten frames are run, so a load that never ends fails the test instead of hanging it.
    for (int i = 0; i < 10 && !task.isDone(); ++i) engine.frame();
    if (!task.isDone()) {
      failure = "did not finish";
      return false;
    }
    try {
      // Reading the result rethrows the load's exception, whose text the failure cases search for
      // their reason.
      task.result();
    } catch (const std::exception& e) {
      failure = e.what();
      return false;
    }
    return true;
  }

  // The order of the members matters: the loader is built from the folder's path and the service
  // from the loader. Destruction runs backwards, so the service goes first and the folder last.
  test_support::TempFolder folder;
  eng::Engine engine{eng::EngineConfig{std::make_shared<eng::VirtualClock>()}};
  fw::AssetLoader assets;
  ConfigRead config;
  std::string failure;
};

// The readable source of the shipped prize table.
std::vector<LottoConfig> sourcePrizeRows() {
  std::ifstream in(test_support::sourceDir() / "tools" / "tblotto" / "tblotto.txt");
  // ASSERT cannot be used in a function that returns a value. Without the file the list stays
  // empty, and the caller's comparison or its check for an empty table fails as well.
  EXPECT_TRUE(in) << "missing tools/tblotto/tblotto.txt";
  std::vector<LottoConfig> rows;
  std::string line;
  while (std::getline(in, line)) {
    // Cuts a comment off at '#'. Without one, find gives npos and the whole line stays.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    LottoConfig row;
    // Lines that do not yield four integers, such as blank ones or pure comments, are skipped.
    if (words >> row.Id >> row.NormalBall >> row.ColorBall >> row.Reward) rows.push_back(row);
  }
  return rows;
}

TEST(ConfigRead, ThePreloadReadsTheShippedAssets) {
  ConfigWorld world(test_support::sourceDir() / "assets");
  test_support::LogCapture logs;
  ASSERT_TRUE(world.run(world.config.Preload({}))) << world.failure;
  EXPECT_TRUE(logs.contains("ConfigRead:Preload end"));

  // The day's task list takes ids 1 to 4 and 1000.
  EXPECT_EQ(world.config.TasksCount(), 5);
  for (int id : {1, 2, 3, 4, 1000}) EXPECT_NE(world.config.FindTaskData(id), nullptr) << id;
  EXPECT_EQ(world.config.FindTaskData(1000)->Type, 100);
  EXPECT_EQ(world.config.FindTaskData(3)->ChildType, 4);
  EXPECT_EQ(world.config.FindTaskData(4)->ChildType, 2048);
  EXPECT_EQ(world.config.FindTaskData(5), nullptr);

  // The asset is what the writer made of its source table.
  const auto& prizes = world.config.LottoTable().DataList();
  // Compares the order of the rows as well as their contents.
  EXPECT_EQ(prizes, sourcePrizeRows());
  EXPECT_FALSE(prizes.empty());

  const ConfigNodeWeight* weights = world.config.FindConfig<ConfigNodeWeight>();
  ASSERT_NE(weights, nullptr);
  ASSERT_FALSE(weights->ListWeightInfo.empty());
  // A total of zero would mean a grade from which nothing can be drawn by weight.
  for (const auto& info : weights->ListWeightInfo) EXPECT_GT(info.TotalWeight, 0) << info.CondiGrade;
}

TEST(ConfigRead, TheRowsAndTablesOfAPreload) {
  ConfigWorld world;
  ASSERT_TRUE(world.run(world.config.Preload({}))) << world.failure;
  EXPECT_EQ(world.config.TasksCount(), 1);
  EXPECT_EQ(world.config.FindTaskData(1)->Number, 30);
  EXPECT_EQ(world.config.LottoTable().Get(1), (LottoConfig{1, 5, 1, 300}));
  EXPECT_EQ(world.config.FindConfig<ConfigNodeWeight>()->ListWeightInfo.at(0).TotalWeight, 15);
}

TEST(ConfigRead, APreloadFailsAtTheFirstAssetThatCannotBeRead) {
  struct Case {
    const char* name;
    std::string weights, tasks, prizes;
    const char* reason;
  };
  // Each case spoils one asset and leaves the other two good, so the reason found must come from
  // that asset. The last one holds two rows that both have Id 1.
  const Case cases[] = {
      {"weight asset missing", "", kTasks, kPrizes, "ConfigNodeWeight"},
      {"weight asset damaged", "{", kTasks, kPrizes, "ConfigNodeWeight"},
      {"task file missing", kWeights, "", kPrizes, "Tasks.json"},
      {"task file not an array", kWeights, R"({"id":1})", kPrizes, "Tasks"},
      {"prize file missing", kWeights, kTasks, "", "tblotto"},
      {"prize file ends inside an integer", kWeights, kTasks, std::string("\x01\x01\x05\x01\x81", 5), "ends inside"},
      {"two prize rows with one Id", kWeights, kTasks, std::string("\x02\x01\x05\x01\x10\x01\x04\x01\x08", 9), "twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigWorld world(c.weights, c.tasks, c.prizes);
    test_support::LogCapture logs;
    EXPECT_FALSE(world.run(world.config.Preload({})));
    EXPECT_NE(world.failure.find(c.reason), std::string::npos) << world.failure;
  }
}

TEST(ConfigRead, FindConfigFindsOnlyAnAssetLoadedBefore) {
  ConfigWorld world;
  // The lookup that returns null also starts the load, so the second lookup two frames later
  // succeeds without a preload.
  EXPECT_EQ(world.config.FindConfig<ConfigNodeWeight>(), nullptr) << "the load only starts";
  world.engine.frame();
  world.engine.frame();
  const ConfigNodeWeight* found = world.config.FindConfig<ConfigNodeWeight>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->ListWeightInfo.at(0).TotalWeight, 15) << "prepared as the preload prepares it";
}

TEST(ConfigRead, DisposeReleasesTheAssetsOfTheAsynchronousLoads) {
  ConfigWorld world;
  ASSERT_TRUE(world.run(world.config.Preload({}))) << world.failure;
  // The service keeps the weight and task assets loaded until Dispose, which must bring both
  // counts back to 0. The prize bytes are already parsed into rows and need no asset behind them.
  EXPECT_EQ(world.assets.loadedCount("Assets/Asset/Configs/ConfigNodeWeight.asset"), 1);
  EXPECT_EQ(world.assets.loadedCount("Assets/Asset/Configs/Tasks.json"), 1);
  EXPECT_EQ(world.assets.loadedCount("Assets/Asset/GameData/tblotto.bytes"), 0) << "read at once and let go";
  world.config.Dispose();
  EXPECT_EQ(world.assets.loadedCount("Assets/Asset/Configs/ConfigNodeWeight.asset"), 0);
  EXPECT_EQ(world.assets.loadedCount("Assets/Asset/Configs/Tasks.json"), 0);
}

}  // namespace
