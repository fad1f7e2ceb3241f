/*
 * Pins down the order in which the engine calls components, and how activation, destruction, scene
 * loads, transforms and fixed steps behave. Components append a word to a shared log from their
 * callbacks, and the tests compare that log with the expected sequence. Time moves only through
 * step(), which advances the virtual clock and runs one frame, so whatever is logged or changed
 * without a step happened inside the call itself. Destruction and scene loads are the opposite
 * case and need a step to take effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"

using namespace eng;

namespace {

// Writes one word per callback. The log comes in through the constructor, so it is set before a
// callback can use it.
struct Recorder : Component {
  std::vector<std::string>* log;
  explicit Recorder(std::vector<std::string>* l) : log(l) {}
  void awake() override { log->push_back("awake"); }
  void onEnable() override { log->push_back("enable"); }
  void start() override { log->push_back("start"); }
  void update() override { log->push_back("update"); }
  void fixedUpdate() override { log->push_back("fixed"); }
  void lateUpdate() override { log->push_back("late"); }
  void onDisable() override { log->push_back("disable"); }
  void onDestroy() override { log->push_back("destroy"); }
  void onApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
  void onApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
  void onApplicationQuit() override { log->push_back("quit"); }
};

struct EngineFixture : ::testing::Test {
  std::vector<std::string> log;  // outlives the engine: components write to it while it shuts down
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  Engine engine{EngineConfig{clock}};
  // The default is as long as one fixed step, so a frame at normal time scale logs one "fixed".
  void step(double dt = 1.0 / 60) {
    clock->advance(dt);
    engine.frame();
  }
};

using Lifecycle = EngineFixture;

TEST_F(Lifecycle, CallbacksRunInTheDocumentedOrder) {
  auto* go = engine.createObject("a");
  go->addComponent<Recorder>(&log);
  step();
  engine.setFocus(false);
  engine.setPaused(true);
  // Destroyed before the second step, yet that frame still runs fixed, update and late on it;
  // disable and destroy follow at the end. "start" is not repeated, and losing focus and pausing
  // do not stop a frame that is run by hand.
  engine.destroy(go);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "start", "fixed", "update", "late", "blur", "pause",
                                           "fixed", "update", "late", "disable", "destroy"}));
}

// Logs "<name> <callback>"; on its first update it may switch another object on and destroy a third.
struct Waker : Component {
  std::vector<std::string>* log;
  std::string name;
  GameObject* wake = nullptr;
  GameObject* kill = nullptr;
  Waker(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void start() override { log->push_back(name + " start"); }
  void update() override {
    log->push_back(name + " update");
    // The pointer is cleared before the call, so a later update neither switches the object on
    // again nor touches one that has been freed.
    if (wake) std::exchange(wake, nullptr)->setActive(true);
    if (kill) engine().destroy(std::exchange(kill, nullptr));
  }
};

TEST_F(Lifecycle, AComponentSwitchedOnAnywhereStartsBeforeItsFirstUpdate) {
  // Registered first but switched on last, by a later component, in a frame that also frees
  // a component and so renumbers them all.
  auto* early = engine.createObject("early");
  // Switched off before the component is added, so "early" takes its place ahead of the others
  // without starting.
  early->setActive(false);
  early->addComponent<Waker>(&log, "early");
  auto* doomed = engine.createObject("doomed");
  doomed->addComponent<Waker>(&log, "doomed");
  auto* late = engine.createObject("late");
  auto* l = late->addComponent<Waker>(&log, "late");
  l->wake = early;
  l->kill = doomed;
  // In the first frame "late" updates after "doomed", switches "early" on and marks "doomed" for
  // destruction. "doomed" has had its one update by then and is gone before the second frame, in
  // which "early" gets its own.
  step();
  step();
  // Gives the position of an entry's first occurrence, or log.size() when it is missing. A missing
  // "early start" would therefore pass as later than "late update", which is why its presence is
  // asserted first.
  const auto at = [&](const std::string& what) { return std::find(log.begin(), log.end(), what) - log.begin(); };
  ASSERT_NE(at("early start"), static_cast<std::ptrdiff_t>(log.size()));
  EXPECT_LT(at("early start"), at("early update"));
  EXPECT_LT(at("late update"), at("early start")) << "switched on during the first frame's updates";
  EXPECT_EQ(std::count(log.begin(), log.end(), "doomed update"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "early update"), 1);
}

TEST_F(Lifecycle, InactiveObjectAwakesOnlyWhenActivated) {
  auto* parent = engine.createObject("p");
  parent->setActive(false);
  // The child is active itself; its parent being off is enough to keep it from waking.
  auto* child = engine.createObject("c", &parent->transform());
  child->addComponent<Recorder>(&log);
  step();
  EXPECT_TRUE(log.empty());
  parent->setActive(true);
  // No step in between: awake and enable run inside setActive, while start is left to a later
  // frame.
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
  parent->setActive(false);
  EXPECT_EQ(log.back(), "disable");
}

TEST_F(Lifecycle, DestructionIsDeferredAndHandlesSeeIt) {
  auto* go = engine.createObject("a");
  auto* rec = go->addComponent<Recorder>(&log);
  // Handles turn false once their target is destroyed, where the raw pointers go and rec would
  // dangle.
  Handle<GameObject> h(go);
  Handle<Recorder> hc(rec);
  bool tokenFired = false;
  go->destroyToken().onCancel([&] { tokenFired = true; });
  engine.destroy(go);
  EXPECT_TRUE(h);  // still there until the end of the frame
  step();
  EXPECT_FALSE(h);
  EXPECT_FALSE(hc);
  EXPECT_TRUE(tokenFired);
  EXPECT_EQ(engine.find("a"), nullptr);
}

TEST_F(Lifecycle, DisabledComponentIsNotUpdated) {
  auto* go = engine.createObject("a");
  auto* rec = go->addComponent<Recorder>(&log);
  step();
  rec->setEnabled(false);
  // Drops the "disable" that switching off has just logged, so the log shows only what the next
  // frame adds.
  log.clear();
  step();
  EXPECT_TRUE(log.empty());
  rec->setEnabled(true);
  // Switching back on logs enable at once, with no second awake.
  EXPECT_EQ(log, std::vector<std::string>{"enable"});
}

TEST_F(Lifecycle, QuitIsBroadcastThenEverythingIsDestroyed) {
  auto* go = engine.createObject("a");
  go->addComponent<Recorder>(&log);
  // Surviving scene loads does not spare an object from shutdown.
  engine.dontDestroyOnLoad(go);
  step();
  log.clear();
  engine.shutdown();
  EXPECT_EQ(log, (std::vector<std::string>{"quit", "disable", "destroy"}));
}

using Scenes = EngineFixture;

TEST_F(Scenes, SingleLoadReplacesTheSceneButKeepsSurvivors) {
  engine.registerScene(0, "first", [](Engine& e) {
    auto* boot = e.createObject("Boot");
    e.dontDestroyOnLoad(boot);
    e.createObject("Other");
  });
  engine.registerScene(1, "game", [](Engine& e) { e.createObject("GameBoot"); });
  // The scene's function runs during the next step, not here, so its objects cannot be looked up
  // before then.
  engine.loadScene(0);
  step();
  EXPECT_NE(engine.find("Other"), nullptr);
  auto load = engine.loadScene(1);
  // The returned load can be polled: done stays false until a frame has carried out the switch.
  EXPECT_FALSE(load->done);
  step();
  EXPECT_TRUE(load->done);
  EXPECT_EQ(engine.find("Other"), nullptr);
  EXPECT_NE(engine.find("Boot"), nullptr);
  EXPECT_NE(engine.find("GameBoot"), nullptr);
  EXPECT_EQ(engine.activeScene().index(), 1);
}

using Transforms = EngineFixture;

TEST_F(Transforms, WorldPositionStaysWhenReparenting) {
  auto* a = engine.createObject("a");
  a->transform().setLocalPosition({10, 0});
  a->transform().setLocalScale({2, 2, 1});
  auto* b = engine.createObject("b");
  b->transform().setLocalPosition({12, 4});
  b->transform().setParent(&a->transform());
  // The world position (12, 4) is kept and the local one worked out from the parent at (10, 0)
  // with scale 2: (12 - 10) / 2 = 1 and (4 - 0) / 2 = 2. Going back, 10 + 2 * 1 = 12.
  EXPECT_FLOAT_EQ(b->transform().localPosition().x, 1);
  EXPECT_FLOAT_EQ(b->transform().localPosition().y, 2);
  EXPECT_FLOAT_EQ(b->transform().position().x, 12);
  EXPECT_EQ(a->transform().find("b"), &b->transform());
  EXPECT_EQ(engine.find("a/b"), b);
}

TEST_F(Transforms, FixedStepsFollowGameTime) {
  auto* go = engine.createObject("a");
  go->addComponent<Recorder>(&log);
  // Sixty frames of 1/60 s make one second of game time and must give exactly 60 fixed steps, with
  // none lost or gained to rounding.
  for (int i = 0; i < 60; ++i) step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "fixed"), 60);
  log.clear();
  // With game time stopped no fixed step falls due, but update still runs once per frame.
  engine.setTimeScale(0);
  step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "fixed"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "update"), 1);
}

}  // namespace
