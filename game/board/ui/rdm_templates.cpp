// Templates of the reward economy's popups: the collect popups of PayPal and Amazon offers, their
// completion notices and the rating prompt, drawn like the flow screens (a dimmed board behind a
// deep panel with a title, big rounded buttons with an icon and a word each).
#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/board/sprite/ball_faces.hpp"
#include "game/board/ui/screen_templates.hpp"
#include "game/shell/ui/ui_build.hpp"
#include "game/economy/collect/ui_rdm_collect.hpp"
#include "game/economy/collect/ui_rdm_complete.hpp"
#include "game/economy/rate/ui_rate.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/ui/prog_bar_template.hpp"
#include "game/shell/ui/quiet_button.hpp"

namespace game {

namespace {

using namespace ui_build;
using eng::Vec2;

// The two gift services' own colours, for the titles.
constexpr eng::Color kPayPalBlue = eng::Color::rgba8(0x4F, 0xA3, 0xFF);
// The PayPal and Amazon title colours are defined again in shop_templates.cpp. Both sets are
// private to their file, so a new shade has to be entered in both places to keep popups and shops
// alike.
constexpr eng::Color kAmazonOrange = eng::Color::rgba8(0xFF, 0xA7, 0x2E);

// Fixes the title size at 72 and the offset at 40 for every popup built here. The returned object
// is the panel, and callers hang their content on it rather than on the page.
eng::GameObject* dialog(eng::Transform* page, Vec2 size, const char* title, eng::Color titleColor) {
  return ui_build::dialog(page, {.size = size, .title = title, .titleColor = titleColor, .titleSize = 72, .offsetY = 40});
}

// The currency's ball face in a soft glow.
void face(eng::Transform* parent, const char* sprite, float y, float size) {
  // The offsets keep glow and icon concentric for any size. With y = -200 and size = 250 the glow
  // is 340 high from -170 and the icon 250 high from -215, so both centres lie at -340. The glow
  // is created first so that the icon is drawn over it.
  auto* glow = object(parent, "Glow", at(kTop, {0, y + 30}, {size + 90, size + 90}, kTop));
  disc(*glow, eng::Color{1, 0.85f, 0.35f, 0.22f})->setRaycastTarget(false);
  auto* f = object(parent, "Icon", at(kTop, {0, y - 15}, {size, size}, kTop));
  auto* img = f->addComponent<eng::ui::Image>();
  img->setSprite(BallFaces::Atlas()->getSprite(sprite));
  img->setRaycastTarget(false);
}

// Hands back the label it was given, so it can be put around a label() call without a local
// variable.
eng::ui::Label* wrapping(eng::ui::Label* l) {
  l->setWrap(true);
  return l;
}

// Receives a page that already carries its panel component, which lets one layout serve both
// currencies. The content goes on the inner dialog, but the page is returned because it is the
// root holding that component.
eng::GameObject* buildCollect(eng::GameObject* page, const char* title, eng::Color color, const char* sprite) {
  auto* p = dialog(&page->transform(), {880, 1250}, title, color);
  auto* pt = &p->transform();
  face(pt, sprite, -200, 250);
  label(pt, "TxtAmount", at(kTop, {0, -470}, {780, 150}, kTop),
        {.text = "$0.00", .size = 124, .color = palette::kGold, .outline = 6, .outlineColor = palette::kPanelDeep});

  progBar(pt, "Prog", -640, "", 34);

  wrapping(label(pt, "TxtReedeemTip", at(kTop, {0, -720}, {760, 130}, kTop),
                 {.text = "", .size = 44, .color = palette::kCreamDeep}));

  // StateAd and StateFree both stretch over the panel, so their children use the same coordinates
  // and both main buttons land at -880. The template leaves both groups active, so showing one
  // state means switching the other off.
  auto* stateAd = object(pt, "StateAd", eng::ui::RectDef::stretch());
  wideButton(&stateAd->transform(), "BtnCollect", -880, palette::kGreen, Icon::Film, "COLLECT", {660, 160});
  quietButton(&stateAd->transform(), "BtnNoThanks", -1070, "NO, THANKS");
  auto* stateFree = object(pt, "StateFree", eng::ui::RectDef::stretch());
  wideButton(&stateFree->transform(), "BtnClaim", -880, palette::kGreen, Icon::Coin, "CLAIM", {660, 160});
  return page;
}

// Works like buildCollect on a finished page, but has a single state, so its two buttons sit
// directly on the panel.
eng::GameObject* buildComplete(eng::GameObject* page, const char* sprite, const char* tip) {
  auto* p = dialog(&page->transform(), {860, 1180}, "WELL DONE!", palette::kGold);
  auto* pt = &p->transform();
  face(pt, sprite, -200, 230);
  label(pt, "TxtCash", at(kTop, {0, -450}, {760, 140}, kTop),
        {.text = "$0.00", .size = 116, .color = palette::kGold, .outline = 6, .outlineColor = palette::kPanelDeep});
  wrapping(label(pt, "TxtCashoutTip", at(kTop, {0, -600}, {740, 150}, kTop),
                 {.text = tip, .size = 46, .color = palette::kCreamDeep}));
  wideButton(pt, "BtnOk", -800, palette::kGreen, Icon::Gift, "CASH OUT", {660, 160});
  quietButton(pt, "BtnReturn", -1000, "LATER");
  return page;
}

// Creates its own page and has the signature of a template builder, so it is registered as it
// stands, while the two builders above need a lambda to pick the panel type.
eng::GameObject* buildRate(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIRate>(e, parent, kFlowLayer);
  auto* p = dialog(&page->transform(), {880, 1000}, "RATE US", palette::kGold);
  auto* pt = &p->transform();
  wrapping(label(pt, "TxtTip", at(kTop, {0, -220}, {760, 170}, kTop),
                 {.text = "Enjoying the game?\nTell us with a few stars!", .size = 50, .color = eng::Color::white()}));
  auto* stars = object(pt, "Stars", at(kTop, {0, -440}, {800, 160}, kTop));
  for (int i = 0; i < 5; ++i) {
    // Names run from Star1 to Star5. The x positions are -320, -160, 0, 160 and 320, so cells 150
    // wide leave gaps of 10 and fit the 800 wide row.
    auto* cell = object(&stars->transform(), "Star" + std::to_string(i + 1),
                        at({0.5f, 0.5f}, {(i - 2) * 160.0f, 0}, {150, 150}));
    auto* empty = cell->addComponent<eng::ui::Image>();
    empty->setSprite(iconSprite(Icon::Star));
    // The dark star belongs to the cell and stays visible. The gold one is a child laid over it
    // and starts inactive, so a star is lit by activating that child alone.
    empty->setColor(palette::kPanelDeep);
    auto* filled = icon(&cell->transform(), "ImgIcon", Icon::Star, {150, 150}, {}, palette::kGold);
    filled->gameObject().setActive(false);
    auto* b = cell->addComponent<eng::ui::Button>();
    eng::ui::StateColors c;
    c.pressed = {0.85f, 0.85f, 0.85f, 1};
    b->setColors(c);
    cell->addComponent<XScaleButton>()->ScaleDown = 0.9f;
    auto* item = cell->addComponent<ItemRate>();
    // content is the row shared by the five cells, through which an item can reach its neighbours,
    // while ImgIcon is the cell's own gold star.
    item->content = stars;
    item->ImgIcon = &filled->gameObject();
  }
  wideButton(pt, "BtnSubmit", -700, palette::kGreen, Icon::Play, "SUBMIT", {640, 160});
  return page;
}

}  // namespace

// The lambdas choose the panel class and pass the title, colour, face or tip that differ between
// PayPal and Amazon.
void registerEconomyTemplates(fw::AssetLoader& loader) {
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIRdmCollectPP.prefab", [](eng::Engine& e, eng::Transform* parent) {
    return buildCollect(panelPage<UIRdmCollectPP>(e, parent, kFlowLayer), "PAYPAL CASH", kPayPalBlue, "pp");
  });
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIRdmCollectAM.prefab", [](eng::Engine& e, eng::Transform* parent) {
    return buildCollect(panelPage<UIRdmCollectAM>(e, parent, kFlowLayer), "AMAZON CARD", kAmazonOrange, "am");
  });
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIRdmCompletePP.prefab", [](eng::Engine& e, eng::Transform* parent) {
    return buildComplete(panelPage<UIRdmCompletePP>(e, parent, kFlowLayer), "pp", "Your PayPal cash is enough for a gift card. Cash it out now!");
  });
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIRdmCompleteAM.prefab", [](eng::Engine& e, eng::Transform* parent) {
    return buildComplete(panelPage<UIRdmCompleteAM>(e, parent, kFlowLayer), "am", "Your Amazon cash is enough for a gift card. Cash it out now!");
  });
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIRate.prefab", buildRate);
  // Shop and activity templates are registered from here, so a caller of this function must not
  // register them a second time.
  registerShopTemplates(loader);
  registerActivityTemplates(loader);
}

}  // namespace game
