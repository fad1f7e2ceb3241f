/*
 * Checks how layouts, texts and images follow the region in use. A part takes its region from the
 * sprite service when it wakes, and later from the region event that Localization raises on the
 * core's event bus. The fixture supplies both: a stub sprite service with pictures kept in a map,
 * and a running core whose container hands out the service and the localisation. Tests build a
 * part, switch the region and read the rectangle, label or image on the same object.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/core/core.hpp"
#include "framework/i18n/localization.hpp"
#include "game/shell/sprite/spr_con.hpp"
#include "game/shell/ui/i18n_image.hpp"
#include "game/shell/ui/i18n_layout.hpp"
#include "game/shell/ui/rich_text_localized.hpp"

namespace {

using namespace game;

// Region pictures by "key@region".
struct RegionSprites final : ISprCon {
  // Read when a part wakes. Localization does not write it, so it stays "en" after useRegion, and
  // a part can learn of the change only from the event.
  std::string region = "en";
  std::map<std::string, eng::SpritePtr> sprites;
  const std::string& RegionName() const override { return region; }
  eng::Task<void> PreLoad(std::string) override { co_return; }
  eng::Color GetPositivesColor() const override { return {}; }
  eng::Color GetNegativesColor() const override { return {}; }
  void RegisterPositive(ColorCallback) override {}
  void RegisterNegative(ColorCallback) override {}
  void RemovePositive(const ColorCallback&) override {}
  void RemoveNegative(const ColorCallback&) override {}
  eng::SpritePtr GetSpriteByKey(const std::string& key) override { return GetSpriteByKey(key, region); }
  eng::SpritePtr GetSpriteByKey(const std::string& key, const std::string& r) override {
    // A picture missing for the region gives null; there is no falling back to another region.
    auto it = sprites.find(key + "@" + r);
    return it == sprites.end() ? nullptr : it->second;
  }
  std::optional<std::string> GetFontByRegion(const std::string&) override { return std::nullopt; }
  eng::SpritePtr GetSprOfShop(const std::string&) override { return nullptr; }
  eng::SpritePtr GetBallSprByName(const std::string&) override { return nullptr; }
  eng::SpritePtr GetNumberSprByName(const std::string&) override { return nullptr; }
  void Dispose() override {}
};

// A running core with localisation and the sprite service, the region "en" in use.
struct Regions : ::testing::Test {
  // The order of these members matters. The engine needs the clock, the localisation needs the
  // loader and the core's events, and the task of the running core comes last so that it is
  // destroyed before the core and the engine.
  std::shared_ptr<eng::VirtualClock> clock = std::make_shared<eng::VirtualClock>();
  eng::Engine engine{eng::EngineConfig{clock, 1}};
  fw::AssetLoader loader;
  fw::Core core;
  fw::Localization loc{loader, core.events()};
  RegionSprites sprites;
  eng::Task<void> running;

  void SetUp() override {
    // Both services are bound before the core runs, so they can be found from its first step on.
    // The instances remain members of the fixture.
    core.container().bindInstance<fw::Localization>(loc);
    core.container().bindInstance<ISprCon>(sprites);
    running = core.run();
    frame();
  }
  void frame() {
    // Time moves first, so that the frame sees a step of 1/60 s.
    clock->advance(1.0 / 60);
    engine.frame();
  }
  // Built inactive and woken once set, as templates are.
  template <class T>
  T* part(const std::string& name, void (*set)(T&)) {
    // The rectangle starts with values unlike those the layout carries, so a test can tell an
    // applied layout, at {300, 400}, from one that was left alone, at {1, 2}.
    eng::ui::RectDef def;
    def.position = {1, 2};
    def.size = {10, 20};
    auto* obj = eng::ui::createObject(engine, name, nullptr, def);
    obj->setActive(false);
    // Label and image are both added whatever T is, so the same helper serves rectangles, texts
    // and pictures. The set function runs after the defaults below and can override them; as a
    // plain function pointer it accepts only lambdas without captures.
    obj->addComponent<eng::ui::Label>()->setAlignment(eng::TextAlign::Left);
    obj->addComponent<eng::ui::Image>();
    auto* t = obj->addComponent<T>();
    t->Position = {300, 400};
    t->SizeData = {50, 60};
    t->Rotation = {0, 0, 15};
    t->UseLayout = true;
    set(*t);
    // Waking applies the layout, so everything it reads has to be set by now.
    obj->setActive(true);
    return t;
  }
  static eng::Vec2 position(I18NLayout& l) { return eng::ui::rectOf(l.gameObject()).anchoredPosition(); }
};

TEST_F(Regions, ADefaultLayoutAppliesInEveryRegionAndARegionsOnlyInIt) {
  auto* fallback = part<I18NRect>("Default", [](I18NRect& r) { r.Default = true; });
  auto* arabic = part<I18NRect>("Arabic", [](I18NRect& r) { r.RegionName = "ar"; });
  EXPECT_EQ(fallback->CurrentRegionName, "en") << "the sprite service's region when it wakes";
  EXPECT_EQ(position(*fallback), (eng::Vec2{300, 400}));
  EXPECT_EQ(eng::ui::rectOf(fallback->gameObject()).size(), (eng::Vec2{50, 60}));
  EXPECT_EQ(fallback->transform().localRotation(), 15);
  EXPECT_EQ(position(*arabic), (eng::Vec2{1, 2})) << "not its region";

  for (auto* l : {static_cast<I18NLayout*>(fallback), static_cast<I18NLayout*>(arabic)}) {
    // A second position, unlike the one applied at waking, shows that the region switch applies
    // the layout again: the default one moves from {300, 400} to {7, 8}.
    l->Position = {7, 8};
  }
  loc.useRegion("AR");
  EXPECT_EQ(arabic->CurrentRegionName, "ar") << "the region event's value in lower case";
  EXPECT_EQ(position(*arabic), (eng::Vec2{7, 8}));
  EXPECT_EQ(position(*fallback), (eng::Vec2{7, 8}));
}

TEST_F(Regions, RichTextTurnsRightInArabicShowsItsKeysTextAndTurnsBack) {
  // The text has to exist before the part wakes, because no refresh is called before the first
  // check.
  loc.setText("common", "hello", "Hello");
  auto* text = part<RichTextLocalized>("Text", [](RichTextLocalized& t) {
    t.Default = true;
    // With the layout off, what is checked here comes from the key and the region alone.
    t.UseLayout = false;
    t.I18NKey = "hello";
  });
  auto* label = text->gameObject().getComponent<eng::ui::Label>();
  EXPECT_EQ(label->alignment(), eng::TextAlign::Left);
  EXPECT_EQ(label->text(), "Hello");

  loc.useRegion("ar");
  loc.setText("common", "hello", "مرحبا");
  // The Arabic text is set after the switch, so the part is told to read its key again.
  text->RefreshValue();
  EXPECT_EQ(label->alignment(), eng::TextAlign::Right);
  EXPECT_EQ(label->text(), "مرحبا");
  loc.useRegion("en");
  EXPECT_EQ(label->alignment(), eng::TextAlign::Left) << "the initial alignment comes back";

  // Switched off while the region is "en", so the label is at its initial alignment and the next
  // change to "ar" has to leave it there.
  text->EnableArbicRTCAlignment = false;
  loc.useRegion("ar");
  EXPECT_EQ(label->alignment(), eng::TextAlign::Left) << "alignment switch off";
}

TEST_F(Regions, ImageTakesTheRegionsPictureOfItsKey) {
  eng::SpriteDef def;
  // Without a rectangle in the definition the sprite takes the whole 30 x 40 texture. The second
  // sprite cuts 20 x 10 out of it, so the two differ in size as well as identity.
  def.texture = eng::Texture::create(eng::Image(30, 40, {255, 255, 255, 255}));
  sprites.sprites["title@en"] = eng::Sprite::create(def);
  def.rect = {0, 0, 20, 10};
  sprites.sprites["title@ar"] = eng::Sprite::create(def);
  auto* img = part<I18NImage>("Picture", [](I18NImage& i) {
    i.Default = true;
    // With the layout on, SizeData would ask for 50 x 60 and compete with the automatic size
    // checked below.
    i.UseLayout = false;
    i.I18NKey = "title";
    i.IsAutoSize = true;
  });
  auto* image = img->gameObject().getComponent<eng::ui::Image>();
  EXPECT_EQ(image->sprite(), sprites.sprites["title@en"]);
  EXPECT_EQ(image->rectTransform().size(), (eng::Vec2{30, 40}));
  loc.useRegion("ar");
  EXPECT_EQ(image->sprite(), sprites.sprites["title@ar"]);
  EXPECT_EQ(image->rectTransform().size(), (eng::Vec2{20, 10}));
}

TEST_F(Regions, ALayoutStopsListeningWhenDestroyed) {
  // Taken as a starting value, because the core or the localisation may have handlers of their own
  // for this event.
  const auto before = core.events().handlerCount(fw::Localization::kRegionEvent, fw::Localization::kFrameworkGroup);
  auto* l = part<I18NRect>("Gone", [](I18NRect&) {});
  EXPECT_EQ(core.events().handlerCount(fw::Localization::kRegionEvent, fw::Localization::kFrameworkGroup), before + 1);
  engine.destroy(&l->gameObject());
  // The count is read after a frame, which gives the engine the chance to carry out the
  // destruction. A handler left behind would be called by the region change below on an object
  // that is gone.
  frame();
  EXPECT_EQ(core.events().handlerCount(fw::Localization::kRegionEvent, fw::Localization::kFrameworkGroup), before);
  EXPECT_NO_THROW(loc.useRegion("ar"));
}

TEST(RegionsWithoutACore, NothingRefreshesWhileNoCoreRuns) {
  auto clock = std::make_shared<eng::VirtualClock>();
  // There is an engine but no core, so neither the sprite service nor the events can be reached.
  // The layout is a default one with its layout on and would move to {9, 9} if a core were
  // running; here the rectangle has to keep {1, 2}.
  eng::Engine engine{eng::EngineConfig{clock, 1}};
  eng::ui::RectDef def;
  def.position = {1, 2};
  auto* obj = eng::ui::createObject(engine, "Lonely", nullptr, def);
  obj->setActive(false);
  auto* l = obj->addComponent<I18NRect>();
  l->Default = true;
  l->UseLayout = true;
  l->Position = {9, 9};
  obj->setActive(true);
  EXPECT_EQ(eng::ui::rectOf(*obj).anchoredPosition(), (eng::Vec2{1, 2}));
}

}  // namespace
