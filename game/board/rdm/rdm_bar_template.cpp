// The reward bar's part of the game screen: the two balance pills under the level bar, the spin,
// daily, task and lottery buttons down the left edge, the timed money gift on the right, the fly
// gift's flight area over the whole page and the PayPal guide above everything.
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/board/rdm/rdm_bar_template.hpp"
#include "game/board/rdm/ui_game_main_rdm_btns.hpp"
#include "game/board/sprite/ball_faces.hpp"
#include "game/economy/gift/fly_gift_comp.hpp"
#include "game/economy/gift/time_gift.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/sprite/currency_face.hpp"
#include "game/shell/ui/guide_mask.hpp"
#include "game/shell/ui/ui_build.hpp"
#include "game/shell/ui/x_prog.hpp"

namespace game {

namespace {

using namespace ui_build;
using eng::Vec2;

constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};

void face(eng::Transform* parent, const char* name, const char* sprite, Vec2 size, Vec2 pos) {
  auto* f = object(parent, name, at({0, 0.5f}, pos, size));
  auto* img = f->addComponent<eng::ui::Image>();
  img->setSprite(BallFaces::Atlas()->getSprite(sprite));
  img->setRaycastTarget(false);
}

// A balance pill: the currency's ball face and the amount; an XLabel over a button.
void cashLabel(eng::Transform* parent, const char* name, const char* sprite, Vec2 anchor, Vec2 pos) {
  auto* b = button(parent, name, at(anchor, pos, {360, 104}, anchor), palette::kHudPill, 48);
  face(&b->transform(), "icon", sprite, {92, 92}, {58, 0});
  label(&b->transform(), "title", at({0.5f, 0.5f}, {44, 0}, {240, 90}),
        {.text = "$0.00", .size = 50, .color = eng::Color::white(), .outline = 3, .outlineColor = palette::kPanelDeep});
  // The guide frames the PayPal pill through this.
  object(&b->transform(), "GudieTarget", eng::ui::RectDef::stretch());
  b->addComponent<XLabel>();
}

// A round entry button with its red point as its first child, an icon and a word.
void entryButton(eng::Transform* parent, const char* name, Icon which, eng::Color color, float y, const char* word,
                 const char* iconName = "icon") {
  auto* b = roundButton(parent, name, at(kTopLeft, {34, y}, {128, 128}, kTopLeft), color);
  auto* point = object(&b->transform(), "point", at({1, 1}, {-6, -6}, {40, 40}));
  disc(*point, palette::kRed)->setRaycastTarget(false);
  point->setActive(false);
  icon(&b->transform(), iconName, which, {84, 84}, {0, 10});
  label(&b->transform(), "word", at({0.5f, 0}, {0, 6}, {150, 40}, {0.5f, 0}),
        {.text = word, .size = 30, .color = eng::Color::white(), .outline = 3, .outlineColor = palette::kPanelDeep});
}

}  // namespace

void buildRdmBar(eng::Transform* page) {
  auto* bar = object(page, "RdmBtns", eng::ui::RectDef::stretch());
  auto* bt = &bar->transform();
  cashLabel(bt, "BtnPP", CurrencyFace("PayPal"), kTopLeft, {36, -362});
  cashLabel(bt, "BtnDa", CurrencyFace("Amazon"), kTopRight, {-36, -362});

  entryButton(bt, "BtnSpin", Icon::Star, palette::kPink, -500, "SPIN", "go_Spinicon1");
  entryButton(bt, "BtnDaily", Icon::Crown, palette::kOrange, -660, "DAILY");
  entryButton(bt, "BtnTask", Icon::Coin, palette::kBlue, -820, "TASKS");
  entryButton(bt, "BtnLotto", Icon::Spark, palette::kPurple, -980, "LOTTO");

  // The timed money gift.
  auto* tg = object(bt, "TimeGift", at(kTopRight, {-34, -500}, {150, 200}, kTopRight));
  auto* giftBtn = roundButton(&tg->transform(), "go_TimeGift", at({0.5f, 1}, {0, 0}, {140, 140}, {0.5f, 1}), palette::kGold);
  icon(&giftBtn->transform(), "icon", Icon::Gift, {96, 96});
  auto* count = label(&tg->transform(), "go_CountDown", at({0.5f, 0}, {0, 0}, {200, 52}, {0.5f, 0}),
                      {.text = "", .size = 38, .color = eng::Color::white(), .outline = 3, .outlineColor = palette::kPanelDeep});
  auto* timeGift = tg->addComponent<TimeGift>();
  timeGift->go_CountDown = count;
  timeGift->go_TimeGift = giftBtn;
  // Shown with the cash buttons once the redeem client is open; it counts from then on.
  tg->setActive(false);

  // The fly gift sweeps over the board.
  auto* fly = object(bt, "FlyGift", eng::ui::RectDef::stretch());
  auto* flyBtn = roundButton(&fly->transform(), "go_BtnFlyGift", at({0.5f, 0.5f}, {}, {150, 150}), palette::kGreen);
  icon(&flyBtn->transform(), "icon", Icon::Gift, {104, 104});
  auto* flyGift = fly->addComponent<FlyGiftComp>();
  flyGift->RectPanel = &eng::ui::rectOf(*fly);
  flyGift->go_BtnFlyGift = flyBtn;

  // The first-time PayPal guide: the mask, its hand, and the press through the hole.
  auto* maskObj = object(bt, "GuideMask", eng::ui::RectDef::stretch());
  object(&maskObj->transform(), "TargetArea", {});
  auto* hand = object(&maskObj->transform(), "HandFit", at({0.5f, 0.5f}, {}, {120, 120}, {0, 0}));
  auto* handImg = hand->addComponent<eng::ui::Image>();
  handImg->setSprite(iconSprite(Icon::Play));
  handImg->setColor(palette::kGold);
  handImg->setRaycastTarget(false);
  auto* through = object(bt, "GuideButton", at(kTopLeft, {36, -362}, {360, 104}, kTopLeft));
  through->addComponent<eng::ui::Image>()->setColor({1, 1, 1, 0});
  auto* throughBtn = through->addComponent<eng::ui::Button>();
  auto* mask = maskObj->addComponent<GuideMask>();
  mask->setColor({0, 0, 0, 0.6f});
  mask->TargetButton = throughBtn;
  mask->GuideHand = handImg;

  bar->addComponent<UIGameMainRdmBtns>();
}

}  // namespace game
