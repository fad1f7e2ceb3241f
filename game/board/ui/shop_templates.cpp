// Templates of the cash shops, their rows, the cash-out, account and waiting screens and the
// ticket tip, drawn like the collect popups: a dimmed board behind a deep panel with a title, big
// rounded buttons with an icon and a word each, the currency's ball face and gold amounts.
#include "engine/core/engine.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/board/sprite/ball_faces.hpp"
#include "game/board/ui/screen_templates.hpp"
#include "game/shell/ui/quiet_button.hpp"
#include "game/shell/sprite/currency_face.hpp"
#include "game/shell/ui/ui_build.hpp"
#include "game/economy/cashout/ui_rdm_account.hpp"
#include "game/economy/cashout/ui_rdm_cashout.hpp"
#include "game/economy/cashout/ui_rdm_coupon_tip.hpp"
#include "game/economy/cashout/ui_rdm_wallet_pre.hpp"
#include "game/economy/redeem/redeem_item_state.hpp"
#include "game/economy/shop/base_item_shop.hpp"
#include "game/economy/shop/ui_rdm_shop.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/ui/x_prog.hpp"

namespace game {

namespace {

using namespace ui_build;
using eng::Vec2;

// The first two colours repeat those in rdm_templates.cpp and have to be changed together with
// them.
constexpr eng::Color kPayPalBlue = eng::Color::rgba8(0x4F, 0xA3, 0xFF);
constexpr eng::Color kAmazonOrange = eng::Color::rgba8(0xFF, 0xA7, 0x2E);
constexpr eng::Color kRow = eng::Color::rgba8(0x3B, 0x36, 0x7A);

// Holds what differs between the PayPal and Amazon versions of a screen, so that each builder is
// written once. The pointers are not owned, so the texts must outlive each Look.
struct Look {
  const char* sprite;  // the currency's ball face
  eng::Color color;
  const char* service;  // "PAYPAL", "AMAZON"
};
// Both looks are compile-time constants, so CurrencyFace has to remain usable in a constant
// expression.
constexpr Look kPP{CurrencyFace("PayPal"), kPayPalBlue, "PAYPAL"};
constexpr Look kAM{CurrencyFace("Amazon"), kAmazonOrange, "AMAZON"};

// The title is kept clear of the round buttons at the head's ends.
eng::GameObject* dialog(eng::Transform* page, Vec2 size, const std::string& title, eng::Color titleColor) {
  // The title width follows the panel: the shop's 1000 leaves 670 for the title, and the ticket
  // tip's 860 leaves 530. A longer title has to fit that width.
  return ui_build::dialog(page, {.size = size, .title = title, .titleColor = titleColor, .titleSize = 68, .offsetY = 20,
                                 .titleWidth = size.x - 330});
}

// The shops' wide buttons: a smaller icon and word, the word named "title" as the rows' texts are.
eng::GameObject* shopButton(eng::Transform* parent, const char* name, float y, eng::Color color, Icon which,
                            const char* word, Vec2 size = {640, 150}) {
  // The qualified name calls the shared builder, and the last argument overrides its icon and word
  // sizes, so changes here reach the shop buttons without touching the collect popups.
  return ui_build::wideButton(parent, name, y, color, which, word, size, {.iconSize = 90, .iconInset = 86, .wordSize = 56, .wordName = "title"});
}

// A round close button at the panel's upper right corner.
void closeButton(eng::Transform* panelT, const char* name, Vec2 panelSize) {
  // Anchored to the corner, so the button keeps its distance from the right and top edges whatever
  // the panel's size.
  auto* b = roundButton(panelT, name, at({1, 1}, {-70, -100}, {110, 110}), palette::kRed);
  label(&b->transform(), "X", eng::ui::RectDef::stretch(), {.text = "\xE2\x9C\x95", .size = 58, .color = eng::Color::white()});
  (void)panelSize;
}

// Draws the ball without the glow of the collect popups. The position is that of the icon's top
// centre, measured from the parent's top centre, so the rows pass a negative x to place it on the
// left.
void face(eng::Transform* parent, const char* sprite, Vec2 position, float size) {
  auto* f = object(parent, "Icon", at(kTop, position, {size, size}, kTop));
  auto* img = f->addComponent<eng::ui::Image>();
  img->setSprite(BallFaces::Atlas()->getSprite(sprite));
  img->setRaycastTarget(false);
}

// Makes two objects with the same rectangle: a dark track named with the suffix "Back", then the
// coloured bar over it. Only the bar's image is returned, since its fill amount is what changes
// later.
eng::ui::Image* bar(eng::Transform* parent, const char* name, const eng::ui::RectDef& def, eng::Color color, float fill) {
  auto* back = object(parent, std::string(name) + "Back", def);
  panel(*back, palette::kPanelDeep, def.size.y / 2)->setRaycastTarget(false);
  auto* f = object(parent, name, def);
  auto* img = f->addComponent<eng::ui::Image>();
  // The corner radius is half the height, which gives round ends: a bar 40 high gets a radius of
  // 20.
  img->setSprite(roundedSquare(static_cast<int>(def.size.x), def.size.y / 2, 0));
  // A filled image is cut off at the fill amount instead of being squeezed, so the rounded left
  // end keeps its shape at low values. The amount runs from 0 to 1.
  img->setType(eng::ui::Image::Type::Filled);
  img->setFillMethod(eng::ui::Image::FillMethod::Horizontal);
  img->setFillAmount(fill);
  img->setColor(color);
  img->setRaycastTarget(false);
  return img;
}

// Puts the common label options into positional arguments. Text is centred on one line unless the
// caller asks otherwise.
eng::ui::Label* text(eng::Transform* parent, const char* name, const eng::ui::RectDef& def, const std::string& t,
                     float size, eng::Color color, bool wrap = false, eng::TextAlign align = eng::TextAlign::Center) {
  return label(parent, name, def, {.text = t, .size = size, .color = color, .align = align, .wrap = wrap});
}

// Cash amounts share this outlined style and begin as "$0.00" until a real amount is set. The
// label is returned so that rows can change its alignment to the left.
eng::ui::Label* gold(eng::Transform* parent, const char* name, const eng::ui::RectDef& def, float size) {
  return label(parent, name, def,
               {.text = "$0.00", .size = size, .color = palette::kGold, .outline = 5, .outlineColor = palette::kPanelDeep});
}

// ---------------------------------------------------------------- shop rows

constexpr float kRowWidth = 920;

// The views of a row all start at its top and lie over one another, so just one should be active.
// Heights differ: a 330 view reaches 110 below a 220 row, more than the list's spacing of 20, so
// the row's height has to follow the view being shown.
eng::GameObject* stateView(eng::Transform* row, const char* name, float height) {
  auto* v = object(row, name, at(kTop, {0, 0}, {kRowWidth, height}, kTop));
  panel(*v, kRow, 40)->setRaycastTarget(false);
  return v;
}

// The button is anchored to the view's right edge, so only the height varies between callers.
XScaleButton* adButton(eng::Transform* parent, float y) {
  auto* b = button(parent, "ADButton", at({1, 1}, {-150, y}, {240, 110}, kCentre), palette::kGreen, 40);
  icon(&b->transform(), "icon", Icon::Film, {60, 60}, {-70, 0});
  label(&b->transform(), "title", at(kCentre, {30, 0}, {150, 100}),
        {.text = "WATCH", .size = 40, .color = eng::Color::white(), .outline = 2, .outlineColor = eng::Color{0, 0, 0, 0.25f}});
  // The scale component is looked up here, not added, so go_ADButton depends on button() having
  // put one on the object.
  return b->getComponent<XScaleButton>();
}

// The head that both states of a running order show: the currency's face, the cash, the
// countdown and the condition's tip.
template <class OrderView>
void orderHead(eng::Transform* view, const Look& look, OrderView& v) {
  // The x is -920 / 2 + 90 = -370. A face 120 wide then covers -430 to -310 and leaves 30 to the
  // row's left edge.
  face(view, look.sprite, {-kRowWidth / 2 + 90, -24}, 120);
  // The labels go straight into the state component's fields. Being a template, the function takes
  // any type with TMCash, TMCountDown and TxtCondiTip, and renaming one of them in a state class
  // stops this from compiling.
  v.TMCash = gold(view, "TMCash", at({0, 1}, {340, -70}, {300, 90}), 66);
  v.TMCash->setAlignment(eng::TextAlign::Left);
  v.TMCountDown = text(view, "TMCountDown", at({1, 1}, {-150, -40}, {260, 50}), "", 36, palette::kCreamDeep);
  v.TxtCondiTip = text(view, "TxtCondiTip", at(kTop, {0, -170}, {860, 80}), "", 36, eng::Color::white(), true);
}

// Builds one shop row with four views stacked in it: the price, the advertisement condition, the
// active order and the wait for delivery. The currency enters only through look, so both shops
// have rows of the same structure.
eng::GameObject* buildRow(eng::Engine& e, eng::Transform* parent, const Look& look) {
  auto* row = e.createObject("ItemShop", parent);
  // The row begins at the height of its price view, the one left active at the end.
  eng::ui::rectOf(*row).set(at(kTop, {0, 0}, {kRowWidth, 220}, kTop));
  auto* rt = &row->transform();

  // The price and the redeem button.
  auto* normal = stateView(rt, "StateNormal", 220);
  auto* nt = &normal->transform();
  face(nt, look.sprite, {-kRowWidth / 2 + 110, -30}, 160);
  // The service is a plain character pointer, so it is made a std::string before the literal can
  // be appended, giving for example "PAYPAL GIFT CARD".
  text(nt, "TxtName", at({0, 1}, {420, -60}, {380, 60}), std::string(look.service) + " GIFT CARD", 38,
       palette::kCreamDeep, false, eng::TextAlign::Left);
  gold(nt, "TxtCash", at({0, 1}, {420, -140}, {380, 100}), 80)->setAlignment(eng::TextAlign::Left);
  auto* redeem = button(nt, "BtnRedeem", at({1, 1}, {-150, -110}, {240, 120}, kCentre), palette::kGreen, 44);
  label(&redeem->transform(), "title", eng::ui::RectDef::stretch(),
        {.text = "REDEEM", .size = 44, .color = eng::Color::white(), .outline = 2, .outlineColor = eng::Color{0, 0, 0, 0.25f}});

  // Waiting for the advertisements that activate the order.
  auto* condi = stateView(rt, "StateAdCondi", 330);
  auto* ct = &condi->transform();
  // The component is added before the head is built because orderHead writes its labels into it.
  // The same class serves the Amazon row too, despite the PP in its name.
  auto* cv = condi->addComponent<RedeemItemStatePPCondi>();
  orderHead(ct, look, *cv);
  // The thick gold bar and the thin green one are separate fields, and each must receive the image
  // returned by bar(), not the track behind it.
  cv->ItemProg = bar(ct, "ItemProg", at(kTop, {-130, -260}, {560, 40}), palette::kGold, 0);
  cv->AdProg = bar(ct, "AdProg", at(kTop, {-130, -305}, {560, 24}), palette::kGreen, 0);
  // This label has the rectangle of ItemProg, not of AdProg, so its numbers stand on the gold bar.
  // It is created after both bars so that it is drawn above them.
  cv->TxtAdProg = text(ct, "TxtAdProg", at(kTop, {-130, -260}, {560, 40}), "0/0", 30, eng::Color::white());
  cv->go_ADButton = adButton(ct, -270);

  // Active: 80 more advertisements send it to delivery.
  auto* active = stateView(rt, "StateActiveOrder", 330);
  auto* at_ = &active->transform();
  auto* av = active->addComponent<RedeemItemStateActiveOrder_PP>();
  orderHead(at_, look, *av);
  // The gold bar starts half full here, while in the condition view it starts empty. The green bar
  // still begins at 0.
  av->ProgBot = bar(at_, "ProgBot", at(kTop, {-130, -260}, {560, 40}), palette::kGold, 0.5f);
  av->ProgTop = bar(at_, "ProgTop", at(kTop, {-130, -305}, {560, 24}), palette::kGreen, 0);
  av->TxtProg = text(at_, "TxtProg", at(kTop, {-130, -260}, {560, 40}), "0/80", 30, eng::Color::white());
  av->go_ADButton = adButton(at_, -270);

  // Waiting for delivery.
  auto* wait = stateView(rt, "StateWaitDes", 240);
  auto* wt = &wait->transform();
  face(wt, look.sprite, {-kRowWidth / 2 + 100, -40}, 150);
  gold(wt, "TxtWaitDesCash", at({0, 1}, {420, -70}, {380, 90}), 70)->setAlignment(eng::TextAlign::Left);
  text(wt, "TxtWaitDesTip", at({0, 1}, {560, -170}, {660, 100}), "", 34, palette::kCreamDeep, true, eng::TextAlign::Left);
  // The three order views are switched off once their contents are wired, so a fresh row shows
  // only its price and redeem button.
  condi->setActive(false);
  active->setActive(false);
  wait->setActive(false);
  return row;
}

// ---------------------------------------------------------------- shops

eng::ui::Image* counter(eng::Transform* parent, const char* name, Vec2 position, Icon which, eng::Color tint) {
  // Returns the icon's image rather than the pill, so that a caller can replace the picture, as
  // the shop does for its currency.
  auto* pill = object(parent, name, at(kTop, position, {300, 90}, kTop));
  panel(*pill, palette::kPanelDeep, 45)->setRaycastTarget(false);
  auto* img = icon(&pill->transform(), "icon", which, {70, 70}, {-105, 0}, tint);
  label(&pill->transform(), "title", at(kCentre, {30, 0}, {210, 80}),
        {.text = "0", .size = 46, .color = eng::Color::white()});
  pill->addComponent<XLabel>();
  return img;
}

// Lays out a whole shop for either currency: Shop selects the panel class, look the title, colour
// and coin. The list is created empty, and rows come from the separate ItemShop templates.
template <class Shop>
eng::GameObject* buildShop(eng::Engine& e, eng::Transform* parent, const Look& look) {
  auto* page = panelPage<Shop>(e, parent, kFlowLayer);
  // The scroll area is derived from this size: it is 1760 - 360 = 1400 high and begins 320 below
  // the top, so it ends at 1720 and leaves 40 under it. Changing the height keeps that margin.
  const Vec2 size{1000, 1760};
  auto* p = dialog(&page->transform(), size, std::string(look.service) + " SHOP", look.color);
  auto* pt = &p->transform();
  auto* back = roundButton(pt, "BtnReturn", at({0, 1}, {80, -100}, {110, 110}), palette::kBlue);
  icon(&back->transform(), "icon", Icon::Home, {64, 64});
  auto* top = object(pt, "Top", at(kTop, {0, -200}, {size.x, 100}, kTop));
  counter(&top->transform(), "LabelTick", {-170, 0}, Icon::Star, palette::kGold);
  // The balance of the shop's currency, with that currency's coin as on the reward bar.
  auto* coin = counter(&top->transform(), "LablePP", {170, 0}, Icon::Coin, eng::Color::white());
  // Swaps the general coin for the currency's own face. The counter was tinted white so that the
  // new sprite keeps its colours.
  coin->setSprite(BallFaces::Atlas()->getSprite(look.sprite));

  // The widths step down by 20 each time: 960 for the scroll area, 940 for the viewport and 920
  // for the rows, which leaves a border of 10 on each side.
  auto* scroll = object(pt, "ScrollView", at(kTop, {0, -320}, {kRowWidth + 40, size.y - 360}, kTop));
  panel(*scroll, palette::kPanelDeep, 40);
  auto* viewport = object(&scroll->transform(), "Viewport", at(kCentre, {0, 0}, {kRowWidth + 20, size.y - 380}));
  // The mask takes its shape from an image on the same object, so one is added, almost
  // transparent, and then hidden by setShowMaskGraphic(false). The template keyword is required
  // because the object's type depends on Shop here.
  viewport->template addComponent<eng::ui::Image>()->setColor(eng::Color{1, 1, 1, 0.01f});
  viewport->template addComponent<eng::ui::Mask>()->setShowMaskGraphic(false);
  // The height of 10 is only a start, since the fitter below replaces it with the height the rows
  // need. The pivot is at the top, so the list grows downwards and its first row stays in place.
  auto* content = object(&viewport->transform(), "Content", at(kTop, {0, -10}, {kRowWidth, 10}, kTop));
  auto* group = content->template addComponent<eng::ui::VerticalLayoutGroup>();
  // With rows counted at their own height, three of 220 need 3 * 220 + 2 * 20 = 700, which fits
  // the viewport's 1380, while seven need 1660 and have to scroll.
  group->setSpacing(20);
  group->setChildAlignment(eng::ui::ChildAlignment::UpperCenter);
  content->template addComponent<eng::ui::ContentSizeFitter>()->setVerticalFit(eng::ui::ContentSizeFitter::FitMode::PreferredSize);
  auto* sr = scroll->template addComponent<eng::ui::ScrollRect>();
  // The scroll rect moves the content inside the viewport, so it needs both rectangles. They are
  // handed over once both objects exist.
  sr->setContent(&eng::ui::rectOf(*content));
  sr->setViewport(&eng::ui::rectOf(*viewport));
  // Rows are as wide as the content, so sideways dragging is turned off.
  sr->setHorizontal(false);
  return page;
}

// ---------------------------------------------------------------- cash-out, account, waiting

template <class Screen>
eng::GameObject* buildCashout(eng::Engine& e, eng::Transform* parent, const Look& look) {
  // Screen decides only which panel component the page carries. Object names and positions are the
  // same for both services, so a renamed child affects both cash-out screens.
  auto* page = panelPage<Screen>(e, parent, kFlowLayer);
  const Vec2 size{900, 1340};
  auto* p = dialog(&page->transform(), size, "CASH OUT", look.color);
  auto* pt = &p->transform();
  closeButton(pt, "BtnReturn", size);
  face(pt, look.sprite, {0, -200}, 200);
  gold(pt, "TxtCash", at(kTop, {0, -420}, {760, 140}), 116);
  auto* condi = text(pt, "TxtCurCondi", at(kTop, {0, -560}, {780, 130}), "", 42, eng::Color::white(), true);
  // Rich text is enabled for this label alone, so tags in the condition text are applied as
  // styling instead of being printed.
  condi->setRichText(true);
  // The box is only a background. TxtEmail is its sibling, not its child, so moving one means
  // moving the other: both start at -700, and the text is 740 wide inside 780, a margin of 20 on
  // each side.
  auto* box = object(pt, "EmailBox", at(kTop, {0, -700}, {780, 110}, kTop));
  panel(*box, palette::kPanelDeep, 36)->setRaycastTarget(false);
  text(pt, "TxtEmail", at(kTop, {0, -700}, {740, 110}, kTop), "", 42, palette::kCreamDeep);
  quietButton(pt, "BtnRebind", -840, "CHANGE ACCOUNT", {480, 100}, {.wordSize = 44});
  shopButton(pt, "BtnCashout", -1000, palette::kGreen, Icon::Gift, "CASH OUT", {660, 160});
  text(pt, "TxtTicketTip", at(kTop, {0, -1190}, {760, 60}), "Each cash-out spends one redeem ticket.", 34,
       palette::kCreamDeep);
  return page;
}

// Builds a box that is itself the field, with two labels of the same rectangle in it: the typed
// text and the hint shown while the field is empty. A width of 700 in a box of 760 leaves 30 at
// either side.
eng::ui::InputField* inputField(eng::Transform* parent, const char* name, float y, const char* hint) {
  auto* box = object(parent, name, at(kTop, {0, y}, {760, 120}, kTop));
  panel(*box, palette::kCream, 36);
  auto* field = box->addComponent<eng::ui::InputField>();
  auto* t = text(&box->transform(), "Text", at(kCentre, {0, 0}, {700, 110}), "", 44, palette::kInk);
  // The field draws through labels it does not create, so both have to be connected before it can
  // show input or hint.
  field->setTextComponent(t);
  auto* ph = text(&box->transform(), "Placeholder", at(kCentre, {0, 0}, {700, 110}), hint, 44, palette::kInkSoft);
  field->setPlaceholder(ph);
  return field;
}

// Asks for the address twice, in InputAccount and InputEmail. Nothing in the layout compares the
// two, so that belongs to the Screen class. The boxes cover -290 to -410 and -540 to -660, with
// the second prompt between them.
template <class Screen>
eng::GameObject* buildAccount(eng::Engine& e, eng::Transform* parent, const Look& look) {
  auto* page = panelPage<Screen>(e, parent, kFlowLayer);
  const Vec2 size{900, 1080};
  auto* p = dialog(&page->transform(), size, std::string(look.service) + " ACCOUNT", look.color);
  auto* pt = &p->transform();
  closeButton(pt, "BtnClose", size);
  text(pt, "TxtTip", at(kTop, {0, -230}, {780, 60}), "Enter the e-mail of your account", 42, eng::Color::white());
  inputField(pt, "InputAccount", -290, "name@example.com");
  text(pt, "TxtTip2", at(kTop, {0, -480}, {780, 60}), "Enter it once more", 42, eng::Color::white());
  inputField(pt, "InputEmail", -540, "name@example.com");
  shopButton(pt, "BtnSure", -760, palette::kGreen, Icon::Play, "OK", {600, 150});
  return page;
}

// The button's wording is passed in because its spelling differs between the services and cannot
// be made from look.service.
template <class Screen>
eng::GameObject* buildWallet(eng::Engine& e, eng::Transform* parent, const Look& look, const char* accountWord) {
  auto* page = panelPage<Screen>(e, parent, kFlowLayer);
  const Vec2 size{900, 1300};
  auto* p = dialog(&page->transform(), size, std::string(look.service) + " WALLET", look.color);
  auto* pt = &p->transform();
  closeButton(pt, "BtnReturn", size);
  face(pt, look.sprite, {0, -200}, 190);
  gold(pt, "TxtCash", at(kTop, {0, -410}, {760, 130}), 110);
  text(pt, "TxtWait", at(kTop, {0, -540}, {760, 60}), "Your wallet opens for cash-outs in", 40, palette::kCreamDeep);
  // The time is a label of its own, apart from the sentence above it, so a countdown only has to
  // replace "00:00".
  label(pt, "TxtTime", at(kTop, {0, -640}, {760, 120}),
        {.text = "00:00", .size = 96, .color = eng::Color::white(), .outline = 4, .outlineColor = palette::kPanelDeep});
  text(pt, "TxtCashoutTip", at(kTop, {0, -760}, {760, 110}), "", 40, palette::kGold, true);
  // This button takes the service's colour, while the main buttons of the cash-out and account
  // screens are green.
  shopButton(pt, "BtnAccount", -940, look.color, Icon::Gift, accountWord, {700, 160});
  return page;
}

// One ticket notice serves both services, so it takes no Look and can be registered directly.
eng::GameObject* buildCouponTip(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIRdmCouponTip>(e, parent, kFlowLayer);
  const Vec2 size{860, 940};
  auto* p = dialog(&page->transform(), size, "NO TICKET", palette::kGold);
  auto* pt = &p->transform();
  closeButton(pt, "BtnClose", size);
  // The position is counted from the panel's centre, so a positive y moves the icon up, while the
  // texts around it count downwards from the top edge.
  icon(pt, "Ticket", Icon::Star, {200, 200}, {0, 190}, palette::kGold);
  text(pt, "TxtTip", at(kTop, {0, -480}, {760, 170}),
       "Every cash-out needs a redeem ticket. Win tickets on the lucky spin!", 46, eng::Color::white(), true);
  shopButton(pt, "BtnGoto", -640, palette::kGreen, Icon::Spark, "SPIN", {600, 160});
  return page;
}

// The rules are the same for both currencies, so this builder has no Look either.
eng::GameObject* buildRule(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIRdmRule>(e, parent, kFlowLayer);
  const Vec2 size{880, 1200};
  auto* p = dialog(&page->transform(), size, "RULES", palette::kGold);
  auto* pt = &p->transform();
  closeButton(pt, "BtnClose", size);
  // The pieces of the text are joined by the compiler without anything between them, so the space
  // at the end of a piece has to stay or two words run together.
  text(pt, "TxtRule", at(kTop, {0, -500}, {780, 700}),
       "Collect cash while you play. Once your balance covers a gift card, cash it out to your account "
       "e-mail with one redeem ticket. Watch the videos an order asks for to activate it and to speed up "
       "its delivery.",
       42, eng::Color::white(), true);
  return page;
}

}  // namespace

// Screens are registered under a path made from their class name, and rows under the full path in
// their kTemplate. Each lambda binds a panel class to its matching look, and the two must agree or
// a screen shows the other currency's face and colour.
void registerShopTemplates(fw::AssetLoader& loader) {
  static constexpr const char* kDir = "Assets/Asset/Prefabs/UI/";
  // Builds the key from the bare name: UIRdmRule::kClassName is placed between the folder and
  // ".prefab". The loader is captured by reference, which is enough because reg is used only
  // inside this function.
  auto reg = [&loader](const char* name, fw::TemplateBuilder b) {
    loader.registerTemplate(std::string(kDir) + name + ".prefab", std::move(b));
  };
  // The looks are constants at namespace level, so the lambdas need no capture and remain valid
  // after this function has returned.
  loader.registerTemplate(ItemShopPP::kTemplate, [](eng::Engine& e, eng::Transform* p) { return buildRow(e, p, kPP); });
  loader.registerTemplate(ItemShopAM::kTemplate, [](eng::Engine& e, eng::Transform* p) { return buildRow(e, p, kAM); });
  reg(UIRdmShopPP::kClassName, [](eng::Engine& e, eng::Transform* p) { return buildShop<UIRdmShopPP>(e, p, kPP); });
  reg(UIRdmShopAM::kClassName, [](eng::Engine& e, eng::Transform* p) { return buildShop<UIRdmShopAM>(e, p, kAM); });
  reg(UIRdmCashoutPP::kClassName, [](eng::Engine& e, eng::Transform* p) { return buildCashout<UIRdmCashoutPP>(e, p, kPP); });
  reg(UIRdmCashoutAM::kClassName, [](eng::Engine& e, eng::Transform* p) { return buildCashout<UIRdmCashoutAM>(e, p, kAM); });
  reg(UIRdmAccountPP::kClassName, [](eng::Engine& e, eng::Transform* p) { return buildAccount<UIRdmAccountPP>(e, p, kPP); });
  reg(UIRdmAccountAM::kClassName, [](eng::Engine& e, eng::Transform* p) { return buildAccount<UIRdmAccountAM>(e, p, kAM); });
  reg(UIRdmWalletPrePP::kClassName, [](eng::Engine& e, eng::Transform* p) {
    return buildWallet<UIRdmWalletPrePP>(e, p, kPP, "Fill in PayPal account");
  });
  reg(UIRdmWalletPreAM::kClassName, [](eng::Engine& e, eng::Transform* p) {
    return buildWallet<UIRdmWalletPreAM>(e, p, kAM, "Fill in AMAZON account");
  });
  // These two builders already have the expected signature and need no lambda.
  reg(UIRdmCouponTip::kClassName, buildCouponTip);
  reg(UIRdmRule::kClassName, buildRule);
}

}  // namespace game
