// The multiplier popup's template: a deep panel with the offer's amount, a masked wheel of
// multiplier tiles running under a marker frame, a small strip of multiplier chips, and the
// collect buttons, drawn like the other collect popups.
#include "engine/core/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/list_snapper.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/board/ui/screen_templates.hpp"
#include "game/economy/multiplier/base_ui_rdm_lottery.hpp"
#include "game/economy/multiplier/lottery_number.hpp"
#include "game/economy/multiplier/rolvo_rdm_lottery.hpp"
#include "game/economy/multiplier/rolvo_rdm_lottery_entry.hpp"
#include "game/economy/multiplier/scroll_to_draw.hpp"
#include "game/shell/ui/quiet_button.hpp"
#include "game/shell/ui/ui_build.hpp"

namespace game {

namespace {

using namespace ui_build;
using eng::Vec2;

constexpr Vec2 kWheelSize{820, 250};
// Width of one list item. With the spacing of 20 each step is 240, so the 820 wide wheel shows a
// little over three tiles.
constexpr float kTile = 220;

// A rectangle's outline of four bars, over the tile under the marker.
eng::GameObject* frame(eng::Transform* parent, const char* name, float y, Vec2 size, float width, eng::Color color) {
  auto* f = object(parent, name, at(kTop, {0, y}, size, kTop));
  const Vec2 bars[4][2] = {{{0, size.y / 2 - width / 2}, {size.x, width}},
                           {{0, -size.y / 2 + width / 2}, {size.x, width}},
                           {{-size.x / 2 + width / 2, 0}, {width, size.y}},
                           {{size.x / 2 - width / 2, 0}, {width, size.y}}};
  // The bars lie inside the given size. For a height of 270 and a width of 10 the top bar is
  // centred at 130 and ends at 135, exactly the frame's edge.
  for (int i = 0; i < 4; ++i) {
    auto* bar = object(&f->transform(), "Bar" + std::to_string(i), at(kCentre, bars[i][0], bars[i][1]));
    // A radius of half the width rounds the bar's ends. Without raycasts the frame lets drags
    // through to the wheel under it.
    panel(*bar, color, width / 2)->setRaycastTarget(false);
  }
  // The pointer at the top edge.
  auto* tip = object(&f->transform(), "Tip", at(kCentre, {0, size.y / 2 + 18}, {54, 54}));
  // The turned 54 square becomes a diamond reaching about 38 from its centre. As the centre is 18
  // above the frame's edge, its lower corner points some 20 into the frame.
  tip->transform().setLocalRotation(45);
  panel(*tip, color, 6)->setRaycastTarget(false);
  return f;
}

// The outer object is the bare slot that the list places; the visible face is 16 narrower, so
// neighbouring faces stand 36 apart: 20 of spacing and 8 from each slot.
eng::GameObject* tile(eng::Transform& parent) {
  auto* t = object(&parent, "Item", eng::ui::RectDef{.size = {kTile, 200}});
  auto* inner = object(&t->transform(), "Face", at(kCentre, {0, 0}, {kTile - 16, 196}));
  panel(*inner, palette::kCream, 36)->setRaycastTarget(false);
  label(&inner->transform(), "Text", eng::ui::RectDef::stretch(),
        {.text = "x1.1", .size = 76, .color = palette::kInk});
  return t;
}

eng::GameObject* chip(eng::Transform& parent) {
  auto* c = object(&parent, "Number", eng::ui::RectDef{.size = {180, 100}});
  panel(*c, palette::kPanelDeep, 40)->setRaycastTarget(false);
  auto* text = label(&c->transform(), "Text", eng::ui::RectDef::stretch(),
                     {.text = "x1.1", .size = 52, .color = palette::kGold});
  // Keeps the label on the component, so the chip's number can be changed without searching its
  // children.
  c->addComponent<LotteryNumber>()->NumberText = text;
  return c;
}

eng::GameObject* buildLottery(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIRdmLotteryDD>(e, parent, kFlowLayer);
  auto* p = dialog(&page->transform(), {.size = {900, 1340}, .title = "LUCKY MULTIPLIER", .titleSize = 68, .offsetY = 40});
  auto* pt = &p->transform();

  // The icon is placed from the panel's centre, the labels from its top. 670 is half of the 1340
  // height, so 380 means 290 below the top edge, nearly level with the amount, whose middle is at
  // 305. A new panel height needs a new 670.
  icon(pt, "Coin", Icon::Coin, {120, 120}, {-250, 670 - 290});
  label(pt, "TxtNumAd", at(kTop, {50, -230}, {560, 150}, kTop),
        {.text = "0.00", .size = 120, .color = palette::kGold, .outline = 6, .outlineColor = palette::kPanelDeep});
  label(pt, "TxtTip", at(kTop, {0, -370}, {780, 70}, kTop),
        {.text = "Stop the wheel to multiply your reward!", .size = 42, .color = palette::kCreamDeep});

  // The wheel: a masked strip that the list fills with tiles.
  auto* wheel = object(pt, "Wheel", at(kTop, {0, -510}, kWheelSize, kTop));
  panel(*wheel, palette::kPanelDeep, 40);
  // Clips the tiles to the wheel's own panel, which stays visible as their backdrop.
  wheel->addComponent<eng::ui::Mask>()->setShowMaskGraphic(true);
  wheel->addComponent<eng::ui::ScrollRect>();
  auto* list = wheel->addComponent<RolvoRdmLottery>();
  list->setParams({.direction = eng::ui::RecyclingList::Direction::Horizontal, .itemSize = kTile, .spacing = 20, .loop = true});
  // The list gets the builder function, not a finished tile, so it can make as many as it needs.
  list->Parameters.itemTemplate = tile;
  wheel->addComponent<eng::ui::ListSnapper>();
  // Starts 10 above the wheel and is 20 taller, so it sticks out by 10 at both edges. It is 244
  // wide, which leaves 2 between its bars and the 220 slot.
  frame(pt, "FrameNormal", -500, {kTile + 24, kWheelSize.y + 20}, 10, eng::Color::white());
  // Lies exactly over the normal frame with thicker bars, and starts hidden. The bars reach 4 into
  // the slot but still miss the face, which is inset by 8.
  frame(pt, "FrameSelected", -500, {kTile + 24, kWheelSize.y + 20}, 16, palette::kGold)->setActive(false);
  auto* entryObj = object(pt, "WheelEntry", at(kCentre, {0, 0}, {0, 0}));
  entryObj->addComponent<RolvoRdmLotteryEntry>();

  // The strip of multiplier chips, scaled down to the panel.
  auto* strip = object(pt, "LotNumbers", at(kTop, {0, -840}, {1400, 110}, kTop));
  // 1400 wide at 0.55 comes to 770, which fits the 900 wide panel; a chip of 180 shows as 99.
  strip->transform().setLocalScale({0.55f, 0.55f, 1});
  auto* content = object(&strip->transform(), "Content", at(kCentre, {0, 0}, {0, 0}));
  auto* draw = strip->addComponent<ScrollToDraw>();
  draw->contentTrans = content;
  // One chip exists from the start as a child of the content; the same builder is handed over for
  // making more.
  draw->NumberTemplate = chip(content->transform());
  draw->MakeNumber = chip;

  object(pt, "StateAd", at(kCentre, {0, 0}, {0, 0}));
  object(pt, "quan", at(kCentre, {0, 0}, {0, 0}));

  wideButton(pt, "BtnCollect", -960, palette::kGreen, Icon::Film, "COLLECT", {660, 160});
  // Takes the same place and size as BtnCollect, so the two cover each other whenever both are
  // active.
  wideButton(pt, "BtnFreeCollect", -960, palette::kGreen, Icon::Coin, "COLLECT", {660, 160});
  quietButton(pt, "BtnNoThanks", -1160, "NO, THANKS");
  return page;
}

}  // namespace

// Ties the builder to a prefab path; code that opens the popup has to use this exact string.
void registerMultiplierTemplates(fw::AssetLoader& loader) {
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIRdmLotteryDD.prefab", buildLottery);
}

}  // namespace game
