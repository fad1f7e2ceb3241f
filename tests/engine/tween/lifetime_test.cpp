/*
 * Checks how tweens and sequences end: by completing, by a kill, by destruction of their target or
 * owner, and by engine shutdown. Tests start tweens through the tween functions, advance frames
 * with the fixture's step helpers, then inspect handles, callbacks and the manager's counts. Half
 * a second takes 30 frames, which fixes the expected frame numbers. An awaiting routine sees
 * completion as a normal return, and a kill without completion, a destroyed target or a shutdown
 * as OperationCanceled.
 */
#include <string>
#include <vector>

#include "engine/async/scheduler.hpp"
#include "tests/engine/tween/tween_fixture.hpp"

using namespace eng;

namespace {

using TweenLifetime = TweenFixture;

// The cancellation is caught here, so the routine itself ends as succeeded whichever way the tween
// ended. The log is held by reference and has to outlive the routine.
Task<void> awaitTween(TweenRef t, std::vector<std::string>& log) {
  try {
    co_await t.awaitCompletion();
    log.push_back("done");
  } catch (const OperationCanceled&) {
    log.push_back("canceled");
  }
}

TEST_F(TweenLifetime, ARoutineAwaitsCompletionAndIsCanceledByAKill) {
  std::vector<std::string> log;
  auto* go = object();
  auto completes = tween::localMoveX(go->transform(), 1, 0.5f);
  auto killed = tween::localMoveY(go->transform(), 1, 0.5f);
  auto completedByKill = tween::scale(go->transform(), 2.0f, 0.5f);
  auto r1 = awaitTween(completes, log);
  auto r2 = awaitTween(killed, log);
  auto r3 = awaitTween(completedByKill, log);
  steps(10);
  killed.kill();
  // The waiting routine is resumed inside kill, so its entry is there before another frame runs.
  EXPECT_EQ(log, (std::vector<std::string>{"canceled"}));
  // kill(true) completes the tween first, so its waiter sees a normal end.
  completedByKill.kill(true);
  EXPECT_EQ(log, (std::vector<std::string>{"canceled", "done"}));
  toFrame(29);
  EXPECT_FALSE(r1.isDone());
  toFrame(30);
  EXPECT_EQ(log, (std::vector<std::string>{"canceled", "done", "done"}));
  EXPECT_TRUE(r1.isSucceeded() && r2.isSucceeded() && r3.isSucceeded());

  // Awaiting after the end still tells how it ended.
  EXPECT_TRUE(completes.awaitCompletion().isSucceeded());
  EXPECT_TRUE(killed.awaitCompletion().isCanceled());
  EXPECT_TRUE(TweenRef{}.awaitCompletion().isCanceled());
}

TEST_F(TweenLifetime, ASequenceAwaitedFromARoutineThatAlsoWaits) {
  std::vector<std::string> log;
  auto* go = object();
  // The captures live in the lambda object, not in the coroutine frame, so the lambda has to stay
  // in a variable that outlives the routine.
  auto routine = [&]() -> Task<void> {
    auto s = tween::sequence().append(tween::localMoveX(go->transform(), 1, 0.25f)).appendInterval(0.25f);
    co_await s.awaitCompletion();
    log.push_back("sequence@" + std::to_string(frame()));
    co_await delay(0.5);
    log.push_back("delay@" + std::to_string(frame()));
  };
  Scheduler::of(engine);
  auto t = routine();
  toFrame(70);
  // 0.25 s of movement and 0.25 s of interval end at frame 30; the 0.5 s delay adds 30 more.
  EXPECT_EQ(log, (std::vector<std::string>{"sequence@30", "delay@60"}));
  EXPECT_TRUE(t.isSucceeded());
}

TEST_F(TweenLifetime, DestroyingTheTargetKillsItsTweensWithoutCallbacks) {
  std::vector<std::string> log;
  auto* go = object();
  auto t = tween::localMoveX(go->transform(), 1, 1.0f)
               .onUpdate([&] { log.push_back("update"); })
               .onComplete([&] { log.push_back("complete"); })
               .onKill([&] { log.push_back("kill"); });
  auto r = awaitTween(t, log);
  step();
  log.clear();
  engine.destroy(go);  // the object lives until the end of this frame, so the tween moves once more
  step();
  EXPECT_FALSE(t.isActive());
  // The awaiting routine is told of the end, but neither onKill nor onComplete runs.
  EXPECT_EQ(log, (std::vector<std::string>{"update", "canceled"}));
  steps(60);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(manager.tweenCount(), 0u);
  t.kill(true);  // harmless on the ended tween
}

TEST_F(TweenLifetime, ADestroyedTargetInsideASequenceDropsOnlyItsTween) {
  auto* doomed = object("doomed");
  auto* kept = object("kept");
  bool sequenceDone = false;
  auto s = tween::sequence()
               .append(tween::localMoveX(doomed->transform(), 1, 0.5f))
               .join(tween::localMoveX(kept->transform(), 1, 0.5f))
               .onComplete([&] { sequenceDone = true; });
  steps(5);
  engine.destroy(doomed);
  toFrame(30);
  // The sequence carries on with the remaining tween and still reports completion by frame 30.
  EXPECT_TRUE(sequenceDone);
  EXPECT_EQ(kept->transform().localPosition().x, 1.0f);
}

TEST_F(TweenLifetime, AnOwnersDestructionEndsALinkedSequenceSilently) {
  auto* owner = object("owner");
  auto* moved = object("moved");
  int callbacks = 0;
  auto s = tween::sequence()
               .append(tween::localMoveX(moved->transform(), 1, 1.0f))
               .appendCallback([&] { ++callbacks; })
               .linkTo(*owner)
               .onKill([&] { ++callbacks; });
  steps(10);
  engine.destroy(owner);
  step();
  EXPECT_FALSE(s.isActive());
  // Taken after the owner is gone: moved is still alive, so a sequence left running would change
  // it.
  const float frozen = moved->transform().localPosition().x;
  steps(60);
  EXPECT_EQ(moved->transform().localPosition().x, frozen);
  EXPECT_EQ(callbacks, 0);
}

// A component that kills its own object's tween while the object is torn down.
struct KillsOnDestroy : Component {
  Tween t;
  // Not owned; the test sets it after addComponent returns, and it is read only if the callback
  // runs.
  bool* killCallbackRan = nullptr;
  void start() override {
    t = tween::localMoveX(transform(), 5, 1.0f).onKill([this] { *killCallbackRan = true; });
  }
  void onDestroy() override { t.kill(true); }
};

TEST_F(TweenLifetime, KillingFromOnDestroyDoesNotTouchTheDyingObject) {
  bool ran = false;
  auto* go = object();
  go->addComponent<KillsOnDestroy>()->killCallbackRan = &ran;
  steps(3);
  engine.destroy(go);
  step();
  EXPECT_FALSE(ran);
  EXPECT_EQ(manager.tweenCount(), 0u);
}

TEST_F(TweenLifetime, KillByTargetAndKillAll) {
  auto* a = object("a");
  auto* b = object("b");
  auto ta1 = tween::localMoveX(a->transform(), 4, 1.0f);
  auto ta2 = tween::scale(a->transform(), 3.0f, 1.0f);
  auto tb = tween::localMoveX(b->transform(), 4, 1.0f);
  float v = 0;
  auto loose = tween::to([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).setTarget(*b);
  steps(5);
  EXPECT_EQ(tween::killTarget(a->transform(), true), 2);
  EXPECT_EQ(a->transform().localPosition().x, 4.0f);
  EXPECT_EQ(a->transform().localScale(), (Vec3{3, 3, 3}));
  EXPECT_TRUE(tb.isActive());
  EXPECT_EQ(manager.killTarget(*a), 0);
  // The two left are tb and loose. killAll without completion leaves b short of 4.
  EXPECT_EQ(manager.killAll(), 2);
  EXPECT_FALSE(loose.isActive());
  EXPECT_LT(b->transform().localPosition().x, 4.0f);
}

TEST_F(TweenLifetime, CompletingAnEndlessTweenStopsAtTheEndOfItsLoop) {
  auto* hand = object();
  // -1 means endless, so there is no last loop to jump to. Ten frames are inside the first loop of
  // 30, whose end is 1.2.
  auto t = tween::scale(hand->transform(), 1.2f, 0.5f).setLoops(-1, LoopType::Yoyo).setId("hand");
  steps(10);
  EXPECT_EQ(tween::kill("hand", true), 1);
  EXPECT_FLOAT_EQ(hand->transform().localScale().x, 1.2f);
  EXPECT_FALSE(t.isActive());
}

TEST_F(TweenLifetime, PassingTheCapacityIsAllowedAndLoggedOnce) {
  LogCapture capture;
  manager.setCapacity(2, 1);
  float v[5] = {};
  std::vector<Tween> made;
  // x is a reference, and capturing it by reference binds to the element of v, so the lambdas stay
  // valid after each iteration.
  for (float& x : v) made.push_back(tween::to([&x] { return x; }, [&x](float y) { x = y; }, 1.0f, 0.5f));
  tween::sequence();
  tween::sequence();
  tween::sequence();
  // Five tweens and three sequences pass both limits more than once, yet each limit warns a single
  // time.
  ASSERT_EQ(capture.warnings.size(), 2u);
  EXPECT_NE(capture.warnings[0].find("capacity of 2"), std::string::npos);
  EXPECT_NE(capture.warnings[1].find("capacity of 1"), std::string::npos);
  EXPECT_EQ(manager.tweenCount(), 5u);
  EXPECT_EQ(manager.sequenceCount(), 3u);
  steps(30);
  for (float x : v) EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(manager.tweenCount(), 0u);
  // The setting keeps the given 2 even though five tweens were made.
  EXPECT_EQ(manager.settings().tweenCapacity, 2);
  manager.setSafeMode(false);
  EXPECT_FALSE(manager.safeMode());
}

TEST_F(TweenLifetime, ShutdownCancelsAwaitingRoutinesWithoutCallbacks) {
  std::vector<std::string> log;
  auto* go = object();
  auto t = tween::localMoveX(go->transform(), 1, 1.0f).onKill([&] { log.push_back("kill"); });
  auto r = awaitTween(t, log);
  step();
  engine.shutdown();
  EXPECT_EQ(log, (std::vector<std::string>{"canceled"}));
  EXPECT_FALSE(t.isActive());
}

}  // namespace
