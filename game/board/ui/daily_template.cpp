// The daily screen's template: seven sign-in days (four over three), and the day's four
// online-time rewards along a bar, with the countdown and the claim button under them.
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_effect.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/board/ui/activity_art.hpp"
#include "game/board/ui/screen_templates.hpp"
#include "game/economy/daily/item_sign.hpp"
#include "game/economy/daily/ui_rdm_daily.hpp"
#include "game/services/widgets/x_scale_button.hpp"

namespace game {

namespace {

using namespace ui_build;
using eng::Vec2;

// The grid in buildUIRdmDaily steps by 215 across and 290 down, which leaves gaps of 25 and 40
// between days of this size.
constexpr Vec2 kDaySize{190, 250};

// Builds one day with its possible looks already in place, then hands the parts to ItemSign. The
// film icon and the signed overlay start hidden.
void signDay(eng::Transform* parent, int day, Vec2 position) {
  auto* cell = button(parent, "Day" + std::to_string(day), at({0.5f, 1}, position, kDaySize, {0.5f, 1}), palette::kPanelDeep, 36);
  auto* ct = &cell->transform();
  auto* title = label(ct, "TxtTitle", at({0.5f, 1}, {0, -14}, {170, 50}, {0.5f, 1}),
                      {.text = "DAY", .size = 40, .color = palette::kGold});
  // The icon takes its sprite's own size; drawn at a share of it to fit the day.
  auto* iconObj = object(ct, "ImgIcon", at({0.5f, 0.5f}, {0, -22}, {110, 110}));
  // Scaling the object keeps its share even when a sprite of another size is set, unlike a fixed
  // rectangle.
  iconObj->transform().setLocalScale({0.7f, 0.7f, 1});
  auto* icon = iconObj->addComponent<eng::ui::Image>();
  // Lets touches through to the day's button, which is the cell itself.
  icon->setRaycastTarget(false);
  iconObj->addComponent<eng::ui::UIEffect>();
  auto* money = label(ct, "TxtMoney", at({0.5f, 0}, {0, 34}, {170, 44}), {.text = "", .size = 32, .color = eng::Color::white()});
  auto* ad = ui_build::icon(ct, "IconAd", Icon::Film, {60, 60}, {60, -90});
  ad->gameObject().setActive(false);
  // Covers the whole day with a translucent green, so the reward under it stays readable.
  auto* signed_ = object(ct, "IconSignIn", eng::ui::RectDef::stretch());
  panel(*signed_, eng::Color{0.1f, 0.7f, 0.4f, 0.55f}, 36)->setRaycastTarget(false);
  label(&signed_->transform(), "Check", eng::ui::RectDef::stretch(),
        {.text = "✓", .size = 120, .color = eng::Color::white(), .outline = 4, .outlineColor = palette::kPanelDeep});
  signed_->setActive(false);
  // ItemSign gets its parts by assignment, so a part added to the day also needs a line here.
  auto* item = cell->addComponent<ItemSign>();
  item->ImgIcon = icon;
  item->IconAd = &ad->gameObject();
  item->IconSignIn = signed_;
  item->TxtTitle = title;
  item->TxtMoney = money;
  // The button made by button() is on the cell itself, not on a child.
  item->BtnItem = cell->getComponent<XScaleButton>();
}

// x is measured from the left edge of the icons' row, and the icon is centred on it vertically.
void onlineIcon(eng::Transform* parent, int i, float x) {
  auto* icon = object(parent, "Icon" + std::to_string(i), at({0, 0.5f}, {x, 0}, {140, 140}));
  icon->addComponent<eng::ui::UIEffect>();
  // Move and Shake are nested, so each can be shifted without touching the position along the bar
  // that Icon holds.
  auto* move = object(&icon->transform(), "Move", eng::ui::RectDef::stretch());
  auto* shake = object(&move->transform(), "Shake", eng::ui::RectDef::stretch());
  disc(*shake, palette::kPanelDeep)->setRaycastTarget(false);
  shake->addComponent<eng::ui::UIEffect>();
  activity_art::face(&shake->transform(), "Face", "am", {120, 120}, {});
  // A child of the icon and not of Shake, so the check mark stays still while the face moves.
  auto* claimed = object(&icon->transform(), "Claimed", at({0.5f, 0.5f}, {40, 40}, {64, 64}));
  disc(*claimed, palette::kGreen)->setRaycastTarget(false);
  label(&claimed->transform(), "Check", eng::ui::RectDef::stretch(), {.text = "✓", .size = 48, .color = eng::Color::white()});
  claimed->setActive(false);
  // Hangs 100 below the icon's centre, clear of its 140 height; the text is empty until it is set.
  label(&icon->transform(), "Minutes", at({0.5f, 0.5f}, {0, -100}, {140, 50}),
        {.text = "", .size = 40, .color = palette::kCreamDeep});
}

// Lays the screen out from the top of a 960 by 1620 panel downwards, with y offsets below the
// panel's top edge. No fields of UIRdmDaily are set here, so the object names are what tells the
// parts apart; check that class before renaming one.
eng::GameObject* buildUIRdmDaily(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIRdmDaily>(e, parent, kFlowLayer);
  auto* p = activity_art::dialog(&page->transform(), {960, 1620}, "DAILY BONUS", "go_BtnClose");
  auto* pt = &p->transform();

  label(pt, "TxtSign", at({0.5f, 1}, {0, -200}, {820, 60}, {0.5f, 1}),
        {.text = "Sign in every day for PayPal cash", .size = 42, .color = palette::kCreamDeep});
  auto* sprite = activity_art::face(pt, "go_SprProvidepp", "pp", {110, 110}, {});
  // Never shown as built: the object holds the "pp" sprite while inactive.
  sprite->gameObject().setActive(false);
  auto* days = object(pt, "go_ContainerItems", at({0.5f, 1}, {0, -280}, {880, 560}, {0.5f, 1}));
  for (int d = 1; d <= 7; ++d) {
    const bool top = d <= 4;
    // Each row counts its columns from 0: days 1 to 4 give 0 to 3, days 5 to 7 give 0 to 2.
    const int col = top ? d - 1 : d - 5;
    // Centres each row by subtracting its middle column: the upper row stands at -322.5, -107.5,
    // 107.5 and 322.5, the lower one at -215, 0 and 215.
    const float x = top ? (col - 1.5f) * 215.0f : (col - 1.0f) * 215.0f;
    signDay(&days->transform(), d, {x, top ? 0.0f : -290.0f});
  }

  label(pt, "TxtOnline", at({0.5f, 1}, {0, -890}, {820, 60}, {0.5f, 1}),
        {.text = "Stay online for Amazon cash", .size = 42, .color = palette::kCreamDeep});
  constexpr float kBarWidth = 700;
  auto* fill = activity_art::bar(pt, "go_Bar", at({0.5f, 1}, {0, -1080}, {kBarWidth, 44}), palette::kOrange, false);
  // Replaces the generic name "Fill" that bar gives.
  fill->gameObject().setName("go_Fill");
  // Has the bar's position and width, so an x within this row is the same point on the bar.
  auto* icons = object(pt, "go_AmzIcons", at({0.5f, 1}, {0, -1080}, {kBarWidth, 10}));
  // Spreads four icons over three equal gaps, at 0, 233.3, 466.7 and 700, so the first and last
  // sit on the bar's ends.
  for (int i = 0; i < 4; ++i) onlineIcon(&icons->transform(), i, kBarWidth * i / 3.0f);

  label(pt, "go_TxtTime", at({0.5f, 1}, {0, -1240}, {600, 80}, {0.5f, 1}),
        {.text = "00:00", .size = 64, .color = eng::Color::white(), .outline = 3, .outlineColor = palette::kPanelDeep});
  // Takes the same place as the countdown, so just one of the two should be active; the countdown
  // is at the start.
  auto* caption = label(pt, "go_TxtClaim", at({0.5f, 1}, {0, -1240}, {600, 80}, {0.5f, 1}),
                        {.text = "Your reward is ready!", .size = 50, .color = palette::kGold});
  caption->gameObject().setActive(false);
  auto* claim = button(pt, "go_BtnClaim", at({0.5f, 1}, {0, -1350}, {520, 150}, {0.5f, 1}), palette::kGreen, 48);
  label(&claim->transform(), "Text", eng::ui::RectDef::stretch(),
        {.text = "CLAIM", .size = 64, .color = eng::Color::white(), .outline = 3, .outlineColor = eng::Color{0, 0, 0, 0.25f}});
  return page;
}

}  // namespace

// Ties the prefab path to the builder. Nothing is built here, so this must run before the screen
// is first loaded.
void registerDailyTemplate(fw::AssetLoader& loader) {
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIRdmDaily.prefab", buildUIRdmDaily);
}

}  // namespace game
