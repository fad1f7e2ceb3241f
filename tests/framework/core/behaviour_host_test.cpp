/*
 * Pins down the exact order in which a host calls its behaviour through attach, replacement,
 * messages and destruction. Recorders write each call into a journal shared with the fixture, and
 * the tests compare it whole, so an extra, missing or reordered call fails. Hooks let a behaviour
 * act on its host from inside one of its own calls, which is where lifetime matters: the host has
 * to keep the old behaviour alive until that call has returned.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "framework/core/behaviour_host.hpp"

using namespace fw;

namespace {

using Journal = std::vector<std::string>;

// Writes each call it gets, under its name; a hook may run inside any of them.
struct Recorder : Behaviour {
  Recorder(Journal& j, std::string name) : j(j), name(std::move(name)) {}
  // Writes straight to the journal and not through `note`, so no hook can run during destruction.
  // The "~" line marks the moment the object is really freed.
  ~Recorder() override { j.push_back("~" + name); }
  void onBeforeDestroy() override { note("onBeforeDestroy"); }
  void onEnable() override { note("onEnable"); }
  void onDisable() override { note("onDisable"); }
  void awake() override { note("awake"); }
  void start() override { note("start"); }
  void onDestroy() override { note("onDestroy"); }
  void update() override { note("update"); }
  void onMessage(const std::string& message, const Args&) override { note("message " + message); }

  // Journals the call, then runs the hook registered under the same text, if there is one. The
  // hook is moved out and erased before it runs, so it fires once, even when it causes the same
  // call again.
  void note(const std::string& what) {
    j.push_back(name + " " + what);
    if (auto hook = hooks.find(what); hook != hooks.end()) {
      auto run = std::move(hook->second);
      hooks.erase(hook);
      run();
      // Reads its own members after the hook: freed under it, the sanitizers would say so.
      j.push_back(name + " " + what + " returned");
    }
  }

  Journal& j;
  std::string name;
  std::map<std::string, std::function<void()>> hooks;
};

struct BehaviourHostFixture : ::testing::Test {
  Journal j;  // outlives the engine, whose objects write to it as they go
  // Members are built in this order and destroyed in reverse: the engine needs the clock, and the
  // object and its host come from the engine.
  std::shared_ptr<eng::VirtualClock> clock = std::make_shared<eng::VirtualClock>();
  eng::Engine engine{eng::EngineConfig{clock}};
  eng::GameObject* object = engine.createObject("host");
  BehaviourHost* host = object->addComponent<BehaviourHost>();

  std::unique_ptr<Recorder> recorder(std::string name) { return std::make_unique<Recorder>(j, std::move(name)); }
  // Attaches `name` and runs a frame, so that it has started; the journal starts empty after.
  Recorder* attachStarted(std::string name) {
    // Ownership goes to the host; the raw pointer is good only until the behaviour is replaced or
    // the host is destroyed.
    auto made = recorder(std::move(name));
    Recorder* raw = made.get();
    host->attach(std::move(made));
    frame();
    j.clear();
    return raw;
  }
  void frame() {
    clock->advance(1.0 / 60);
    engine.frame();
  }
};

TEST_F(BehaviourHostFixture, FirstAttachCatchesUpOnTheHostsLifeAndGetsTheQueuedMessages) {
  host->enqueueMessage("early", {});
  host->attach(recorder("a"));
  frame();
  // The message queued before there was a behaviour waits for one, and arrives after it is enabled
  // but before it starts.
  EXPECT_EQ(j, (Journal{"a awake", "a onEnable", "a message early", "a start", "a update"}));
}

TEST_F(BehaviourHostFixture, ReplacedBehaviourIsTornDownBeforeTheNewOneIsAttached) {
  attachStarted("a");
  host->attach(recorder("b"));
  // No frame runs between the attach and this check: on a host that has already started, the new
  // behaviour gets its start within the attach too.
  EXPECT_EQ(j, (Journal{"a onDisable", "a onBeforeDestroy", "a onDestroy", "~a", "b awake", "b onEnable", "b start"}));
  host->enqueueMessage("m", {});
  EXPECT_EQ(j.back(), "b message m");
  EXPECT_EQ(host->behaviourAs<Recorder>()->name, "b");
}

TEST_F(BehaviourHostFixture, ReplacedBehaviourOfADisabledHostGetsNoSecondDisable) {
  attachStarted("a");
  object->setActive(false);
  EXPECT_EQ(j, (Journal{"a onDisable"}));
  j.clear();
  host->attach(recorder("b"));
  // The host had started, so b wakes and starts although the object is inactive; only its onEnable
  // waits for the activation below.
  EXPECT_EQ(j, (Journal{"a onBeforeDestroy", "a onDestroy", "~a", "b awake", "b start"}));
  j.clear();
  object->setActive(true);
  EXPECT_EQ(j, (Journal{"b onEnable"}));
}

TEST_F(BehaviourHostFixture, ReplacedBehaviourOfAHostThatNeverWokeGetsNoTeardown) {
  object->setActive(false);
  auto* sleeping = engine.createObject("sleeping", &object->transform());
  auto* sleepingHost = sleeping->addComponent<BehaviourHost>();
  sleepingHost->attach(recorder("a"));
  sleepingHost->attach(recorder("b"));
  // The parent is inactive, so the host never wakes. The first recorder had no awake and is simply
  // freed, and the second is held without a call.
  EXPECT_EQ(j, (Journal{"~a"}));
}

TEST_F(BehaviourHostFixture, DetachingWithNullTearsTheBehaviourDown) {
  attachStarted("a");
  host->attach(nullptr);
  EXPECT_EQ(j, (Journal{"a onDisable", "a onBeforeDestroy", "a onDestroy", "~a"}));
  EXPECT_EQ(host->behaviour(), nullptr);
}

TEST_F(BehaviourHostFixture, BehaviourReplacingItselfFromAMessageLivesUntilItsHandlerReturns) {
  Recorder* a = attachStarted("a");
  a->hooks["message swap"] = [&] {
    // Sent while a handler is still running, so it is held back until that handler returns, and by
    // then it goes to b.
    host->enqueueMessage("after", {});
    host->attach(recorder("b"));
  };
  host->enqueueMessage("swap", {});
  EXPECT_EQ(j, (Journal{"a message swap", "a onDisable", "a onBeforeDestroy", "a onDestroy", "b awake", "b onEnable",
                        "b start", "a message swap returned", "b message after", "~a"}));
}

TEST_F(BehaviourHostFixture, BehaviourReplacingItselfFromUpdateLivesUntilUpdateReturns) {
  Recorder* a = attachStarted("a");
  a->hooks["update"] = [&] { host->attach(recorder("b")); };
  frame();
  // The newcomer is started during this frame but gets no update in it; its first one comes with
  // the next frame.
  EXPECT_EQ(j, (Journal{"a update", "a onDisable", "a onBeforeDestroy", "a onDestroy", "b awake", "b onEnable",
                        "b start", "a update returned", "~a"}));
  j.clear();
  frame();
  EXPECT_EQ(j, (Journal{"b update"}));
}

TEST_F(BehaviourHostFixture, BehaviourReplacedFromItsOwnTeardownHandlerLivesUntilItReturns) {
  Recorder* a = attachStarted("a");
  // The replacement attached from the teardown is itself replaced by the one asked for first.
  a->hooks["onBeforeDestroy"] = [&] { host->attach(recorder("c")); };
  host->attach(recorder("b"));
  // The nested attach completes for c before a's teardown goes on. The outer attach then takes c
  // down as well, frees both, and only after that wakes b.
  EXPECT_EQ(j, (Journal{"a onDisable", "a onBeforeDestroy", "c awake", "c onEnable", "c start",
                        "a onBeforeDestroy returned", "a onDestroy", "c onDisable", "c onBeforeDestroy", "c onDestroy",
                        "~a", "~c", "b awake", "b onEnable", "b start"}));
  EXPECT_EQ(host->behaviourAs<Recorder>()->name, "b");
}

TEST_F(BehaviourHostFixture, BehaviourReplacingItselfWhileWakingLeavesTheRestOfTheAttachToItsSuccessor) {
  auto a = recorder("a");
  // Set before the attach, since awake already runs inside it.
  a->hooks["awake"] = [&] { host->attach(recorder("b")); };
  host->attach(std::move(a));
  // It never had onEnable, so it gets no onDisable; the start pass is its successor's alone.
  EXPECT_EQ(j, (Journal{"a awake", "a onBeforeDestroy", "a onDestroy", "b awake", "b onEnable", "a awake returned",
                        "~a"}));
  j.clear();
  frame();
  // Unlike a replacement on a started host, b has to wait for the frame to start, because the host
  // itself had not started yet.
  EXPECT_EQ(j, (Journal{"b start", "b update"}));
}

TEST_F(BehaviourHostFixture, DestroyedHostTearsDownOnlyTheBehaviourAttachedLast) {
  attachStarted("a");
  host->attach(recorder("b"));
  j.clear();
  engine.destroy(object);
  frame();
  // Destruction waits for the frame, in which b still gets an update before its teardown. Nothing
  // more is heard from a, which was freed when it was replaced.
  EXPECT_EQ(j, (Journal{"b update", "b onDisable", "b onBeforeDestroy", "b onDestroy", "~b"}));
}

}  // namespace
