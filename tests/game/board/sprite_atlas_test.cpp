/*
 * Loads the game's sprite atlases on a virtual clock and checks what lookups return before, during
 * and after loading, then inspects painted ball faces pixel by pixel. The fixture registers the
 * atlas templates with its loader, and a test starts a preload and runs frames until the task is
 * done. Lookups that find nothing return null and do not fail.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/async/scheduler.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/font.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/board/sprite/atlas_asset.hpp"
#include "game/board/sprite/atlas_controller.hpp"
#include "game/board/sprite/ball_faces.hpp"
#include "game/board/sprite/spr_controller.hpp"

namespace {

// The order of the members matters: the engine is built from the clock and the sprite controller
// from the loader, so each has to be declared after what it uses.
struct Atlases : ::testing::Test {
  std::shared_ptr<eng::VirtualClock> clock = std::make_shared<eng::VirtualClock>();
  eng::Engine engine{eng::EngineConfig{clock}};
  fw::AssetLoader loader;
  game::SprController sprites{loader};

  Atlases() {
    eng::Scheduler::of(engine);
    game::registerAtlasTemplates(loader);
  }
  // The virtual clock stands still unless it is advanced, so time passes for the engine only
  // through this helper.
  void frame() {
    clock->advance(1.0 / 60);
    engine.frame();
  }
  void preload() {
    auto t = sprites.PreLoad("US");
    // The limit of ten frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 10 && !t.isDone(); ++i) frame();
    ASSERT_TRUE(t.isSucceeded());
  }
};

TEST_F(Atlases, BallAtlasHoldsEveryFaceTheBallAsksFor) {
  preload();
  EXPECT_EQ(sprites.RegionName(), "US");
  std::set<const eng::Sprite*> distinct;
  for (const char* name : {"2", "4", "8", "16", "32", "64", "128", "256", "512", "1024", "2048", "gift", "pp", "am"}) {
    auto s = sprites.GetBallSprByName(name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(s->name(), name);
    EXPECT_FLOAT_EQ(s->size().x, 1.0f) << "a face is one world unit wide, the collider's diameter";
    distinct.insert(s.get());
  }
  // Eleven numbers from 2 to 2048 plus gift, pp and am make 14. The set holds addresses, so two
  // names sharing one sprite would lower the count.
  EXPECT_EQ(distinct.size(), 14u);
  EXPECT_EQ(sprites.GetBallSprByName("3"), nullptr) << "a name without a face gives no sprite";
  // Compares addresses: a number lookup must return the very sprite of the ball atlas, not a
  // second copy.
  EXPECT_EQ(sprites.GetNumberSprByName("1024"), sprites.GetBallSprByName("1024"));
}

TEST_F(Atlases, FacesShowTheirNumberOnTheDisc) {
  eng::FontLibrary fonts;
  // The label is drawn over the disc: the face differs from a plain disc of the same colour, and
  // the longest number still keeps inside the disc.
  for (int grade : {1, 4, 11}) {
    eng::Image face = game::BallFaces::PaintNumber(grade, fonts);
    ASSERT_EQ(face.width(), game::BallFaces::kFacePixels);
    const int c = face.width() / 2;
    EXPECT_EQ(face.at(c, c).a, 255);
    EXPECT_NE(face.at(c, c), eng::Rgba8::from(game::BallFaces::FillColor(grade))) << grade;
    EXPECT_EQ(face.at(1, 1).a, 0) << "corners stay transparent";
  }
}

TEST(BallFaces, TheCashCoinsShareOneLookAndTheAmazonCoinCarriesAGiftCard) {
  eng::FontLibrary fonts;
  const eng::Image pp = game::BallFaces::PaintPayPal(fonts);
  const eng::Image am = game::BallFaces::PaintAmazon(fonts);
  const int n = game::BallFaces::kFacePixels;
  auto light = [](eng::Rgba8 p) { return (p.r + p.g + p.b) / 3; };
  // Positions are fractions of the face, so the samples stay in place if the face size changes.
  // They must stay below 1, because 1.0 would land one pixel past the edge.
  auto px = [&](const eng::Image& img, float x, float y) {
    return img.at(static_cast<int>(x * static_cast<float>(n)), static_cast<int>(y * static_cast<float>(n)));
  };
  for (const eng::Image* face : {&pp, &am}) {
    EXPECT_EQ(face->at(1, 1).a, 0) << "corners stay transparent";
    // The white ring inside the rim, on the left where nothing covers it, is lighter than the
    // coin beside it.
    const eng::Rgba8 ring = face->at(n / 2 - static_cast<int>(0.78f * (n / 2.0f - 3)), n / 2);
    const eng::Rgba8 coin = face->at(n / 2 - static_cast<int>(0.68f * (n / 2.0f - 3)), n / 2);
    EXPECT_EQ(coin.a, 255);
    EXPECT_GT(light(ring), light(coin) + 60);
  }
  // The Amazon coin is dark, not the PayPal blue; its middle holds an orange card crossed by a red
  // ribbon.
  EXPECT_LT(light(px(am, 0.5f, 0.8f)), 90);
  EXPECT_GT(px(pp, 0.5f, 0.8f).b, 150);
  const eng::Rgba8 card = px(am, 0.7f, 0.66f);
  EXPECT_GT(card.r, 200);
  EXPECT_LT(card.b, 100);
  const eng::Rgba8 ribbon = px(am, 0.388f, 0.45f);
  EXPECT_GT(ribbon.r, 180);
  EXPECT_LT(ribbon.g, 90);
}

TEST_F(Atlases, LookupsBeforePreloadGiveNothingAndShopLoadsOnDemand) {
  EXPECT_EQ(sprites.GetBallSprByName("2"), nullptr);
  auto t = sprites.PreLoad("US");
  // The shop atlas's asynchronous load has not finished yet: the lookup loads it at once.
  ASSERT_FALSE(t.isDone());
  auto card = sprites.GetSprOfShop("title0");
  ASSERT_TRUE(card);
  for (int i = 0; i < 10 && !t.isDone(); ++i) frame();
  ASSERT_TRUE(t.isSucceeded());
  // The asynchronous load finishes after the lookup has already loaded the atlas. It must not
  // replace it, or sprites handed out earlier would differ from later ones.
  EXPECT_EQ(sprites.GetSprOfShop("title0"), card) << "the atlas loaded first is kept";
  EXPECT_TRUE(sprites.GetSprOfShop("title5"));
}

TEST_F(Atlases, NoRegionAtlasAndWhiteColours) {
  preload();
  EXPECT_EQ(sprites.GetSpriteByKey("anything"), nullptr);
  EXPECT_EQ(sprites.GetSpriteByKey("anything", "US"), nullptr);
  EXPECT_FALSE(sprites.GetFontByRegion("US"));
  EXPECT_EQ(sprites.GetPositivesColor(), eng::Color::white());
  EXPECT_EQ(sprites.GetNegativesColor(), eng::Color::white());
  // Callbacks are held by shared pointer and the same one goes into both lists. Removing it from
  // the positive list must leave its entry in the negative list alone.
  auto cb = std::make_shared<std::function<void(eng::Color)>>([](eng::Color) {});
  sprites.RegisterPositive(cb);
  sprites.RegisterNegative(cb);
  sprites.RemovePositive(cb);
  EXPECT_EQ(sprites.PositiveCount(), 0u);
  EXPECT_EQ(sprites.NegativeCount(), 1u);
}

TEST_F(Atlases, AtlasControllerServesBlocksAndShop) {
  game::AtlasController atlas(loader);
  EXPECT_EQ(atlas.GetSprOfShop("title1"), nullptr) << "nothing before its preload";
  auto t = atlas.Preload({});
  for (int i = 0; i < 10 && !t.isDone(); ++i) frame();
  ASSERT_TRUE(t.isSucceeded());
  EXPECT_TRUE(atlas.GetSprOfNode("block"));
  EXPECT_TRUE(atlas.GetSprOfShop("title1"));
  // Spin and flag lookups give null even after a successful preload, so callers have to expect
  // that.
  EXPECT_EQ(atlas.GetSprOfSpin("x"), nullptr);
  EXPECT_EQ(atlas.GetFlagSpr("x"), nullptr);
  EXPECT_EQ(atlas.RanFlagSpr(), nullptr);
  atlas.Dispose();
  frame();
}

}  // namespace
