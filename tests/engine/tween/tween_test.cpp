/*
 * Single tweens are made from transforms or from getter and setter pairs, stepped a number of
 * frames, and checked for value, callbacks and the state of the handle. Expected values come from
 * the fraction of the duration played at 60 frames a second, passed through the ease. A tween
 * starts in an engine step, so options chained after its creation are in place before it begins. A
 * handle may outlive its tween, and calls on it then have no effect.
 */
#include <string>
#include <vector>

#include "tests/engine/tween/tween_fixture.hpp"

using namespace eng;

namespace {

using Tweens = TweenFixture;

TEST_F(Tweens, MoveFollowsItsEaseAndLandsExactlyOnTheEnd) {
  struct Case {
    Ease ease;
    float halfway;  // x at half time of a move from 0 to 10
  };
  // At half time OutQuad gives 1 - 0.5 x 0.5 = 0.75, InQuad 0.5 x 0.5 = 0.25 and InCubic 0.125,
  // each times the 10 units of the move.
  const Case cases[] = {
      {Ease::Linear, 5.0f}, {Ease::OutQuad, 7.5f}, {Ease::InQuad, 2.5f}, {Ease::InCubic, 1.25f}};
  for (const auto& c : cases) {
    auto* go = object();
    go->transform().setPosition({0, 3, 1});
    auto t = tween::move(go->transform(), {10, 3, 1}, 1.0f).setEase(c.ease);
    steps(30);
    EXPECT_NEAR(go->transform().position().x, c.halfway, 1e-4f) << static_cast<int>(c.ease);
    EXPECT_TRUE(t.isPlaying());
    steps(30);
    // Compared exactly: the last frame has to leave the target itself, not a value that only comes
    // close through rounding.
    EXPECT_EQ(go->transform().position(), (Vec3{10, 3, 1}));
    EXPECT_FALSE(t.isActive());
  }
}

TEST_F(Tweens, DefaultEaseIsOutQuadAndCanBeChanged) {
  auto* a = object("a");
  auto t = tween::localMoveX(a->transform(), 10, 1.0f);
  steps(30);
  EXPECT_NEAR(a->transform().localPosition().x, 7.5f, 1e-4f);
  // The tween on b is made after this change and picks it up, so at half time it stands at 5 and
  // not at 7.5.
  manager.setDefaultEase(Ease::Linear);
  auto* b = object("b");
  tween::localMoveX(b->transform(), 10, 1.0f);
  steps(30);
  EXPECT_NEAR(b->transform().localPosition().x, 5.0f, 1e-4f);
}

TEST_F(Tweens, TransformTweensReachTheirTargets) {
  auto* parent = object("parent");
  // The parent is moved and turned so that world and local values differ: a world rotation of 100
  // under a parent at 10 is 90 locally.
  parent->transform().setLocalPosition({100, 0, 0});
  parent->transform().setLocalRotation(10);
  auto* go = engine.createObject("child", &parent->transform());
  Transform& tr = go->transform();
  // Three tweens run on one transform at the same time, each on another property. The single
  // number given to scale goes to all three axes.
  tween::moveY(tr, 7, 0.5f);
  tween::scale(tr, 2.0f, 0.5f);
  tween::rotate(tr, 100, 0.5f);
  steps(30);
  EXPECT_NEAR(tr.position().y, 7, 1e-4f);
  EXPECT_NEAR(tr.rotation(), 100, 1e-4f);
  EXPECT_NEAR(tr.localRotation(), 90, 1e-4f);
  EXPECT_EQ(tr.localScale(), (Vec3{2, 2, 2}));

  auto* other = object("other");
  tween::localRotate(other->transform(), 720, 0.5f).setEase(Ease::Linear);  // two full turns, not wrapped
  tween::scale(other->transform(), Vec3{1, 3, 1}, 0.5f);
  steps(15);
  EXPECT_NEAR(other->transform().localRotation(), 360, 1e-3f);
  steps(15);
  EXPECT_NEAR(other->transform().localRotation(), 720, 1e-3f);
  EXPECT_EQ(other->transform().localScale(), (Vec3{1, 3, 1}));
}

// The start value is read when the delay ends, not when the tween is made. From 2 to 10 are 8
// units, and frame 45 is a quarter of the way, so x is 4. Delay and duration make 1.5 s, which is
// frame 90.
TEST_F(Tweens, DelayWaitsBeforeStartingAndStartReadsTheValueThen) {
  auto* go = object();
  std::int64_t startedAt = -1;
  auto t = tween::localMoveX(go->transform(), 10, 1.0f).setEase(Ease::Linear).setDelay(0.5f).onStart([&] {
    startedAt = frame();
  });
  steps(15);
  go->transform().setLocalPosition({2, 0, 0});  // moved during the delay: the tween starts from here
  toFrame(30);
  EXPECT_EQ(startedAt, 30);
  toFrame(45);
  EXPECT_NEAR(go->transform().localPosition().x, 2 + 8 * 0.25f, 1e-4f);
  toFrame(89);
  EXPECT_TRUE(t.isActive());
  toFrame(90);
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(go->transform().localPosition().x, 10);
}

TEST_F(Tweens, RelativeAndFrom) {
  auto* a = object("a");
  a->transform().setLocalPosition({2, 1, 0});
  // Relative adds the given vector to the start value: (2, 1, 0) + (1, 1, 0) = (3, 2, 0).
  tween::localMove(a->transform(), {1, 1, 0}, 0.5f).setRelative();
  auto* b = object("b");
  b->transform().setLocalPosition({5, 0, 0});
  // from() turns the move round: the given 0 becomes the start and the present 5 the target, so
  // half time is at 2.5.
  tween::localMoveX(b->transform(), 0, 0.5f).setEase(Ease::Linear).from();
  EXPECT_EQ(b->transform().localPosition().x, 0);  // from() jumps at once
  steps(15);
  EXPECT_NEAR(b->transform().localPosition().x, 2.5f, 1e-4f);
  steps(15);
  EXPECT_EQ(a->transform().localPosition(), (Vec3{3, 2, 0}));
  EXPECT_EQ(b->transform().localPosition().x, 5);
}

TEST_F(Tweens, LoopsRestartYoyoAndIncrement) {
  struct Case {
    LoopType type;
    float atFrame36;  // 0.1 s into the second loop of a linear 0 -> 1 over 0.5 s
    float atEnd;      // after three loops
  };
  // Frame 36 is 0.6 s, a fifth of the way through the second loop: restart gives 0.2, yoyo comes
  // back from 1 to 0.8, and incremental adds the 1 of the first loop to make 1.2. The third yoyo
  // loop goes forward again and ends at 1.
  const Case cases[] = {
      {LoopType::Restart, 0.2f, 1.0f}, {LoopType::Yoyo, 0.8f, 1.0f}, {LoopType::Incremental, 1.2f, 3.0f}};
  for (const auto& c : cases) {
    auto* go = object();
    int stepsDone = 0, completed = 0;
    tween::localMoveX(go->transform(), 1, 0.5f)
        .setEase(Ease::Linear)
        .setLoops(3, c.type)
        .onStepComplete([&] { ++stepsDone; })
        .onComplete([&] { ++completed; });
    const std::int64_t base = frame();
    toFrame(base + 36);
    EXPECT_NEAR(go->transform().localPosition().x, c.atFrame36, 1e-4f) << static_cast<int>(c.type);
    EXPECT_EQ(stepsDone, 1);
    toFrame(base + 90);
    EXPECT_NEAR(go->transform().localPosition().x, c.atEnd, 1e-4f) << static_cast<int>(c.type);
    // The last loop reports its step as well as the completion, so three loops give 3 steps and
    // not 2.
    EXPECT_EQ(stepsDone, 3);
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(Tweens, EndlessLoopsRunUntilKilled) {
  auto* go = object();
  int stepsDone = 0;
  // 1.8 s are 108 frames, so 540 frames hold exactly five loops. Each loop goes on from the end of
  // the one before, up to 5 x 359 = 1795, and the angle is not wrapped at 360.
  auto t = tween::localRotate(go->transform(), 359, 1.8f)
               .setRelative()
               .setEase(Ease::Linear)
               .setLoops(-1, LoopType::Incremental)
               .onStepComplete([&] { ++stepsDone; });
  steps(60 * 9);  // five turns
  EXPECT_EQ(stepsDone, 5);
  EXPECT_NEAR(go->transform().localRotation(), 5 * 359, 1e-2f);
  EXPECT_TRUE(t.isPlaying());
  t.kill();
  steps(10);
  EXPECT_NEAR(go->transform().localRotation(), 5 * 359, 1e-2f);
}

TEST_F(Tweens, CallbacksRunInOrder) {
  std::vector<std::string> log;
  float value = 0;
  int updates = 0;
  tween::to([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f)
      .setLoops(2)
      .onStart([&] { log.push_back("start"); })
      .onUpdate([&] { ++updates; })
      .onStepComplete([&] { log.push_back("step"); })
      .onComplete([&] { log.push_back("complete"); })
      .onKill([&] { log.push_back("kill"); });
  // Two loops of 0.25 s end in frame 30, and the ten steps after that update nothing, hence 30
  // updates with the final frame included. onKill also runs after a natural end, behind the last
  // step and the completion.
  steps(40);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "step", "complete", "kill"}));
  EXPECT_EQ(updates, 30);
}

TEST_F(Tweens, PauseAndPlay) {
  float value = 0;
  auto t = tween::to([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).setEase(Ease::Linear);
  steps(15);
  t.pause();
  EXPECT_FALSE(t.isPlaying());
  EXPECT_TRUE(t.isActive());
  // Paused frames do not count toward the duration: 15 before and 45 after make the 60 of a full
  // second.
  steps(30);
  EXPECT_NEAR(value, 0.25f, 1e-4f);
  t.play();
  steps(45);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(t.isActive());
}

TEST_F(Tweens, ClocksAndTimeScales) {
  float game = 0, unscaled = 0, real = 0, fast = 0;
  // The pair works on the float passed in by reference, so that variable has to live as long as a
  // tween uses it.
  auto bind = [](float& v) {
    return std::pair{std::function<float()>([&v] { return v; }),
                     std::function<void(float)>([&v](float x) { v = x; })};
  };
  auto [g1, s1] = bind(game);
  auto [g2, s2] = bind(unscaled);
  auto [g3, s3] = bind(real);
  auto [g4, s4] = bind(fast);
  tween::to(g1, s1, 1.0f, 1.0f);
  tween::to(g2, s2, 1.0f, 1.0f).setUpdate(TimeBase::Unscaled);
  tween::to(g3, s3, 1.0f, 1.0f).setUpdate(TimeBase::Real);
  tween::to(g4, s4, 1.0f, 1.0f).setUpdate(TimeBase::Unscaled).setTimeScale(2);
  // At scale 0 only the tween on game time stands still. The others go on with the virtual clock,
  // and fast, at twice the rate, covers its second in 30 frames. The game tween makes its whole
  // way after the scale returns to 1.
  engine.setTimeScale(0);
  steps(30);
  EXPECT_EQ(game, 0.0f);
  EXPECT_EQ(fast, 1.0f);
  EXPECT_LT(unscaled, 1.0f);
  steps(30);
  EXPECT_EQ(game, 0.0f);
  EXPECT_EQ(unscaled, 1.0f);
  EXPECT_EQ(real, 1.0f);
  engine.setTimeScale(1);
  steps(60);
  EXPECT_EQ(game, 1.0f);
}

TEST_F(Tweens, SpeedBasedDurationComesFromTheDistance) {
  auto* go = object();
  go->transform().setLocalPosition({2, 0, 0});
  auto t =
      tween::localMoveX(go->transform(), 12, 5.0f).setSpeedBased().setEase(Ease::Linear);  // 10 units at 5/s
  // The last argument was a speed, so the duration depends on the start value of 2 and is checked
  // once the tween has run a frame. At 5 units a second, frame 60 stands at 2 + 5 = 7.
  step();
  EXPECT_FLOAT_EQ(t.duration(), 2.0f);
  toFrame(60);
  EXPECT_NEAR(go->transform().localPosition().x, 7, 1e-4f);
  toFrame(120);
  EXPECT_FALSE(t.isActive());
}

struct Starter : Component {
  Tween made;
  float value = 0;
  void update() override {
    // Lets a single tween through: while it runs it is active, and after it has ended value is 1,
    // so the condition fails either way.
    if (!made.isActive() && value == 0)
      made = tween::to([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f)
                 .setEase(Ease::Linear);
  }
};

TEST_F(Tweens, ATweenMadeDuringAFrameFirstMovesInTheNext) {
  auto* s = object()->addComponent<Starter>();
  // After this step the tween is playing but has not been advanced; the next step gives it its
  // first 1/60 s.
  step();  // made in this frame's update
  EXPECT_EQ(s->value, 0.0f);
  EXPECT_TRUE(s->made.isPlaying());
  step();
  EXPECT_NEAR(s->value, 1.0f / 60, 1e-6f);
}

TEST_F(Tweens, AHandleStaysSafeAfterItsTweenEnds) {
  float a = 0, b = 0;
  auto first = tween::to([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.1f);
  steps(6);
  EXPECT_FALSE(first.isActive());
  // The next tween may take the freed slot; the old handle must not reach it.
  auto second = tween::to([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
  // None of these calls may reach second. It would otherwise be killed, paused, given more loops,
  // or fail the test from its completion.
  first.kill();
  first.pause();
  first.setEase(Ease::InBack).setLoops(3).onComplete([] { FAIL(); });
  EXPECT_FALSE(first == second);
  EXPECT_TRUE(second.isPlaying());
  EXPECT_EQ(first.duration(), 0.0f);
  Tween none;
  none.kill();
  EXPECT_FALSE(none.isActive());
  steps(60);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(Tweens, AFailingCallbackIsLoggedAndTheTweenGoesOn) {
  LogCapture capture;
  float v = 0;
  bool completed = false;
  // onUpdate throws in each frame of the tween. The exception is caught and logged as a warning or
  // higher, and the tween still reaches its end value and runs onComplete.
  tween::to([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f)
      .onUpdate([] { throw std::runtime_error("bad update"); })
      .onComplete([&] { completed = true; });
  steps(10);
  EXPECT_TRUE(completed);
  EXPECT_EQ(v, 1.0f);
  // Stops the test on an empty list, because front() may not be called on one.
  ASSERT_FALSE(capture.warnings.empty());
  EXPECT_NE(capture.warnings.front().find("bad update"), std::string::npos);
}

}  // namespace
