/*
 * Tweens are made for components through their colour or alpha accessors, and for plain variables
 * through getters and setters. The accessors a component has decide whether fade changes the alpha
 * of its colour or its alpha directly. The component is also the target of the tween, so the tween
 * can be killed through it and ends when it is destroyed.
 */
#include "tests/engine/tween/tween_fixture.hpp"

using namespace eng;

namespace {

using ValueTweens = TweenFixture;

struct Tint : Component {
  Color c = Color::white();
  Color color() const { return c; }
  void setColor(Color v) { c = v; }
};

struct Group : Component {
  float a = 1;
  float alpha() const { return a; }
  void setAlpha(float v) { a = v; }
};

// The concepts go by the methods a type offers. Tint has no alpha pair, which leaves the colour as
// the one way to fade it.
static_assert(ColorTarget<Tint> && !AlphaTarget<Tint>);
static_assert(AlphaTarget<Group>);

TEST_F(ValueTweens, ComponentsWithAColourOrAnAlphaFade) {
  auto* go = object();
  auto* tint = go->addComponent<Tint>();
  auto* group = go->addComponent<Group>();
  tint->c = {1, 0.5f, 0.25f, 1};
  tween::fade(*tint, 0.0f, 0.5f).setEase(Ease::Linear);
  tween::fade(*group, 0.25f, 0.5f).setEase(Ease::Linear);
  steps(15);
  // At half time the tint has gone from 1 to 0.5 and the group from 1 to (1 + 0.25) / 2 = 0.625.
  EXPECT_NEAR(tint->c.a, 0.5f, 1e-4f);
  EXPECT_NEAR(group->a, 0.625f, 1e-4f);
  steps(15);
  EXPECT_EQ(tint->c, (Color{1, 0.5f, 0.25f, 0}));  // only the alpha changed
  EXPECT_EQ(group->a, 0.25f);

  auto c = tween::color(*tint, Color{0, 0, 0, 1}, 0.5f);
  steps(2);
  // The earlier fade on tint has ended and no longer counts, so the colour tween is the one that
  // is killed.
  EXPECT_EQ(tween::killTarget(*tint), 1);  // the component is the target
  EXPECT_FALSE(c.isActive());
}

TEST_F(ValueTweens, AFadedComponentThatIsDestroyedEndsItsTween) {
  auto* go = object();
  auto* tint = go->addComponent<Tint>();
  auto t = tween::fade(*tint, 0.0f, 1.0f);
  steps(5);
  // Only the component is destroyed, not its object, and the tween is over after the next step,
  // long before its full second.
  engine.destroy(tint);
  step();
  EXPECT_FALSE(t.isActive());
}

TEST_F(ValueTweens, GettersAndSettersOfEveryValueKind) {
  Vec2 p2{};
  Vec3 p3{1, 1, 1};
  Color col = Color::black();
  float f = 10;
  tween::to([&] { return p2; }, [&](Vec2 v) { p2 = v; }, Vec2{4, -4}, 0.5f).setEase(Ease::Linear);
  tween::to([&] { return p3; }, [&](Vec3 v) { p3 = v; }, Vec3{3, 3, 3}, 0.5f).setEase(Ease::Linear);
  tween::color([&] { return col; }, [&](Color v) { col = v; }, Color::white(), 0.5f).setEase(Ease::Linear);
  tween::to([&] { return f; }, [&](float v) { f = v; }, -10.0f, 0.5f).setEase(Ease::Linear);
  steps(15);
  // Each part is midway by itself: y from 0 to -4 is at -2, p3 from 1 to 3 at 2, f from 10 to -10
  // at 0. Black and white are both opaque, so alpha holds at 1.
  EXPECT_NEAR(p2.x, 2, 1e-4f);
  EXPECT_NEAR(p2.y, -2, 1e-4f);
  EXPECT_NEAR(p3.z, 2, 1e-4f);
  EXPECT_NEAR(col.g, 0.5f, 1e-4f);
  EXPECT_EQ(col.a, 1.0f);
  EXPECT_NEAR(f, 0, 1e-4f);
  steps(15);
  EXPECT_EQ(p2, (Vec2{4, -4}));
  EXPECT_EQ(col, Color::white());
}

}  // namespace
