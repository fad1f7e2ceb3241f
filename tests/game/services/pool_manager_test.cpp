/*
 * Drives the pool manager with a template that counts what it builds, so a test can tell a new
 * instance from a reused one. Preloads, shrink timers and the destruction of objects are checked
 * after stepping frames of a virtual clock, while counts after a rent, return, shrink or clear are
 * checked at once.
 */
#include "game/services/pool/pool_manager.hpp"

#include <gtest/gtest.h>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "framework/assets/asset_loader.hpp"
#include "tests/game/services/service_fixture.hpp"

namespace {

struct Spark final : eng::Component {};
// Two pool types over the same component. Pools are looked up by pool type, so one can exist while
// the other is missing.
struct SparkPool final : game::BasePool<Spark> {};
struct OtherPool final : game::BasePool<Spark> {};

constexpr const char* kSparkTemplate = "Assets/Test/Spark.prefab";

// The world is a base class, so its engine and core are built before the loader and the manager
// and destroyed after them.
struct PoolTest : ::testing::Test, service_test::ServiceWorld {
  fw::AssetLoader loader;
  game::PoolManager pools;
  int built = 0;

  void SetUp() override {
    loader.registerTemplate(kSparkTemplate, [this](eng::Engine& e, eng::Transform* parent) {
      ++built;
      auto* o = e.createObject("Spark", parent);
      o->addComponent<Spark>();
      return o;
    });
    provide(loader);
    ASSERT_TRUE(pools.Start().isSucceeded());
  }
  // This also runs after a test that has already quit, so a second Quit must do no harm.
  void TearDown() override { pools.Quit(); }
  // Frames until the task is done (a preload takes one frame per batch).
  template <class T>
  void finish(const eng::Task<T>& task, int maxFrames = 20) {
    // The limit keeps a task that never ends from hanging the run. A failed ASSERT leaves only
    // this helper, so the calling test goes on.
    for (int i = 0; i < maxFrames && !task.isDone(); ++i) frame();
    ASSERT_TRUE(task.isSucceeded());
  }
};

TEST_F(PoolTest, PreloadMakesTheCountAThresholdPerFrameUnderItsParent) {
  auto task = pools.PreLoad<SparkPool>(kSparkTemplate, 5, 2);
  std::vector<int> perFrame;
  // Five instances at two per frame need three frames. The limit of six leaves room for a slower
  // preload to show up as extra entries.
  for (int i = 0; i < 6 && !task.isDone(); ++i) {
    const int before = built;
    frame();
    perFrame.push_back(built - before);
  }
  ASSERT_TRUE(task.isSucceeded());
  EXPECT_EQ(perFrame, (std::vector<int>{2, 2, 1}));
  auto* pool = pools.TryGetPool<SparkPool>();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Count(), 5);
  ASSERT_NE(pool->parent(), nullptr);
  EXPECT_EQ(pool->parent()->name(), "[Spark]");
  for (std::size_t i = 0; i < pool->parent()->transform().childCount(); ++i)
    EXPECT_FALSE(pool->parent()->transform().child(i)->gameObject().activeSelf());
}

TEST_F(PoolTest, RentReturnShrinkAndClear) {
  finish(pools.PreLoad<SparkPool>(kSparkTemplate, 4, 10));
  Spark* a = pools.Rent<SparkPool>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(pools.TryGetPool<SparkPool>()->Count(), 3);
  pools.Return<SparkPool>(a);
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(pools.TryGetPool<SparkPool>()->Count(), 4);

  // Renting more than wait makes new ones.
  std::vector<Spark*> out;
  // Four instances are waiting, so six rents use those up and build two more, which takes built
  // from 4 to 6.
  for (int i = 0; i < 6; ++i) out.push_back(pools.Rent<SparkPool>());
  EXPECT_EQ(built, 6);
  for (auto* s : out) pools.Return<SparkPool>(s);

  // Six wait after the returns. A ratio of 0.5 keeps 3, above the minimum of 1; the ratio of 0
  // that follows would keep none, but its minimum holds the count at 2.
  pools.Shrink<SparkPool>(0.5f, 1);
  EXPECT_EQ(pools.TryGetPool<SparkPool>()->Count(), 3);
  pools.Shrink<SparkPool>(0.0f, 2);
  EXPECT_EQ(pools.TryGetPool<SparkPool>()->Count(), 2) << "never below the minimum";
  pools.Clear<SparkPool>();
  EXPECT_EQ(pools.TryGetPool<SparkPool>()->Count(), 0);
  // The count is 0 at once, but the objects under the parent are only looked for after a frame, by
  // which time they must be destroyed.
  frame();
  EXPECT_EQ(pools.TryGetPool<SparkPool>()->parent()->transform().childCount(), 0u) << "cleared instances are destroyed";
}

TEST_F(PoolTest, PoolsAreKeptByTypeAndAMissingOneIsTheCallersError) {
  finish(pools.PreLoad<SparkPool>(kSparkTemplate, 1, 1));
  // A lookup of a missing pool gives null, while Rent and Clear throw.
  EXPECT_EQ(pools.TryGetPool<OtherPool>(), nullptr);
  EXPECT_THROW(pools.Rent<OtherPool>(), std::logic_error);
  EXPECT_THROW(pools.Clear<OtherPool>(), std::logic_error);
  EXPECT_EQ(pools.TryGetPool<OtherPool>(), nullptr) << "no pool is made by them";

  // The interval is one second and nothing is to be kept. After 0.9 seconds the instance still
  // waits; at 1.1 seconds in all the timer has fired once.
  auto sub = pools.StartShrinkTimer<SparkPool>(1.0, 0.0f, 0);
  EXPECT_EQ(pools.TryGetPool<SparkPool>()->Count(), 1);
  advance(0.9);
  EXPECT_EQ(pools.TryGetPool<SparkPool>()->Count(), 1);
  advance(0.2);
  EXPECT_EQ(pools.TryGetPool<SparkPool>()->Count(), 0) << "the timer shrinks every interval";
  sub.dispose();

  auto* parent = pools.TryGetPool<SparkPool>()->parent();
  // The handle is taken while the object lives. It turns false on destruction, when the raw
  // pointer may no longer be used.
  eng::Handle<eng::GameObject> parentHandle(parent);
  pools.Dispose<SparkPool>();
  EXPECT_EQ(pools.TryGetPool<SparkPool>(), nullptr);
  frame();
  EXPECT_FALSE(parentHandle) << "disposing destroys the parent";
}

TEST(PoolManager, QuitBeforeStartAndStartWithoutALoader) {
  // No loader is bound in this world, so Start gives a faulted task instead of throwing, and
  // result() throws the stored error. The Quit before it has nothing to dispose.
  service_test::ServiceWorld world;
  game::PoolManager pools;
  pools.Quit();
  auto start = pools.Start();
  ASSERT_TRUE(start.isFaulted());
  try {
    start.result();
    FAIL();
  } catch (const game::ServiceStartError& e) {
    EXPECT_EQ(e.error, (fw::Error{"PoolManager Error On Start", 406}));
  }
}

TEST_F(PoolTest, QuitDisposesEveryPoolWithItsInstances) {
  finish(pools.PreLoad<SparkPool>(kSparkTemplate, 2, 10));
  finish(pools.PreLoad<OtherPool>(kSparkTemplate, 1, 10));
  // After Quit the manager no longer gives access to the parents, so the handles must be taken
  // first.
  eng::Handle<eng::GameObject> sparks(pools.TryGetPool<SparkPool>()->parent());
  eng::Handle<eng::GameObject> others(pools.TryGetPool<OtherPool>()->parent());
  ASSERT_TRUE(sparks && others);
  pools.Quit();
  EXPECT_EQ(pools.TryGetPool<SparkPool>(), nullptr);
  EXPECT_EQ(pools.TryGetPool<OtherPool>(), nullptr);
  frame();
  EXPECT_FALSE(sparks) << "a quit leaves no pooled object behind";
  EXPECT_FALSE(others);
}

}  // namespace
