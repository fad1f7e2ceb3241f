// The spare utilities that are components: floating texts and images, the HUD texts and the two
// line pieces, on an engine with a virtual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "game/shell/spare/floating_text.hpp"
#include "game/shell/spare/hud_text.hpp"
#include "game/shell/spare/line_linked.hpp"
#include "game/shell/spare/line_square_linked.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace {

using namespace game;

struct SpareComponents : eng::ui::test::UiFixture {
  void advance(double seconds) {
    // Adding 0.5 rounds to the nearest number of frames at 60 per second: 0.3 s gives 18.5, cut to
    // 18. Without it, a product just below a whole number would lose a frame.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) frame();
  }
};

TEST_F(SpareComponents, AFloatingTextPopsRisesFadesAndCallsBackOnce) {
  auto* obj = make("Floating", nullptr, at({540, 960}, {400, 100}));
  auto* text = make("Text", &obj->transform(), at({0, 0}, {400, 100}));
  text->addComponent<eng::ui::Label>();
  auto* coin = image("Coin", &obj->transform(), at({0, 0}, {50, 50}));
  auto* ft = obj->addComponent<FloatingText>();
  frame();
  ft->setText("+5");
  EXPECT_EQ(ft->text(), "+5");
  const float y0 = obj->transform().localPosition().y;
  int called = 0;
  // The first argument decides whether the coin is shown. The text begins at scale 0 at once,
  // before any frame has run.
  ft->Show(false, [&] { ++called; });
  EXPECT_FALSE(coin->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(text->transform().localScale().x, 0);
  advance(0.3);
  EXPECT_NEAR(text->transform().localScale().x, 1, 1e-3f);
  EXPECT_NEAR(text->transform().localPosition().y, y0 + FloatingText::kRise, 1e-2f);
  EXPECT_EQ(called, 0);
  advance(0.5);
  EXPECT_EQ(called, 1);
  EXPECT_NEAR(obj->getComponent<eng::ui::CanvasGroup>()->alpha(), 0, 1e-3f);
  // A second Show on the same object must bring back the coin that the first one switched off.
  ft->Show(true);
  EXPECT_TRUE(coin->gameObject().activeSelf());
}

TEST_F(SpareComponents, AFloatingImageSwellsAndFades) {
  auto* img = image("Img", nullptr, at({540, 960}, {100, 100}));
  auto* fi = img->gameObject().addComponent<FloatingImage>();
  frame();
  fi->Show();
  // The checks fall at 0.25 s, 0.3 s and 0.6 s after Show: the alpha is still full at the first,
  // the swell is complete at the second and the fade is over at the third.
  advance(0.25);
  EXPECT_FLOAT_EQ(img->color().a, 1) << "the fade waits its delay";
  advance(0.05);
  EXPECT_NEAR(img->transform().localScale().x, FloatingImage::kScale, 1e-3f);
  advance(0.3);
  EXPECT_NEAR(img->color().a, 0, 1e-3f);
}

TEST_F(SpareComponents, HudTextsFadeAndGo) {
  auto* hud = root->addComponent<HUDText>();
  hud->ParentCanvas = root;
  // Held by a handle because the text destroys itself during the test. get() then gives null,
  // where a plain pointer would be left dangling.
  eng::Handle<eng::GameObject> t = hud->AddTextMoveY("+1", {0, 0}, eng::Color::white(), 40);
  hud->AddCoin("+2", {1, 1}, eng::Color::white(), 0.5f, 40);
  ASSERT_TRUE(t.get());
  advance(0.7);
  EXPECT_FALSE(t.get()) << "gone after its fade";
  // The first text is already gone at 0.7 s, so the object found under this name can only be the
  // coin's, which waited 0.5 s.
  EXPECT_NE(root->transform().find("HUDText"), nullptr) << "the coin's text came after its delay";
  advance(1.0);
  EXPECT_EQ(root->transform().find("HUDText"), nullptr);
}

TEST_F(SpareComponents, ALinkedLineReachesTowardTheTouchAtMostItsReach) {
  auto* obj = engine.createObject("Line");
  auto* line = obj->addComponent<eng::LineRenderer>();
  auto* ll = obj->addComponent<LineLinked>();
  frame();
  EXPECT_EQ(ll->GetLastPos(), (eng::Vec3{}));
  ll->SetPoss({{0, 0}, {1, 0}});
  EXPECT_EQ(line->positionCount(), 2);
  // The touch is 9 away from the last point at x = 1, so the line is cut off at its reach. The
  // next touch is only about 0.71 away and is taken as it is.
  ll->TempTouchPos({10, 0}, eng::Color::white());
  ASSERT_EQ(line->positionCount(), 3);
  EXPECT_NEAR(line->position(2).x, 1 + LineLinked::kReach, 1e-5f);
  ll->TempTouchPos({1.5f, 0.5f}, eng::Color::white());
  EXPECT_NEAR(line->position(2).x, 1.5f, 1e-5f);
  EXPECT_NEAR(line->position(2).y, 0.5f, 1e-5f);

  ll->DoTempTouchPosTween({1, 0, 0}, {1, 1, 0});
  // Halfway up after 0.1 s means that the whole tween takes 0.2 s.
  advance(0.1);
  EXPECT_NEAR(line->position(2).y, 0.5f, 0.05f) << "linear";
  ll->AppendPos({2, 0, 0});  // ends the tween
  // Waits long enough for a tween that was still running to pull the last point away from where
  // AppendPos put it.
  advance(0.2);
  // Still three points: the appended one takes the place of the temporary touch point instead of
  // following it.
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_EQ(line->position(2), (eng::Vec3{2, 0, 0}));
  ll->RemoveLastPos();
  EXPECT_EQ(ll->PosCount(), 2);
  ll->Clear();
  EXPECT_EQ(line->positionCount(), 0);
  ll->RemoveLastPos();  // nothing left: nothing happens
}

TEST_F(SpareComponents, ASquareLineDrawsUpToAFractionWithTheSparkAtItsTip) {
  auto* obj = engine.createObject("Square");
  auto* line = obj->addComponent<eng::LineRenderer>();
  auto* spark = engine.createObject("Spark", &obj->transform())->addComponent<eng::ParticleSystem>();
  auto* sq = obj->addComponent<LineSquareLinked>();
  frame();
  // The last argument is the length of the path. Two sides of 2 each make 4, so the corner lies at
  // 2 / 4 = 0.5.
  sq->PreinitPoss({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, 4);
  EXPECT_EQ(sq->Breakpoints(), (std::vector<float>{0, 0.5f, 1}));
  // 0.75 of length 4 is 3: the whole first side and 1 along the second, which puts the tip at (2,
  // 1). The line holds the start, the corner and the tip.
  sq->SetPercent(0.75f);
  ASSERT_EQ(line->positionCount(), 3);
  EXPECT_EQ(line->position(2), (eng::Vec3{2, 1, 0}));
  EXPECT_TRUE(spark->isEmitting());
  EXPECT_NEAR(spark->transform().position().y, 1, 1e-5f);
  sq->SetPercent(0);
  EXPECT_EQ(line->positionCount(), 0);
  EXPECT_FALSE(spark->isEmitting());
  // Unlike SetPercent, this gets to its target over several frames, so the fraction is read only
  // after 0.4 s.
  sq->SetPercentOfAnim(1);
  advance(0.4);
  EXPECT_FLOAT_EQ(sq->Percent(), 1);
  EXPECT_EQ(line->position(line->positionCount() - 1), (eng::Vec3{2, 2, 0}));

  // A path of no length: fractions stay numbers.
  sq->PreinitPoss({{1, 1, 0}, {1, 1, 0}}, 0);
  // With equal points and length 0, a fraction worked out by dividing by the length would be 0 /
  // 0, which is NaN and would spread into the positions.
  sq->SetPercent(0.5f);
  for (const auto& p : line->positions()) EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
}

}  // namespace
