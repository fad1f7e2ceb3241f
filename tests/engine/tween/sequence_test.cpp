/*
 * Timelines are built here out of tweens, intervals, callbacks and other sequences, then stepped
 * to a chosen frame and compared with positions worked out from the timeline. Times turn into
 * frames at 60 a second, so an event at 1.25 s belongs to frame 75. The lambdas write to local
 * variables of the test, which is how values and the order of callbacks are observed. A tween that
 * has been appended is driven by its sequence, yet it can still be killed through its own id.
 */
#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.hpp"

using namespace eng;

namespace {

using Sequences = TweenFixture;

TEST_F(Sequences, AppendJoinInsertIntervalsAndCallbacksKeepTheirPlaces) {
  std::vector<std::string> log;
  // Stamps each entry with the frame in which the callback runs. All callbacks share one log by
  // reference, so the entries stand in the order of the calls.
  auto mark = [&](const char* what) {
    return [&log, what, this] { log.push_back(what + std::string("@") + std::to_string(frame())); };
  };
  auto* go = object();
  float b = 0, c = 0, d = 0;
  auto A = tween::localMoveX(go->transform(), 1, 0.5f)
               .setEase(Ease::Linear)
               .onStart(mark("A"))
               .onComplete(mark("A."));
  auto B = tween::to([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.25f)
               .onStart(mark("B"))
               .onComplete(mark("B."));
  auto C = tween::to([&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.2f)
               .onStart(mark("C"))
               .onComplete(mark("C."));
  auto D = tween::to([&] { return d; }, [&](float v) { d = v; }, 1.0f, 0.25f)
               .onStart(mark("D"))
               .onComplete(mark("D."));
  // append places a tween at the end of the timeline and join at the start of the one before,
  // while insert takes an absolute time. prependInterval shifts what is already placed, so C moves
  // from 0.1 s to 0.6 s, which is frame 36.
  auto s = tween::sequence()
               .append(A)              // 0 .. 0.5
               .join(B)                // 0 .. 0.25
               .appendInterval(0.25f)  // to 0.75
               .appendCallback(mark("cb"))
               .insert(0.1f, C)           // 0.1 .. 0.3
               .append(D.setDelay(0.0f))  // 0.75 .. 1.0
               .prependInterval(0.5f)     // everything 0.5 later
               .onComplete(mark("S."));
  EXPECT_FLOAT_EQ(s.duration(), 1.5f);
  // Frame 45 is 0.75 s, which is 0.25 s into A's 0.5 s, so the linear move is halfway.
  toFrame(45);
  EXPECT_NEAR(go->transform().localPosition().x, 0.5f, 1e-4f);
  toFrame(100);
  // cb and D both fall on 1.25 s and run in the order they were appended. In frame 90 the sequence
  // completes only after its last tween has.
  EXPECT_EQ(log, (std::vector<std::string>{"A@30", "B@30", "C@36", "B.@45", "C.@48", "A.@60", "cb@75", "D@75",
                                           "D.@90", "S.@90"}));
  EXPECT_EQ(d, 1.0f);
  EXPECT_FALSE(s.isActive());
}

// A delay set before joining becomes an offset on the timeline: B runs from 0.2 s to 0.4 s. C
// takes B's shifted start and not A's, so it ends at 0.2 + 0.5 = 0.7 s, the length of the whole.
TEST_F(Sequences, ADelayedTweenJoinsLaterAndAJoinFollowsIt) {
  float a = 0, b = 0, c = 0;
  auto A = tween::to([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f);
  auto B = tween::to([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.2f).setDelay(0.2f);
  auto C = tween::to([&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.5f);
  auto s = tween::sequence().append(A).join(B).join(C);  // B at 0.2, and C joins B there
  EXPECT_FLOAT_EQ(s.duration(), 0.7f);
  // Frame 11 is about 0.183 s and frame 13 about 0.217 s, one on either side of the common start
  // at 0.2 s.
  toFrame(11);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(c, 0.0f);
  toFrame(13);
  EXPECT_GT(b, 0.0f);
  EXPECT_GT(c, 0.0f);
}

// An appended tween stays in the manager's tween count but has no clock of its own: it waits out
// the delay of its sequence, and a pause on its handle does not hold it back.
TEST_F(Sequences, NestedTweensBelongToTheSequence) {
  LogCapture capture;
  auto* go = object();
  auto t = tween::localMoveX(go->transform(), 1, 0.5f);
  auto s = tween::sequence().append(t).setDelay(0.5f);
  EXPECT_EQ(manager.tweenCount(), 1u);
  EXPECT_EQ(manager.sequenceCount(), 1u);
  t.pause();  // the sequence drives it: no effect
  // 29 frames are 0.483 s, still inside the delay. The 31 that follow make 60 frames in total, 0.5
  // s of delay and 0.5 s of move.
  steps(29);
  EXPECT_EQ(go->transform().localPosition().x, 0.0f);  // no play of its own during the delay
  EXPECT_TRUE(t.isActive());
  steps(31);
  EXPECT_EQ(go->transform().localPosition().x, 1.0f);
  EXPECT_FALSE(t.isActive());  // ended with its sequence
  EXPECT_EQ(manager.tweenCount(), 0u);
  EXPECT_EQ(manager.sequenceCount(), 0u);

  // A tween that has already played, or that sits in a sequence, cannot be put into another.
  auto playing = tween::localMoveX(go->transform(), 5, 1.0f);
  // One frame is enough for the tween to count as played, and the append is then refused with a
  // warning. The refused tween goes on playing by itself, and the new sequence keeps a length of
  // 0.
  step();
  auto late = tween::sequence().append(playing);
  EXPECT_FLOAT_EQ(late.duration(), 0.0f);
  auto owned = tween::localMoveY(go->transform(), 5, 1.0f);
  auto first = tween::sequence().append(owned);
  // The tween belongs to first by now, so this append is refused as well and gives the second of
  // the two warnings.
  auto second = tween::sequence().append(owned);
  EXPECT_FLOAT_EQ(second.duration(), 0.0f);
  EXPECT_EQ(capture.warnings.size(), 2u);
  EXPECT_TRUE(playing.isPlaying());
}

// Killing the sequence reaches the tween inside it; the sequence's own onKill runs first. The
// value stays where the tenth frame left it, since a plain kill does not jump to the end.
TEST_F(Sequences, KillingASequenceEndsItsTweens) {
  std::vector<std::string> log;
  float a = 0;
  auto A = tween::to([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).onKill([&] {
    log.push_back("A killed");
  });
  auto s = tween::sequence().append(A).onKill([&] { log.push_back("S killed"); });
  steps(10);
  s.kill();
  EXPECT_FALSE(A.isActive());
  EXPECT_EQ(log, (std::vector<std::string>{"S killed", "A killed"}));
  float frozen = a;
  steps(10);
  EXPECT_EQ(a, frozen);
}

// The id sits on a tween two sequences deep. Killing by id takes only that tween: inner stays
// active, and outer plays on through B to its own completion by frame 60.
TEST_F(Sequences, KillByIdReachesTweensNestedAtAnyDepth) {
  std::vector<std::string> log;
  float a = 0, b = 0;
  auto A = tween::to([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f)
               .setEase(Ease::Linear)
               .setId("ball")
               .onKill([&] { log.push_back("A killed"); })
               .onComplete([&] { log.push_back("A complete"); });
  auto B = tween::to([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f).onComplete([&] {
    log.push_back("B complete");
  });
  auto inner = tween::sequence().append(A);
  auto outer = tween::sequence().append(inner).append(B).onComplete([&] { log.push_back("S complete"); });
  toFrame(15);
  EXPECT_EQ(tween::kill("ball"), 1);
  EXPECT_FALSE(A.isActive());
  EXPECT_TRUE(inner.isActive());
  // 15 frames are 0.25 s of a linear 0.5 s, hence 0.5. The log below has no "A complete", because
  // a kill without the complete flag skips onComplete.
  const float frozen = a;
  EXPECT_NEAR(frozen, 0.5f, 1e-4f);
  toFrame(60);
  EXPECT_EQ(a, frozen);  // stopped acting, while the sequence played on
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"A killed", "B complete", "S complete"}));
  EXPECT_EQ(tween::kill("ball"), 0);
}

// With the complete flag, kill writes the end value and runs onComplete within the call. After 5
// frames the timeline is at 0.083 s, so B, placed at 0.5 s, has not begun, and still it is counted
// and jumps to 1.
TEST_F(Sequences, KillingANestedTweenWithCompleteJumpsItToItsEnd) {
  float a = 0, b = 0;
  bool aComplete = false;
  auto A = tween::to([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f).setId(7).onComplete([&] {
    aComplete = true;
  });
  auto B = tween::to([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f).setId(7);
  auto s = tween::sequence().append(A).append(B);
  steps(5);
  EXPECT_EQ(manager.kill(7, true), 2);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_TRUE(aComplete);
  EXPECT_TRUE(s.isActive());
}

TEST_F(Sequences, LoopsRestartRewindAndYoyoPlaysBackwards) {
  struct Case {
    LoopType type;
    // Counted from the frame in which the case begins, as the cases run one after another on the
    // same engine.
    std::int64_t frame;
    float x;
  };
  // Two moves of one value, 0 -> 1 over [0, 0.5] and 1 -> 2 over [0.5, 1], two loops.
  const Case cases[] = {
      {LoopType::Restart, 45, 1.5f}, {LoopType::Restart, 66, 0.2f}, {LoopType::Restart, 105, 1.5f},
      {LoopType::Yoyo, 45, 1.5f},    {LoopType::Yoyo, 75, 1.5f},    {LoopType::Yoyo, 105, 0.5f},
  };
  // Restart at frame 66 is 1.1 s, or 0.1 s into the second loop, so x is 0.1 / 0.5 = 0.2. Yoyo at
  // frame 105 is 1.75 s, or 0.75 s into the way back, which is 0.25 s on the timeline and gives x
  // = 0.5.
  for (const auto& c : cases) {
    auto* go = object();
    int callbacks = 0;
    auto s = tween::sequence()
                 .append(tween::localMoveX(go->transform(), 1, 0.5f).setEase(Ease::Linear))
                 .append(tween::localMoveX(go->transform(), 2, 0.5f).setEase(Ease::Linear))
                 .insertCallback(0.25f, [&] { ++callbacks; })
                 .setLoops(2, c.type);
    const std::int64_t base = frame();
    toFrame(base + c.frame);
    EXPECT_NEAR(go->transform().localPosition().x, c.x, 1e-4f)
        << static_cast<int>(c.type) << " frame " << c.frame;
    toFrame(base + 120);
    EXPECT_FALSE(s.isActive());
    // Callbacks fire when the timeline passes them going forward.
    EXPECT_EQ(callbacks, c.type == LoopType::Restart ? 2 : 1);
    // The second yoyo loop runs back to the beginning, while a restart ends where the second move
    // does.
    const float end = c.type == LoopType::Restart ? 2.0f : 0.0f;
    EXPECT_NEAR(go->transform().localPosition().x, end, 1e-5f);
  }
}

// A kill from inside a callback has to stop the rest of the timeline: the second callback would be
// due at 0.5 s, in frame 30, and 60 frames are stepped.
TEST_F(Sequences, ACallbackMayEndTheSequenceThatRunsIt) {
  int after = 0;
  // Declared before it is built because the callback captures the variable by reference and reads
  // the handle only when it runs, after the assignment.
  Sequence s;
  s = tween::sequence().appendCallback([&] { s.kill(); }).appendInterval(0.5f).appendCallback([&] {
    ++after;
  });
  steps(60);
  EXPECT_FALSE(s.isActive());
  EXPECT_EQ(after, 0);
}

// kill meets a tween that is in the middle of completing. returned stays at 1, so onComplete is
// not entered a second time, and the sequence carries on with grow until 0.5 s, frame 30.
TEST_F(Sequences, ANestedTweenMayKillItsOwnIdFromItsCompletion) {
  // A leaving ball's shrink ends by killing every tween under the ball's id, itself included.
  auto* ball = object("ball");
  auto* other = object("other");
  const int id = ball->instanceId();
  int returned = 0;
  bool sequenceDone = false;
  auto shrink = tween::scale(ball->transform(), 0.0f, 0.3f).setId(id).onComplete([&] {
    ++returned;
    tween::kill(id);
  });
  auto grow = tween::scale(other->transform(), 2.0f, 0.5f);
  auto s = tween::sequence().join(shrink).join(grow).onComplete([&] { sequenceDone = true; });
  // Taken before the first frame. The kill made from within the completion does not turn the
  // awaited result into a failure.
  auto shrunk = shrink.awaitCompletion();
  toFrame(30);
  EXPECT_EQ(returned, 1);
  EXPECT_TRUE(shrunk.isSucceeded());
  EXPECT_TRUE(sequenceDone);
  EXPECT_EQ(ball->transform().localScale(), (Vec3{0, 0, 0}));
  EXPECT_EQ(other->transform().localScale(), (Vec3{2, 2, 2}));
}

// With nothing to wait for, the end is reached in the first step, and onComplete runs as it does
// for a filled sequence.
TEST_F(Sequences, AnEmptySequenceCompletesOnItsFirstFrame) {
  bool done = false;
  auto s = tween::sequence().onComplete([&] { done = true; });
  step();
  EXPECT_TRUE(done);
  EXPECT_FALSE(s.isActive());
}

}  // namespace
