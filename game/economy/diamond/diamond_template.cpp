// The diamond shop's template: a deep panel over a kind's own background, the strip of gift-card
// kinds, and one page per kind with two gift cards for diamonds and one diamond purchase.
#include <string>

#include <fmt/format.h>

#include "engine/core/engine.hpp"
#include "engine/render/paint.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/list_snapper.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/economy/diamond/diamond_template.hpp"
#include "game/economy/diamond/item_diamond_to_real.hpp"
#include "game/economy/diamond/item_pp_to_diamond.hpp"
#include "game/economy/diamond/item_shop_d_kind.hpp"
#include "game/economy/diamond/player_id.hpp"
#include "game/economy/diamond/rolvo_shop_lists.hpp"
#include "game/economy/diamond/ui_rdm_shop_diamond.hpp"
#include "game/economy/redeem/redeem_item_state.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/sprite/ball_face.hpp"
#include "game/shell/sprite/currency_face.hpp"
#include "game/shell/ui/guide_overlay.hpp"
#include "game/shell/ui/panel_layers.hpp"
#include "game/shell/ui/panel_move_comp.hpp"
#include "game/shell/ui/ui_build.hpp"
#include "game/shell/ui/x_prog.hpp"

namespace game {

namespace {

using namespace ui_build;
using eng::Vec2;

// The backdrop and the content share this size, so they cover each other exactly. The header is
// cut 48 narrower, which leaves 24 at each side.
constexpr Vec2 kPanel{1000, 1760};
// The width is both a page's own and the item size of the page list, so one page fills the view.
// The three cells must fit the height: the lowest starts 830 below the top and is 200 high, ending
// at 1030 of 1180.
constexpr Vec2 kPage{920, 1180};
// Used for the cell and for the strip's item size, which must agree or the cells would drift from
// their slots. With the spacing of 20, three cells take 3 * 250 + 2 * 20 = 790 of the 940 wide
// strip, so the fourth is cut by the mask.
constexpr float kKindWidth = 250;
constexpr eng::Color kDiamond = eng::Color::rgba8(0x7F, 0xE8, 0xFF);

// Each kind's colours, as its picture's in the shop atlas.
constexpr eng::Color kKindColors[UIRdmShopDiamond::kKindCount][2] = {
    {{0.12f, 0.44f, 0.82f, 1}, {0.05f, 0.25f, 0.55f, 1}}, {{0.9f, 0.55f, 0.1f, 1}, {0.7f, 0.3f, 0.05f, 1}},
    {{0.2f, 0.7f, 0.35f, 1}, {0.08f, 0.45f, 0.2f, 1}},   {{0.75f, 0.2f, 0.6f, 1}, {0.45f, 0.08f, 0.4f, 1}},
    {{0.85f, 0.2f, 0.25f, 1}, {0.55f, 0.08f, 0.12f, 1}}, {{0.3f, 0.3f, 0.35f, 1}, {0.1f, 0.1f, 0.12f, 1}}};

// The kind indexes the colour table unchecked, so it must lie from 0 to kKindCount - 1. The
// gradient runs along the height only, from the kind's first colour to its second.
eng::SpritePtr paintBg(int kind) {
  constexpr int w = 250, h = 440;
  eng::Image img(w, h);
  eng::Painter p(img);
  p.fillRoundedRect({0, 0, w, h}, 16, eng::Paint::linear({0, 0}, {0, h}, kKindColors[kind][0], kKindColors[kind][1]));
  return eng::Sprite::fromImage(std::move(img), "bg" + std::to_string(kind));
}

eng::ui::Label* text(eng::Transform* parent, const char* name, const eng::ui::RectDef& def, const std::string& t,
                     float size, eng::Color color, bool wrap = false) {
  return label(parent, name, def, {.text = t, .size = size, .color = color, .wrap = wrap});
}

// Returns the moving fill and not the trough behind it, so a caller can reach the part whose
// amount changes. Neither part takes touches.
eng::ui::Image* bar(eng::Transform* parent, const char* name, const eng::ui::RectDef& def, eng::Color color) {
  auto* back = object(parent, name, def);
  panel(*back, palette::kPanelDeep, def.size.y / 2)->setRaycastTarget(false);
  auto* f = object(&back->transform(), "Prog", at(kCentre, {0, 0}, {def.size.x - 8, def.size.y - 8}));
  auto* img = f->addComponent<eng::ui::Image>();
  img->setSprite(roundedSquare(static_cast<int>(def.size.x), def.size.y / 2, 0));
  // A filled image is cut to its amount rather than resized, so progress is set with one number
  // from 0 to 1. It starts empty.
  img->setType(eng::ui::Image::Type::Filled);
  img->setFillMethod(eng::ui::Image::FillMethod::Horizontal);
  img->setFillAmount(0);
  img->setColor(color);
  img->setRaycastTarget(false);
  return img;
}

// Icon::Star stands for "no icon" here: the word is then centred. Any other icon is drawn 50 in
// from the left edge, at x = -60 on a button 220 wide, and the word moves 24 to the right to make
// room for it.
XScaleButton* smallButton(eng::Transform* parent, const char* name, const eng::ui::RectDef& def, eng::Color color,
                          Icon which, const char* word) {
  auto* b = button(parent, name, def, color, 40);
  if (which != Icon::Star) icon(&b->transform(), "icon", which, {56, 56}, {-def.size.x / 2 + 50, 0});
  label(&b->transform(), "title", at(kCentre, {which != Icon::Star ? 24.0f : 0.0f, 0}, {def.size.x - 70, def.size.y}),
        {.text = word, .size = 38, .color = eng::Color::white(), .outline = 2, .outlineColor = eng::Color{0, 0, 0, 0.25f}});
  return b->getComponent<XScaleButton>();
}

// Each state of a gift card is one such view stretched over the whole cell. They lie on top of
// each other, so just one should be active at a time.
eng::GameObject* view(eng::Transform* cell, const char* name) {
  auto* v = object(cell, name, eng::ui::RectDef::stretch());
  panel(*v, eng::Color{1, 1, 1, 0.1f}, 36)->setRaycastTarget(false);
  return v;
}

// A gift card for diamonds, sent to a player id, with its order's views.
void giftCell(eng::Transform* page, const char* name, float y, int itemIndex, int reward) {
  auto* cell = object(page, name, at(kTop, {0, y}, {880, 330}, kTop));
  // The cell stays inactive while it is put together. ItemDiamondToReal::awake copies the state
  // views into its map and hooks the redeem button, so these handles have to be set before it
  // runs.
  cell->setActive(false);
  auto* ct = &cell->transform();
  auto* c = cell->addComponent<ItemDiamondToReal>();
  // The index becomes the item's id, so 3 looks up "g3". The reward amount is only for display
  // here, while the price comes from the item found.
  c->ItemIndex = itemIndex;
  c->RewardAmount = reward;

  auto* normal = view(ct, "StateNormal");
  auto* nt = &normal->transform();
  icon(nt, "Card", Icon::Gift, {120, 120}, {-360, 70}, palette::kGold);
  // Anchored to the view's top left corner, so x counts from the left edge and y downwards is
  // negative. The icons beside it are placed from the centre instead.
  c->TxtRewardNormal = label(nt, "TxtRewardNormal", at({0, 1}, {330, -70}, {300, 90}),
                             {.text = "x 0", .size = 64, .color = palette::kGold, .outline = 4, .outlineColor = palette::kPanelDeep});
  icon(nt, "Gem", Icon::Spark, {56, 56}, {180, 95}, kDiamond);
  c->TxtPrice = text(nt, "TxtPrice", at({1, 1}, {-150, -70}, {200, 70}), "0", 50, kDiamond);
  // The box itself takes touches, unlike the other panels of the cell, because it carries the
  // input field.
  auto* box = object(nt, "TxtUserId", at(kTop, {-110, -210}, {600, 100}, kTop));
  panel(*box, palette::kCream, 30);
  auto* field = box->addComponent<eng::ui::InputField>();
  field->setTextComponent(text(&box->transform(), "Text", at(kCentre, {0, 0}, {560, 90}), "", 40, palette::kInk));
  field->setPlaceholder(text(&box->transform(), "Placeholder", at(kCentre, {0, 0}, {560, 90}), "Player ID", 40, palette::kInkSoft));
  // The field stops at the same length PlayerId allows, so an id can't be typed longer than the
  // rule permits.
  field->setCharacterLimit(PlayerId::kMaxLength);
  c->TxtUserId = field;
  c->BtnRedeem = smallButton(nt, "BtnRedeem", at({1, 1}, {-130, -260}, {220, 100}), palette::kGreen, Icon::Star, "REDEEM");
  c->go_StateNormal = normal;

  // The view for an order still gathering its advertisements. Only the button is handed to its
  // component here; the texts are left as named children.
  auto* condi = view(ct, "StateAdCondiDa");
  auto* cdt = &condi->transform();
  text(cdt, "TxtAmount", at({0, 1}, {170, -55}, {260, 80}), "x 0", 56, palette::kGold);
  text(cdt, "TxtCash", at({0, 1}, {460, -55}, {260, 70}), "0", 46, kDiamond);
  auto* ctime = object(cdt, "txtTime", at({1, 1}, {-140, -55}, {240, 60}));
  text(&ctime->transform(), "Text", eng::ui::RectDef::stretch(), "", 36, palette::kCreamDeep);
  text(cdt, "TxtCondi", at(kTop, {0, -140}, {840, 80}), "", 34, eng::Color::white(), true);
  auto* cbar = object(cdt, "CondiBar", at(kTop, {-120, -250}, {560, 44}, kTop));
  bar(&cbar->transform(), "Back", eng::ui::RectDef::stretch(), palette::kGreen)->gameObject().setName("Prog");
  text(&cbar->transform(), "TxtProg", eng::ui::RectDef::stretch(), "0/0", 30, eng::Color::white());
  auto* condiView = condi->addComponent<RedeemItemStateCondi_DA>();
  condiView->go_ADButton = smallButton(cdt, "ADButton", at({1, 1}, {-130, -270}, {220, 100}), palette::kGreen, Icon::Film, "WATCH");
  c->go_StateAdCondiDa = condiView;

  auto* active = view(ct, "StateActiveOrderDa");
  // The trailing underscore matters: a local called "at" would hide the placing helper at() that
  // the next lines call.
  auto* at_ = &active->transform();
  text(at_, "TxtAmount", at({0, 1}, {170, -55}, {260, 80}), "x 0", 56, palette::kGold);
  text(at_, "TxtCash", at({0, 1}, {460, -55}, {260, 70}), "0", 46, kDiamond);
  auto* atime = text(at_, "txtTime", at(kTop, {0, -120}, {840, 70}), "", 28, palette::kCreamDeep, true);
  text(&atime->transform(), "Text", at(kCentre, {0, -50}, {300, 40}), "", 34, palette::kGold);
  text(at_, "TxtCondi", at(kTop, {0, -200}, {840, 50}), "", 32, eng::Color::white(), true);
  auto* fbar = object(at_, "FassterBar", at(kTop, {-120, -265}, {560, 44}, kTop));
  bar(&fbar->transform(), "Back", eng::ui::RectDef::stretch(), palette::kGold)->gameObject().setName("Prog");
  text(&fbar->transform(), "TxtProg", eng::ui::RectDef::stretch(), "0/80", 30, eng::Color::white());
  auto* activeView = active->addComponent<RedeemItemStateActiveOrder_DA>();
  activeView->go_ADButton = smallButton(at_, "ADButton", at({1, 1}, {-130, -285}, {220, 80}), palette::kGreen, Icon::Film, "WATCH");
  c->go_StateActiveOrderDa = activeView;

  // The last state has no button and no bar: nothing is left for the player to do but wait. Its
  // texts belong to the cell, which fills them in SwitchState.
  auto* wait = view(ct, "StateWaitDes");
  auto* wt = &wait->transform();
  icon(wt, "Card", Icon::Gift, {120, 120}, {-360, 70}, palette::kGold);
  c->TxtRewardDes = text(wt, "TxtRewardDes", at({0, 1}, {330, -70}, {300, 90}), "x 0", 64, palette::kGold);
  c->go_TxtWaitDesTip = text(wt, "TxtWaitDesTip", at(kTop, {0, -200}, {820, 120}), "", 38, palette::kCreamDeep, true);
  c->go_StateWaitDes = wait;
  // Only the normal view is left on, so the card looks right until its start has read the order
  // and switched to the real state. The cell is turned on last, when all its handles are in place.
  condi->setActive(false);
  active->setActive(false);
  wait->setActive(false);
  cell->setActive(true);
}

// Diamonds bought with PayPal cash.
void exchangeCell(eng::Transform* page, float y, int ppItemIndex, const char* eventId) {
  auto* cell = object(page, "Item2", at(kTop, {0, y}, {880, 200}, kTop));
  // Inactive until its fields are set, for the same reason as the gift card's cell.
  cell->setActive(false);
  panel(*cell, eng::Color{1, 1, 1, 0.1f}, 36)->setRaycastTarget(false);
  auto* ct = &cell->transform();
  auto* c = cell->addComponent<ItemPPToDiamond>();
  // This index picks the purchase, from 1 to 4 as the pages pass it. The prices shown below are
  // placeholders of "0".
  c->PPItemIndex = ppItemIndex;
  c->RewardFxEventId = eventId;
  icon(ct, "Coin", Icon::Coin, {90, 90}, {-370, 0}, palette::kGold);
  c->TxtPrice = text(ct, "TxtPrice", at({0, 0.5f}, {200, 0}, {200, 80}), "0", 56, palette::kGold);
  text(ct, "Arrow", at({0, 0.5f}, {330, 0}, {60, 80}), ">", 56, palette::kCreamDeep);
  icon(ct, "Gem", Icon::Spark, {80, 80}, {-50, 0}, kDiamond);
  c->TxtReward = text(ct, "TxtReward", at({0, 0.5f}, {530, 0}, {200, 80}), "0", 56, kDiamond);
  c->BtnRedeem = smallButton(ct, "BtnRedeem", at({1, 0.5f}, {-130, 0}, {220, 100}), palette::kBlue, Icon::Star, "BUY");
  cell->setActive(true);
}

// Gives back a builder instead of a page, so a page is made only when the list asks for one. The
// kind is captured by value because the loop that registers the builders has ended by then.
ItemTemplate pageTemplate(int kind) {
  return [kind](eng::Transform& parent) {
    auto* page = object(&parent, "Page" + std::to_string(kind), at(kCentre, {0, 0}, kPage));
    auto* pt = &page->transform();
    // Kinds count from 0 and titles from 1, so kind 0 reads "GIFT CARD 1".
    label(pt, "Title", at(kTop, {0, -20}, {860, 80}, kTop),
          {.text = fmt::format("GIFT CARD {}", kind + 1), .size = 52, .color = eng::Color::white(), .outline = 4,
           .outlineColor = palette::kPanelDeep});
    // Even kinds carry the smaller cards, odd kinds the larger ones.
    const int first = (kind % 2) * 2 + 1;
    // Kind 0 gives first = 1, so cards 1 and 2 with rewards 5 and 10; kind 1 gives first = 3, so
    // cards 3 and 4 with 15 and 20. All even kinds therefore offer the same two items, and so do
    // all odd ones. An order placed on one page belongs to the matching cards of the others too,
    // which follow it through EventRedeemOneItem.
    giftCell(pt, "Item0", -120, first, 5 * first);
    giftCell(pt, "Item1", -470, first + 1, 5 * (first + 1));
    // Four purchases are shared among six kinds: kinds 0 to 5 get 1, 2, 3, 4, 1, 2. The event id
    // carries the same number, so kind 5 uses "ExchangeDA2".
    exchangeCell(pt, -830, kind % 4 + 1, ("ExchangeDA" + std::to_string(kind % 4 + 1)).c_str());
    return page;
  };
}

// The light is made before the icon so that it lies behind it. Being 250 by 180 against 226 by
// 141, it shows as a rim around the picture.
eng::GameObject* kindCell(eng::Transform& parent) {
  auto* k = object(&parent, "Kind", eng::ui::RectDef{.size = {kKindWidth, 180}});
  k->setActive(false);
  auto* light = object(&k->transform(), "Light", at(kCentre, {0, 0}, {kKindWidth, 180}));
  auto* lightImg = panel(*light, palette::kGold, 30);
  // Alpha 0 keeps the light unseen until its colour is changed.
  lightImg->setColor({1, 0.85f, 0.3f, 0});
  lightImg->setRaycastTarget(false);
  auto* iconObj = object(&k->transform(), "Icon", at(kCentre, {0, 0}, {226, 141}));
  auto* img = iconObj->addComponent<eng::ui::Image>();
  // The button sits on the picture's object, so the rim around it is not part of the button.
  auto* btn = iconObj->addComponent<eng::ui::Button>();
  auto* cell = k->addComponent<ItemShopDKind>();
  cell->ImgIcon = img;
  cell->ImgLight = lightImg;
  cell->BtnItem = btn;
  k->setActive(true);
  return k;
}

// Returns the icon's image rather than the pill, so that the caller can replace the sprite; the
// amount reads "0" until it is set.
eng::ui::Image* counter(eng::Transform* parent, const char* name, Vec2 position, Icon which, eng::Color tint) {
  auto* pill = object(parent, name, at(kTop, position, {330, 90}, kTop));
  panel(*pill, palette::kPanelDeep, 45)->setRaycastTarget(false);
  auto* img = icon(&pill->transform(), "icon", which, {70, 70}, {-120, 0}, tint);
  label(&pill->transform(), "title", at(kCentre, {30, 0}, {240, 80}), {.text = "0", .size = 46, .color = eng::Color::white()});
  pill->addComponent<XLabel>();
  return img;
}

template <class List>
List* list(eng::Transform* parent, const char* name, const eng::ui::RectDef& def, float itemSize) {
  auto* o = object(parent, name, def);
  // The nearly clear image gives the mask a shape to clip to and the scroll rect a surface to be
  // dragged by. The mask is told not to draw it.
  o->addComponent<eng::ui::Image>()->setColor(eng::Color{1, 1, 1, 0.01f});
  o->addComponent<eng::ui::Mask>()->setShowMaskGraphic(false);
  o->addComponent<eng::ui::ScrollRect>();
  auto* l = o->addComponent<List>();
  l->setParams({.direction = eng::ui::RecyclingList::Direction::Horizontal, .itemSize = itemSize, .spacing = 20});
  // The snapper brings the strip to rest on an item instead of between two.
  o->addComponent<eng::ui::ListSnapper>();
  return l;
}

// Later siblings are drawn over earlier ones, so the order here is the layering: the dimming, the
// kind's background, the content, and the guide on top.
eng::GameObject* buildShop(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIRdmShopDiamond>(e, parent, kFlowLayer);
  dim(&page->transform());
  // The background is a sibling of the content, so the content's canvas group does not act on it.
  // It gets no sprite here, since that depends on the kind chosen.
  auto* bg = object(&page->transform(), "Bg", at(kCentre, {0, 0}, kPanel));
  bg->addComponent<eng::ui::Image>()->setRaycastTarget(false);

  auto* content = object(&page->transform(), "Content", at(kCentre, {0, 0}, kPanel));
  auto* group = content->addComponent<eng::ui::CanvasGroup>();
  auto* move = content->addComponent<PanelMoveComp>();
  // The mover is handed the content's group, which covers the frame, the header, both lists and
  // the arrows, as they are all made below Content.
  move->CanvasGroups.emplace_back(group);
  auto* ct = &content->transform();
  auto* frame = object(ct, "Frame", eng::ui::RectDef::stretch());
  panel(*frame, eng::Color{0.13f, 0.12f, 0.3f, 0.55f}, 64, 18)->setRaycastTarget(false);
  auto* head = object(ct, "Head", at(kTop, {0, -24}, {kPanel.x - 48, 130}, kTop));
  panel(*head, palette::kPanelDeep, 48)->setRaycastTarget(false);
  label(&head->transform(), "Caption", eng::ui::RectDef::stretch(),
        {.text = "DIAMOND SHOP", .size = 64, .color = kDiamond, .outline = 4, .outlineColor = palette::kPanelDeep});
  auto* back = roundButton(ct, "BtnReturn", at({0, 1}, {80, -90}, {110, 110}), palette::kBlue);
  icon(&back->transform(), "icon", Icon::Home, {64, 64});

  auto* top = object(ct, "Top", at(kTop, {0, -180}, {kPanel.x, 100}, kTop));
  counter(&top->transform(), "LabelDiamond", {-190, 0}, Icon::Spark, kDiamond);
  // The PayPal balance, with PayPal's coin as on the reward bar.
  auto* coin = counter(&top->transform(), "LablePP", {190, 0}, Icon::Coin, eng::Color::white());
  // When no face is found, the drawn coin stays in place. The tint is white so that the face keeps
  // its own colours.
  if (auto face = BallFace(CurrencyFace("PayPal"))) coin->setSprite(face);

  auto* kinds = list<RolvoScrollShopKinds>(ct, "GroupKinds", at(kTop, {0, -300}, {940, 200}, kTop), kKindWidth);
  kinds->Parameters.itemTemplate = kindCell;
  auto* pages = list<RolvoScrollShopRedeem>(ct, "Contents", at(kTop, {0, -520}, {kPage.x, kPage.y + 20}, kTop), kPage.x);
  // An empty holder of exactly one page's size, with nothing drawn on it; the page templates
  // supply what is seen.
  pages->Parameters.emptyRootTemplate = [](eng::Transform& p) {
    return object(&p, "PageRoot", eng::ui::RectDef{.size = kPage});
  };
  // Pushed in order of kind, so the template at index k builds the page of kind k. Keep that
  // order, as the pages' titles and items are worked out from k.
  for (int k = 0; k < UIRdmShopDiamond::kKindCount; ++k) pages->Parameters.pageTemplates.push_back(pageTemplate(k));

  auto* prev = roundButton(ct, "PreBtn", at({0, 0.5f}, {46, 280}, {90, 90}), palette::kPurple);
  label(&prev->transform(), "Text", eng::ui::RectDef::stretch(), {.text = "<", .size = 60, .color = eng::Color::white()});
  auto* next = roundButton(ct, "NextBtn", at({1, 0.5f}, {-46, 280}, {90, 90}), palette::kPurple);
  label(&next->transform(), "Text", eng::ui::RectDef::stretch(), {.text = ">", .size = 60, .color = eng::Color::white()});

  // Two objects of zero size that only carry their components, so they draw nothing and take no
  // room.
  object(ct, "KindsEntry", at(kCentre, {0, 0}, {0, 0}))->addComponent<RolvoEntryShopKinds>();
  object(ct, "ContentsEntry", at(kCentre, {0, 0}, {0, 0}))->addComponent<RolvoEntryShopRedeemContent>();
  guideOverlay(&page->transform());
  return page;
}

}  // namespace

// Only the builders are stored here; no object or picture is made until the loader is asked for
// one of these paths.
void registerDiamondShopTemplates(fw::AssetLoader& loader) {
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIRdmShopDiamond.prefab", buildShop);
  for (int k = 0; k < UIRdmShopDiamond::kKindCount; ++k) {
    const std::string name = "bg" + std::to_string(k);
    // fmt checks literal formats at compile time; fmt::runtime passes this path pattern to be read
    // at run time instead. The name put into it, such as "bg0", is also the created object's name.
    loader.registerTemplate(fmt::format(fmt::runtime(UIRdmShopDiamond::kFormatPath), name),
                            [k, name](eng::Engine& e, eng::Transform* parent) {
                              auto* o = e.createObject(name, parent);
                              // Painted on each creation, so two backgrounds of the same kind do
                              // not share a sprite made here.
                              o->addComponent<eng::ui::Image>()->setSprite(paintBg(k));
                              return o;
                            });
  }
}

}  // namespace game
