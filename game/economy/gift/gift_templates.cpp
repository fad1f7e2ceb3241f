// The fly-gift and trophy gift screens, drawn like the collect popups: a dimmed board behind a
// deep panel with a title, the two balance pills, big rounded buttons.
#include <string>

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/economy/gift/gift_templates.hpp"
#include "game/economy/gift/item_fly_gift_box.hpp"
#include "game/economy/gift/item_pp_reward_info.hpp"
#include "game/economy/gift/ui_rdm_fly_gift.hpp"
#include "game/economy/gift/ui_rdm_trophy_pp.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/sprite/ball_face.hpp"
#include "game/shell/ui/panel_layers.hpp"
#include "game/shell/ui/prog_bar_template.hpp"
#include "game/shell/ui/ui_build.hpp"
#include "game/shell/ui/x_prog.hpp"

namespace game {

namespace {

using namespace ui_build;
using eng::Vec2;


eng::ui::Image* ballFace(eng::Transform* parent, const char* name, const char* sprite, Vec2 size, Vec2 pos = {}) {
  auto* f = object(parent, name, at(kCentre, pos, size));
  auto* img = f->addComponent<eng::ui::Image>();
  img->setSprite(BallFace(sprite));
  img->setRaycastTarget(false);
  return img;
}

eng::GameObject* dialog(eng::Transform* page, Vec2 size, const char* title) {
  return ui_build::dialog(page, {.size = size, .title = title, .titleSize = 68, .headHeight = 140});
}

// A balance pill of a screen (XLabel: "icon" and "title").
void balance(eng::Transform* parent, const char* name, const char* sprite, float x, float y) {
  auto* b = object(parent, name, at(kTop, {x, y}, {340, 96}, kTop));
  panel(*b, palette::kPanelDeep, 44)->setRaycastTarget(false);
  ballFace(&b->transform(), "icon", sprite, {80, 80}, {-115, 0});
  label(&b->transform(), "title", at(kCentre, {40, 0}, {230, 84}),
        {.text = "$0.00", .size = 46, .color = eng::Color::white(), .outline = 3, .outlineColor = palette::kInk});
  b->addComponent<XLabel>();
}

eng::GameObject* closeButton(eng::Transform* parent, const char* name) {
  auto* b = roundButton(parent, name, at({1, 1}, {10, 10}, {110, 110}, {1, 1}), palette::kRed);
  label(&b->transform(), "x", eng::ui::RectDef::stretch(), {.text = "X", .size = 60, .color = eng::Color::white()});
  return b;
}

void box(eng::Transform* items, int index, Vec2 pos, const char* sprite) {
  auto* b = object(items, "Box" + std::to_string(index), at(kCentre, pos, {320, 320}));
  auto* bt = &b->transform();
  auto* unsel = object(bt, "UnSel", eng::ui::RectDef::stretch());
  panel(*unsel, palette::kPurple, 48, 10)->setRaycastTarget(false);
  icon(&unsel->transform(), "gift", Icon::Gift, {200, 200}, {}, palette::kGold);
  auto* sel = object(bt, "Sel", eng::ui::RectDef::stretch());
  panel(*sel, palette::kCream, 48, 10)->setRaycastTarget(false);
  auto* iconImg = ballFace(&sel->transform(), "ImgIcon", sprite, {150, 150}, {0, 50});
  auto* amount = label(&sel->transform(), "TxtNumber", at(kCentre, {0, -90}, {290, 90}),
                       {.text = "", .size = 62, .color = palette::kOrange, .outline = 3, .outlineColor = palette::kCream});
  auto* ad = object(bt, "ad", at({1, 0}, {-10, 10}, {96, 72}, {1, 0}));
  panel(*ad, palette::kPink, 24, 0)->setRaycastTarget(false);
  icon(&ad->transform(), "film", Icon::Film, {64, 64});
  ad->setActive(false);
  auto* hit = b->addComponent<eng::ui::Image>();
  hit->setColor({1, 1, 1, 0});
  b->addComponent<eng::ui::Button>();
  auto* press = b->addComponent<XScaleButton>();
  press->ScaleDown = 0.94f;
  auto* item = b->addComponent<ItemFlyGiftBox>();
  item->TxtNumber = amount;
  item->ImgIcon = iconImg;
  item->BtnItem = press;
  item->Sel = sel;
  item->UnSel = unsel;
  item->ad = ad;
}

eng::GameObject* buildFlyGift(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIRdmFlyGift>(e, parent, kFlowLayer);
  auto* p = dialog(&page->transform(), {960, 1500}, "FLY GIFT");
  auto* pt = &p->transform();
  closeButton(pt, "go_BtnReturn");
  balance(pt, "go_BtnPP", "pp", -200, -190);
  balance(pt, "go_BtnAM", "am", 200, -190);
  auto* items = object(pt, "go_Items", at(kCentre, {0, 40}, {760, 760}));
  const char* faces[] = {"pp", "am", "pp", "am"};
  const Vec2 cells[] = {{-180, 180}, {180, 180}, {-180, -180}, {180, -180}};
  for (int i = 0; i < UIRdmFlyGift::kBoxCount; ++i) box(&items->transform(), i, cells[i], faces[i]);

  progBar(pt, "go_Fill", -1150, "0/4", 38);

  auto* reward = button(pt, "go_BtnReward", at(kTop, {0, -1250}, {640, 150}, kTop), palette::kGreen, 48);
  auto* ready = object(&reward->transform(), "Ready", at(kCentre, {}, {680, 190}));
  panel(*ready, eng::Color{1, 0.85f, 0.35f, 0.35f}, 70)->setRaycastTarget(false);
  ready->transform().setSiblingIndex(0);
  ready->setActive(false);
  icon(&reward->transform(), "icon", Icon::Gift, {96, 96}, {-230, 2});
  label(&reward->transform(), "Text", at(kCentre, {40, 0}, {440, 150}),
        {.text = "OPEN THE BIG GIFT", .size = 50, .color = eng::Color::white(), .outline = 3,
         .outlineColor = eng::Color{0, 0, 0, 0.25f}});
  return page;
}

eng::GameObject* buildTrophyCell(eng::Engine&, eng::Transform* parent) {
  auto* c = object(parent, "ItemPPRewardInfo", at({0, 1}, {}, {260, 300}, {0, 1}));
  auto* ct = &c->transform();
  panel(*c, palette::kPanelDeep, 40, 8);
  c->addComponent<eng::ui::Button>();
  auto* container = c->addComponent<XScaleButton>();
  container->ScaleDown = 0.95f;
  auto* bg = object(ct, "go_GiftIconBg", at(kTop, {0, -24}, {170, 170}, kTop));
  disc(*bg, palette::kPurple);
  bg->addComponent<eng::ui::Button>();
  auto* bgBtn = bg->addComponent<XScaleButton>();
  auto* iconImg = icon(&bg->transform(), "go_IconImage", Icon::Gift, {120, 120}, {}, palette::kGold);
  auto* amount = label(ct, "go_amount", at({0.5f, 0}, {0, 20}, {240, 80}, {0.5f, 0}),
                       {.text = "", .size = 50, .color = palette::kGold, .outline = 3, .outlineColor = palette::kInk});
  auto* taken = object(ct, "GetRewarded", eng::ui::RectDef::stretch());
  panel(*taken, eng::Color{0, 0, 0, 0.55f}, 40)->setRaycastTarget(false);
  label(&taken->transform(), "Text", at(kCentre, {0, 30}, {240, 80}),
        {.text = "TAKEN", .size = 48, .color = palette::kGreen, .outline = 3, .outlineColor = palette::kInk});
  taken->setActive(false);
  auto* item = c->addComponent<ItemPPRewardInfo>();
  item->go_IconImage = iconImg;
  item->go_amount = amount;
  item->go_GiftIconBg = bgBtn;
  item->go_GiftContainer = container;
  item->GetRewarded = taken;
  return c;
}

// Lays the trophy cells out in rows of three whenever their number changes.
class TrophyGrid final : public eng::Component {
 protected:
  void lateUpdate() override {
    auto& t = transform();
    if (t.childCount() == laid_) return;
    laid_ = t.childCount();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
      auto& r = eng::ui::rectOf(t.child(i)->gameObject());
      const float col = static_cast<float>(i % 3), row = static_cast<float>(i / 3);
      r.setAnchoredPosition({col * 280.0f, -row * 320.0f});
    }
  }

 private:
  std::size_t laid_ = 0;
};

eng::GameObject* buildTrophy(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIRdmTrophyPP>(e, parent, kFlowLayer);
  auto* p = dialog(&page->transform(), {960, 1500}, "TROPHY GIFTS");
  auto* pt = &p->transform();
  closeButton(pt, "go_BtnClose");
  balance(pt, "go_BtnPP", "pp", -200, -190);
  balance(pt, "go_BtnDa", "am", 200, -190);
  auto* view = object(pt, "go_GiftScrollView", at(kTop, {0, -320}, {820, 940}, kTop));
  auto* content = object(&view->transform(), "Content", at({0, 1}, {0, 0}, {820, 940}, {0, 1}));
  content->addComponent<TrophyGrid>();
  auto* ret = button(pt, "go_BtnReturn", at(kTop, {0, -1300}, {520, 140}, kTop), palette::kBlue, 48);
  label(&ret->transform(), "Text", eng::ui::RectDef::stretch(),
        {.text = "BACK", .size = 56, .color = eng::Color::white(), .outline = 3, .outlineColor = eng::Color{0, 0, 0, 0.25f}});
  return page;
}

}  // namespace

void registerGiftTemplates(fw::AssetLoader& loader) {
  UIRdmTrophyPP::CellTemplate = buildTrophyCell;
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIRdmFlyGift.prefab", buildFlyGift);
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIRdmTrophyPP.prefab", buildTrophy);
}

}  // namespace game
