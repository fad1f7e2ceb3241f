// The top layer's template and the reward flight's icon.
#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/board/effect/screen_effects.hpp"
#include "game/board/reward/reward_anim.hpp"
#include "game/board/ui/screen_templates.hpp"
#include "game/shell/ui/ui_build.hpp"
#include "game/board/ui/ui_high_layer.hpp"

namespace game {

using namespace ui_build;

eng::GameObject* buildUIHighLayer(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIHighLayer>(e, parent, kHighLayer);
  auto* pt = &page->transform();

  auto* mask = object(pt, "Mask", eng::ui::RectDef::stretch());
  mask->addComponent<eng::ui::Image>()->setColor(eng::Color::black());
  mask->setActive(false);

  // Drawn on the UI layer, where the UI camera sees it.
  auto* blast = screen_effects::buildDollarFire(pt, eng::ui::Canvas::kUiLayer);
  blast->transform().setLocalPosition({0, 300, 0});

  // The toast never takes a press: the screen under it stays usable.
  auto* toast = object(pt, "Toast", at({0.5f, 0.5f}, {0, 260}, {860, 190}));
  auto* img = panel(*toast, eng::Color{0.07f, 0.06f, 0.2f, 0.92f}, 48, 10);
  img->setRaycastTarget(false);
  auto* group = toast->addComponent<eng::ui::CanvasGroup>();
  group->setBlocksRaycasts(false);
  label(&toast->transform(), "TxtTip", at({0.5f, 0.5f}, {}, {820, 170}),
        {.text = "", .size = 44, .color = eng::Color::white(), .wrap = true});
  toast->setActive(false);

  // The loading mask takes every press while an advertisement is being fetched.
  auto* loading = object(pt, "LoadingMask", eng::ui::RectDef::stretch());
  loading->addComponent<eng::ui::Image>()->setColor(eng::Color{0.02f, 0.02f, 0.08f, 0.6f});
  auto* pill = object(&loading->transform(), "Pill", at({0.5f, 0.5f}, {}, {520, 150}));
  panel(*pill, palette::kPanel, 48, 10)->setRaycastTarget(false);
  label(&pill->transform(), "Text", eng::ui::RectDef::stretch(),
        {.text = "LOADING...", .size = 54, .color = eng::Color::white()});
  loading->setActive(false);
  return page;
}

eng::GameObject* buildRewardAnimIcon(eng::Engine& e, eng::Transform* parent) {
  auto* obj = eng::ui::createObject(e, "RewardAnim", parent, at({0.5f, 0.5f}, {}, {96, 96}));
  auto* img = obj->addComponent<eng::ui::Image>();
  img->setRaycastTarget(false);
  img->setSprite(iconSprite(Icon::Coin));
  auto* comp = obj->addComponent<RewardAnimComp>();
  comp->sprites = {iconSprite(Icon::Coin), iconSprite(Icon::Gift), iconSprite(Icon::Spark)};
  return obj;
}

}  // namespace game
