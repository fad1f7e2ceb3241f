// Templates of the lottery screens: the deep-blue panels, cream ink and strong action colours of
// the game's other screens.
#include "game/lottery/screens/lottery_templates.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/mask.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/shell/ui/ui_build.hpp"
#include "game/lottery/drum/drum_template.hpp"
#include "game/lottery/screens/marquee.hpp"
#include "game/lottery/screens/ui_explanation.hpp"
#include "game/lottery/screens/ui_get_rewards.hpp"
#include "game/lottery/screens/ui_past_draw.hpp"
#include "game/lottery/screens/ui_pick_numbers.hpp"
#include "game/lottery/screens/ui_rdm_lotto.hpp"
#include "game/lottery/widgets/lotto_widgets_template.hpp"
#include "game/shell/ui/guide_overlay.hpp"
#include "game/shell/ui/panel_layers.hpp"
#include "game/shell/ui/x_prog.hpp"

namespace game {
namespace {

using namespace ui_build;
using eng::Vec2;

// Bottom centre of the parent. Offsets from it go up with a positive y, while those from kTop go
// down with a negative one.
constexpr Vec2 kBottom{0.5f, 0};

// Both callers add it before anything else, so the rest of the page follows it in child order.
eng::GameObject* background(eng::Transform* page) {
  auto* bg = object(page, "Background", eng::ui::RectDef::stretch());
  bg->addComponent<eng::ui::Image>()->setColor(eng::Color::rgba8(0x33, 0x4A, 0x7A));
  return bg;
}

// The word is a stretched child named Text, so it fills the button whatever size def gives it. The
// outline is black at a quarter opacity, which darkens the button colour instead of covering it.
// The button is returned so that a caller can hang more on it, as BtnBet does with its Free label
// and film icon.
eng::GameObject* wordButton(eng::Transform* parent, const char* name, const eng::ui::RectDef& def, eng::Color color,
                            const char* word, float size = 46) {
  auto* b = button(parent, name, def, color, 40);
  label(&b->transform(), "Text", eng::ui::RectDef::stretch(),
        {.text = word, .size = size, .color = eng::Color::white(), .outline = 3, .outlineColor = eng::Color{0, 0, 0, 0.25f}});
  return b;
}

// The arrow is a "<" in a stretched label. No click handler is set here; the screen attaches one
// after finding the button by name, as UIExplanation does with BtnReturn.
eng::GameObject* backButton(eng::Transform* parent, const char* name, const eng::ui::RectDef& def) {
  auto* b = roundButton(parent, name, def, palette::kPurple);
  label(&b->transform(), "Text", eng::ui::RectDef::stretch(), {.text = "<", .size = 70, .color = eng::Color::white()});
  return b;
}

// A balance pill; the screen shows its currency's coin in the icon.
void balance(eng::Transform* parent, const char* name, float x, const char* caption) {
  // x counts from the top centre of the page. Inside the 330-unit pill the 84-unit icon centred at
  // -118 spans -160 to -76, which leaves 5 units to the left edge; both texts are shifted 30 to
  // the right to make room for it.
  auto* pill = object(parent, name, at(kTop, {x, -70}, {330, 96}));
  // Shapes that are only for show give up their raycast target, so that they do not catch presses.
  panel(*pill, palette::kHudPill, 48)->setRaycastTarget(false);
  icon(&pill->transform(), "icon", Icon::Coin, {84, 84}, {-118, 0}, eng::Color::white());
  label(&pill->transform(), "caption", at(kCentre, {30, 26}, {220, 34}), {.text = caption, .size = 26, .color = palette::kCreamDeep});
  label(&pill->transform(), "title", at(kCentre, {30, -12}, {230, 56}), {.text = "$0.00", .size = 44, .color = eng::Color::white()});
  pill->addComponent<XLabel>();
}

// The heading is named Caption to leave the name Title free: buildUIGetRewards adds a label of its
// own called Title, and UIGetRewards finds it as Panel/Title. The call needs the ui_build
// qualifier because this function hides the shared one of the same name.
eng::GameObject* dialog(eng::Transform* page, Vec2 size, const char* title) {
  return ui_build::dialog(page, {.size = size, .title = title, .titleSize = 64, .headHeight = 130, .titleName = "Caption"});
}

}  // namespace

// The blocks are anchored to the top, centre or bottom of the page, so on a taller page the top
// and bottom ones stay at their edges and the extra space opens up around the centre.
eng::GameObject* buildUIRdmLotto(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIRdmLotto>(e, parent, kFlowLayer);
  auto* pt = &page->transform();
  background(pt);
  auto* top = object(pt, "Top", eng::ui::RectDef::stretch());
  backButton(&top->transform(), "BtnReturn", at({0, 1}, {90, -70}, {110, 110}));
  balance(&top->transform(), "PayPal", -60, "PayPal");
  balance(&top->transform(), "Amazon", 300, "Amazon");

  auto* marquee = object(pt, "Marquee", at(kTop, {0, -170}, {1000, 64}));
  panel(*marquee, palette::kHudPill, 32)->setRaycastTarget(false);
  // Anchor and pivot both sit at the left middle, so the label's x is that of its left edge, and 0
  // is flush with the strip's left end. At 1400 units it is wider than the 1000-unit strip.
  auto* mt = label(&marquee->transform(), "Text", at({0, 0.5f}, {0, 0}, {1400, 60}, {0, 0.5f}),
                   {.text = "", .size = 34, .color = eng::Color::white(), .align = eng::TextAlign::Left});
  // Marquee::kFormat colours the ID and the prize with color tags, which need rich text to take
  // effect.
  mt->setRichText(true);
  marquee->addComponent<Marquee>();

  label(pt, "DailyTitle", at(kTop, {0, -250}, {900, 90}),
        {.text = "DAILY LOTTO", .size = 76, .color = palette::kGold, .outline = 5, .outlineColor = palette::kPanelDeep});
  // Takes the same rectangle as DailyTitle, so the two would overlap if shown together; the page
  // starts with the title visible and this label inactive.
  auto* drawing = label(pt, "Drawing", at(kTop, {0, -250}, {900, 90}),
                        {.text = "LOTTERY DRAWING...", .size = 64, .color = eng::Color::white(), .outline = 4, .outlineColor = palette::kPanelDeep});
  drawing->gameObject().setActive(false);
  // The box and the Countdown label are siblings with the same rectangle, so moving one means
  // moving the other.
  auto* cd = object(pt, "CountdownBox", at(kTop, {0, -345}, {520, 84}));
  panel(*cd, palette::kPanelDeep, 42)->setRaycastTarget(false);
  label(pt, "Countdown", at(kTop, {0, -345}, {520, 84}), {.text = "00:00:00", .size = 56, .color = eng::Color::white()});

  auto* drumHolder = object(pt, "Drum", at(kCentre, {0, 170}, {900, 1100}));
  auto* drum = buildDrum(e, &drumHolder->transform());
  // Only the drum is scaled, to 82 percent in x and y; its holder keeps the full 900 by 1100.
  drum->transform().setLocalScale({0.82f, 0.82f, 1});

  // The result row: its first and last children frame the six slots.
  auto* row = object(pt, "ResultRow", at(kCentre, {0, -330}, {960, 130}));
  panel(*row, palette::kPanelDeep, 60)->setRaycastTarget(false);
  object(&row->transform(), "CapLeft", at({0, 0.5f}, {20, 0}, {10, 10}));
  for (int i = 0; i < 6; ++i) {
    // The first five slots stand 140 units apart, from 110 to 670; the sixth gets 20 more and
    // lands at 830 instead of 810, which sets it apart from the others. The names count from 1, so
    // i = 0 makes Slot1.
    auto* slot = object(&row->transform(), "Slot" + std::to_string(i + 1), at({0, 0.5f}, {110 + i * 140.0f + (i == 5 ? 20 : 0), 0}, {108, 108}));
    disc(*slot, eng::Color::white())->setRaycastTarget(false);
    label(&slot->transform(), "Text", eng::ui::RectDef::stretch(), {.text = "", .size = 50, .color = eng::Color::black()});
  }
  // Has to be added after the slots: CapLeft is child 0, the slots are children 1 to 6 and this is
  // child 7.
  object(&row->transform(), "CapRight", at({1, 0.5f}, {-20, 0}, {10, 10}));

  // The whole panel is one button. Unlike the result row it keeps its raycast target, and its own
  // image serves as the button's target graphic.
  auto* yours = object(pt, "YourNumbers", at(kBottom, {0, 470}, {1000, 210}));
  auto* yimg = panel(*yours, palette::kPanel, 50, 12);
  yours->addComponent<eng::ui::Button>()->setTargetGraphic(yimg);
  label(&yours->transform(), "Caption", at(kTop, {0, -4}, {600, 40}, kTop), {.text = "YOUR NUMBERS", .size = 30, .color = palette::kCreamDeep});
  buildYourGroup(&yours->transform(), "Group", at(kCentre, {0, -16}, {920, 140}));

  auto* buttons = object(pt, "Buttons", at(kBottom, {0, 250}, {1040, 170}));
  auto* bt = &buttons->transform();
  // The four buttons use different anchors of the 1040-unit bar: PAST the left, BET and RAISE the
  // centre, RULES the right. Counted from the left edge they cover 10 to 230, 260 to 520, 540 to
  // 800 and 810 to 1030, so there is little room to widen one without touching its neighbour.
  wordButton(bt, "BtnPastDraw", at({0, 0.5f}, {120, 0}, {220, 150}), palette::kBlue, "PAST", 40);
  auto* bet = wordButton(bt, "BtnBet", at(kCentre, {-130, 0}, {260, 150}), palette::kGreen, "BET", 56);
  auto* free = label(&bet->transform(), "Free", at(kTop, {0, 24}, {160, 50}),
                     {.text = "FREE", .size = 34, .color = palette::kGold, .outline = 3, .outlineColor = palette::kPanelDeep});
  // wordButton has already added the Text child, so Free is moved to index 0 to come before it in
  // child order.
  free->transform().setSiblingIndex(0);
  icon(&bet->transform(), "AdIcon", Icon::Film, {60, 60}, {100, 50});
  wordButton(bt, "BtnRaise", at(kCentre, {150, 0}, {260, 150}), palette::kOrange, "RAISE", 52);
  wordButton(bt, "BtnRules", at({1, 0.5f}, {-120, 0}, {220, 150}), palette::kPurple, "RULES", 40);

  // The pop-up list slides up from the bottom edge; its origin is the screen's bottom centre.
  auto* popupRoot = object(pt, "PopupRoot", at(kBottom, {0, 0}, {0, 0}));
  // The root has no size, so its centre is the same point as its origin. The bottom pivot makes
  // the panel's y the height of its lower edge above the screen's bottom, and kPopupHidden is the
  // height it starts at.
  auto* popup = object(&popupRoot->transform(), "GroupPanel", at(kCentre, {0, UIRdmLotto::kPopupHidden}, {1040, 900}, {0.5f, 0}));
  panel(*popup, palette::kPanel, 56, 14);
  // BtnUp and BtnDown have the same place and size, and both are active when the page is built.
  auto* up = roundButton(&popup->transform(), "BtnUp", at(kTop, {0, -42}, {84, 84}), palette::kGold);
  label(&up->transform(), "Text", eng::ui::RectDef::stretch(), {.text = "^", .size = 60, .color = palette::kInk});
  auto* down = roundButton(&popup->transform(), "BtnDown", at(kTop, {0, -42}, {84, 84}), palette::kGold);
  label(&down->transform(), "Text", eng::ui::RectDef::stretch(), {.text = "v", .size = 56, .color = palette::kInk});
  label(&popup->transform(), "Caption", at(kTop, {-300, -42}, {360, 60}), {.text = "MY GROUPS", .size = 36, .color = palette::kCreamDeep});
  auto* rows = object(&popup->transform(), "Rows", at(kTop, {0, -100}, {960, 780}, kTop));
  // Six rows, as many as the groups a player may hold according to the rules text. Each is 118
  // high on a pitch of 130, which leaves 12 between them; the last one starts at -650 and ends at
  // -768, inside the 780-unit box.
  for (int i = 0; i < 6; ++i)
    buildLottoGroup(&rows->transform(), ("Row" + std::to_string(i)).c_str(), at(kTop, {0, -i * 130.0f}, {960, 118}, kTop));
  guideOverlay(pt);
  return page;
}

eng::GameObject* buildUIPickNumbers(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIPickNumbers>(e, parent, kFlowLayer);
  auto* pt = &page->transform();
  background(pt);
  backButton(pt, "BtnClose", at({0, 1}, {90, -70}, {110, 110}));
  wordButton(pt, "BtnInfo", at({1, 1}, {-110, -70}, {170, 100}), palette::kPurple, "RULES", 34);
  wordButton(pt, "BtnPastDraw", at({1, 1}, {-300, -70}, {170, 100}), palette::kBlue, "PAST", 34);
  label(pt, "Title", at(kTop, {-40, -190}, {800, 90}),
        {.text = "PICK YOUR NUMBERS", .size = 64, .color = palette::kGold, .outline = 4, .outlineColor = palette::kPanelDeep});
  label(pt, "DateText", at(kTop, {0, -262}, {600, 50}), {.text = "", .size = 34, .color = palette::kCreamDeep});
  label(pt, "PickText", at(kTop, {0, -330}, {800, 70}), {.text = "Pick 5 Numbers", .size = 50, .color = eng::Color::white()});
  // Two grids side by side; the centre slides by a screen width between them.
  auto* view = object(pt, "View", at(kCentre, {0, 80}, {1080, 1040}));
  // Both grids are children of this object, so moving it moves them together. At x = 0 Normal is
  // in view; at x = -1080 Lucky, which sits 1080 to the right, takes its place.
  auto* centre = object(pt, "Centre", at(kCentre, {0, 80}, {1080, 1040}));
  (void)view;
  auto* normal = object(&centre->transform(), "Normal", at(kCentre, {}, {1000, 1040}));
  panel(*normal, palette::kPanel, 50, 12)->setRaycastTarget(false);
  // One ball for each number from 0 to 59, named by it, eight to a row. Number 59 gets column 3
  // and row 7, thus x = -420 + 360 = -60 and y = -70 - 854 = -924; the last row holds just four
  // balls.
  for (int i = 0; i < 60; ++i) {
    const int col = i % 8, rowI = i / 8;
    buildLottoBall(&normal->transform(), std::to_string(i).c_str(), at(kTop, {-420 + col * 120.0f, -70 - rowI * 122.0f}, {106, 106}), true);
  }
  auto* lucky = object(&centre->transform(), "Lucky", at(kCentre, {1080, 0}, {1000, 1040}));
  panel(*lucky, palette::kPanel, 50, 12)->setRaycastTarget(false);
  // Lucky numbers 0 to 29, six to a row. The start of -375 is half of the five 150-unit steps
  // between columns, which centres the grid; changing the step or the column count calls for a new
  // start.
  for (int i = 0; i < 30; ++i) {
    const int col = i % 6, rowI = i / 6;
    buildLottoBall(&lucky->transform(), std::to_string(i).c_str(), at(kTop, {-375 + col * 150.0f, -100 - rowI * 170.0f}, {130, 130}), true);
  }
  // Just a backdrop: YourGroup is added to the page, not to this frame, at the same point, so the
  // two have to be moved together.
  auto* yg = object(pt, "YourGroupFrame", at(kBottom, {0, 380}, {1000, 190}));
  panel(*yg, palette::kPanelDeep, 50)->setRaycastTarget(false);
  buildYourGroup(pt, "YourGroup", at(kBottom, {0, 380}, {920, 150}));
  auto* quick = button(pt, "BtnQuick", at(kBottom, {0, 180}, {620, 150}), palette::kGreen, 48);
  label(&quick->transform(), "Text", eng::ui::RectDef::stretch(),
        {.text = "Quick Pick", .size = 60, .color = eng::Color::white(), .outline = 3, .outlineColor = eng::Color{0, 0, 0, 0.25f}});
  guideOverlay(pt);
  return page;
}

eng::GameObject* buildUIGetRewards(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIGetRewards>(e, parent, kFlowLayer);
  auto* p = dialog(&page->transform(), {1000, 1500}, "DRAW RESULT");
  auto* pt = &p->transform();
  // Title and Description stay empty until UIGetRewards::awake writes the outcome into them.
  label(pt, "Title", at(kTop, {0, -190}, {900, 80}), {.text = "", .size = 64, .color = eng::Color::white(), .outline = 4, .outlineColor = palette::kPanelDeep});
  label(pt, "Description", at(kTop, {0, -265}, {900, 60}), {.text = "", .size = 40, .color = palette::kCreamDeep});
  auto* frame = object(pt, "RewardFrame", at(kTop, {0, -380}, {600, 130}));
  panel(*frame, palette::kPanelDeep, 60)->setRaycastTarget(false);
  icon(&frame->transform(), "Coin", Icon::Coin, {90, 90}, {-200, 0}, palette::kGold);
  label(&frame->transform(), "Prize", at(kCentre, {40, 0}, {440, 120}), {.text = "$0.00", .size = 76, .color = palette::kGold, .outline = 3, .outlineColor = palette::kPanelDeep});
  auto* list = object(pt, "List", at(kTop, {0, -470}, {940, 800}, kTop));
  // UIGetRewards builds one row per group in here. Rows start at -10 and are 130 apart, so a
  // sixth, 116 high, ends at -10 - 650 - 116 = -776, within the list's 800 units.
  object(&list->transform(), "Content", eng::ui::RectDef::stretch());
  auto* success = object(pt, "Success", at(kBottom, {0, 60}, {900, 10}));
  // UIGetRewards::awake shows this holder, and with it the note, only when there is no group to
  // list.
  auto* failed = object(pt, "Failed", at(kBottom, {0, 60}, {900, 10}));
  label(&failed->transform(), "Note", at(kCentre, {0, 200}, {900, 60}), {.text = "No number group took part.", .size = 36, .color = palette::kCreamDeep});
  (void)success;
  wordButton(pt, "BtnClaim", at(kBottom, {-200, 110}, {360, 140}), palette::kGreen, "CLAIM", 56);
  wordButton(pt, "BtnOK", at(kBottom, {200, 110}, {360, 140}), palette::kBlue, "OK", 56);
  return page;
}

eng::GameObject* buildUIPastDraw(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIPastDraw>(e, parent, kFlowLayer);
  auto* p = dialog(&page->transform(), {1000, 1780}, "PAST DRAWS");
  auto* pt = &p->transform();
  backButton(pt, "BtnReturn", at({0, 1}, {80, -88}, {100, 100}));
  // Ten past draw rows of 150 units take 1500 of the 1580 units here.
  auto* list = object(pt, "List", at(kTop, {0, -180}, {940, 1580}, kTop));
  object(&list->transform(), "Content", eng::ui::RectDef::stretch());
  return page;
}

// The child names are a contract with UIExplanation::awake, which looks up Viewport/Content, Swipe
// and Dots by path and skips what it does not find. A renamed child therefore raises no error
// there; the swipe or the dots just stop working.
eng::GameObject* buildUIExplanation(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIExplanation>(e, parent, kFlowLayer);
  auto* p = dialog(&page->transform(), {960, 1500}, "RULES");
  auto* pt = &p->transform();
  backButton(pt, "BtnReturn", at({0, 1}, {80, -88}, {100, 100}));
  // The number of pages is fixed in several places: this array, the page loop, the dot loop, and
  // the limits in UIExplanation::Move. A fourth page needs a change in all of them.
  const char* texts[3] = {
      "Every day the lottery is drawn three times: at 06:00, 14:00 and 22:00.\n\nPick 5 numbers from 0-59 and 1 lucky "
      "number from 0-29. Your first group is free.",
      "Numbers count where they stand: the first drawn number against your first number, and so on. The lucky number "
      "counts on its own.\n\nRAISE a group to multiply its prize.",
      "You may hold up to 6 groups. They take part in every draw until you claim a result.\n\nPast draws lists the last "
      "ten results."};
  // The pages slide behind a window one page wide, so that only the card shows them.
  auto* viewport = object(pt, "Viewport", at(kCentre, {0, -20}, {UIExplanation::kPageWidth, 1200}));
  viewport->addComponent<eng::ui::Mask>()->setShowMaskGraphic(false);
  auto* content = object(&viewport->transform(), "Content", at(kCentre, {}, {UIExplanation::kPageWidth, 1200}));
  for (int i = 0; i < 3; ++i) {
    // Pages sit at 0, 896.4 and 1792.8. The spacing must stay kPageWidth, since Move shifts the
    // content by exactly that much; the 860-unit cards leave 36.4 between neighbours.
    auto* pg = object(&content->transform(), "Page" + std::to_string(i), at(kCentre, {i * UIExplanation::kPageWidth, 0}, {860, 1160}));
    panel(*pg, palette::kPanelDeep, 40)->setRaycastTarget(false);
    auto* l = label(&pg->transform(), "Text", at(kCentre, {}, {780, 1080}), {.text = texts[i], .size = 44, .color = eng::Color::white()});
    l->setWrap(true);
    pg->addComponent<ItemPageInfo>();
  }
  auto* swipe = object(pt, "Swipe", at(kCentre, {0, -20}, {900, 1200}));
  // Fully transparent: the image is there to receive the drags, which the page cards let through.
  // UIExplanation::awake hooks its drag handlers to the EventTrigger added next.
  swipe->addComponent<eng::ui::Image>()->setColor({1, 1, 1, 0});
  swipe->addComponent<eng::ui::EventTrigger>();
  auto* dots = object(pt, "Dots", at(kBottom, {0, 60}, {200, 40}));
  for (int i = 0; i < 3; ++i) {
    auto* dot = object(&dots->transform(), "Dot" + std::to_string(i), at(kCentre, {-60 + i * 60.0f, 0}, {30, 30}));
    disc(*dot, palette::kInkSoft)->setRaycastTarget(false);
    // Must be the dot's first child, because ShowPageDot switches child 0 on for the current page
    // and off for the others.
    auto* mark = object(&dot->transform(), "Mark", eng::ui::RectDef::stretch());
    disc(*mark, palette::kGold)->setRaycastTarget(false);
  }
  return page;
}

eng::GameObject* buildUIRdmLottoTutorial(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIRdmLottoTutorial>(e, parent, kFlowLayer);
  auto* p = dialog(&page->transform(), {960, 1400}, "HOW TO PLAY");
  auto* pt = &p->transform();
  auto* pages = object(pt, "Pages", at(kCentre, {}, {860, 1000}));
  // Six pages match the 0 to 5 range of the tutorial's page index. They start inactive, and a
  // "Tutorial" message carrying an index activates the page at that index.
  for (int i = 0; i < 6; ++i) {
    auto* pg = object(&pages->transform(), "Page" + std::to_string(i), eng::ui::RectDef::stretch());
    label(&pg->transform(), "Text", eng::ui::RectDef::stretch(), {.text = "Step " + std::to_string(i + 1), .size = 60, .color = eng::Color::white()});
    pg->setActive(false);
  }
  wordButton(pt, "BtnLeft", at(kBottom, {-200, 90}, {240, 120}), palette::kBlue, "<", 60);
  wordButton(pt, "BtnRight", at(kBottom, {200, 90}, {240, 120}), palette::kBlue, ">", 60);
  return page;
}

// Ties each prefab path to its builder. Nothing is built here, and a path has to match the
// requested one to the letter.
void registerLotteryTemplates(fw::AssetLoader& loader) {
  loader.registerTemplate("Assets/Asset/Prefabs/UI/Lotto/UIRdmLotto.prefab", buildUIRdmLotto);
  loader.registerTemplate("Assets/Asset/Prefabs/UI/Lotto/UIPickNumbers.prefab", buildUIPickNumbers);
  loader.registerTemplate("Assets/Asset/Prefabs/UI/Lotto/UIGetRewards.prefab", buildUIGetRewards);
  loader.registerTemplate("Assets/Asset/Prefabs/UI/Lotto/UIPastDraw.prefab", buildUIPastDraw);
  loader.registerTemplate("Assets/Asset/Prefabs/UI/Lotto/UIExplanation.prefab", buildUIExplanation);
  loader.registerTemplate("Assets/Asset/Prefabs/UI/Lotto/UIRdmLottoTutorial.prefab", buildUIRdmLottoTutorial);
}

}  // namespace game
