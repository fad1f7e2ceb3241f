/*
 * Switches UI objects between usable and greyed out, sets alpha, builds texts out of sprites and
 * scrolls lists. The enable methods share one mapping from flag to effect mode and switch raycasts
 * along with it. Scrolling to an item or to the top goes through one helper, which waits in Delay
 * and then asks VerticalScrollTarget for the position; scrolling to the bottom also waits in Delay
 * but sets its position itself.
 */
#include "game/shell/ex/comp_ex.hpp"

#include <cmath>

#include "engine/async/scheduler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_effect.hpp"
#include "game/services/ui/x_extra_behavior.hpp"
#include "game/shell/ui/panel_scale_comp.hpp"

namespace game {

namespace {
eng::ui::EffectMode modeFor(bool enable) { return enable ? eng::ui::EffectMode::None : eng::ui::EffectMode::Grayscale; }
}  // namespace

void CompEx::SetEnable(eng::GameObject& obj, bool enable) {
  if (obj.getComponent<eng::ui::Graphic>())
    if (auto* fx = obj.getComponent<eng::ui::UIEffect>()) fx->setMode(modeFor(enable));
  for (auto* g : obj.getComponentsInChildren<eng::ui::Graphic>(true)) {
    if (auto* fx = g->gameObject().getComponent<eng::ui::UIEffect>()) fx->setMode(modeFor(enable));
    g->setRaycastTarget(enable);
  }
}

void CompEx::SetEnable(eng::ui::Button& button, bool enable) {
  auto& obj = button.gameObject();
  auto* fx = obj.getComponent<eng::ui::UIEffect>();
  // The effect is added even when enabling, with mode None. The GameObject overload differs: it
  // only changes effects that are already there.
  if (!fx) fx = obj.addComponent<eng::ui::UIEffect>();
  fx->setMode(modeFor(enable));
  if (auto* g = obj.getComponent<eng::ui::Graphic>()) g->setRaycastTarget(enable);
  button.setInteractable(enable);
}

void CompEx::SwitchRaycast(eng::GameObject& obj, bool enable) {
  for (auto* g : obj.getComponentsInChildren<eng::ui::Graphic>(true)) g->setRaycastTarget(enable);
}

void CompEx::SetAlpha(eng::ui::Graphic& graphic, float alpha) {
  auto c = graphic.color();
  c.a = alpha;
  graphic.setColor(c);
}

void CompEx::SetAlpha(eng::SpriteRenderer& renderer, float alpha) {
  auto c = renderer.color();
  c.a = alpha;
  renderer.setColor(c);
}

eng::Task<void> CompEx::DoHide(XExtraBehavior& panel) {
  auto* host = panel.host();
  auto* scale = host ? host->gameObject().getComponentInChildren<PanelScaleComp>(true) : nullptr;
  if (!scale) co_return;
  co_await scale->DoHide();
}

void CompEx::SetRiceText(eng::ui::Label& label, const std::string& text, const std::string& spriteFont) {
  std::string out;
  // One sprite per character, not per byte: a character runs from a UTF-8 lead byte through the
  // continuation bytes after it.
  for (std::size_t i = 0; i < text.size();) {
    // Starting at i + 1 takes at least one byte per pass, so text that begins with a stray
    // continuation byte cannot stall the loop.
    std::size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    out += "<sprite=\"" + spriteFont + "\" name=\"" + text.substr(i, end - i) + "\">";
    i = end;
  }
  label.setText(out);
}

// Only the distance counts, so the sign of itemY is dropped. With items 100 high, content 1000,
// view 400 and pivot 0.5, an item at -150 is under two heights and gives 0, one at -750 is beyond
// 700 and gives the end, 600, and one at -500 gives 500 - 200 = 300.
float CompEx::VerticalScrollTarget(float itemY, float itemHeight, float contentHeight, float viewHeight, float pivotY) {
  float b = std::fabs(itemY);
  if (b < 2 * itemHeight) return 0;
  if (b > contentHeight - viewHeight + itemHeight) return contentHeight - viewHeight;
  return b - viewHeight * (1 - pivotY);
}

void CompEx::Delay(std::function<void()> action) {
  // The action is a parameter, not a capture: the coroutine keeps its own copy of it, while this
  // lambda is gone once Delay returns. An empty action is skipped after the wait.
  auto run = [](std::function<void()> a) -> eng::Task<void> {
    co_await eng::nextFrame();
    co_await eng::nextFrame();
    if (a) a();
  };
  run(std::move(action)).forget("CompEx.Delay");
}

namespace {
void scrollTo(eng::ui::ScrollRect& scroll, eng::ui::RectTransform* item) {
  // Either object may be destroyed during the wait, so handles are held and checked again.
  // Positions and sizes are also read only then, not at the time of the call.
  eng::Handle<eng::ui::ScrollRect> hs(&scroll);
  eng::Handle<eng::ui::RectTransform> hi(item);
  CompEx::Delay([hs, hi] {
    auto* s = hs.get();
    auto* it = hi.get();
    auto* content = s ? s->content() : nullptr;
    if (!content || !it) return;
    auto& view = eng::ui::rectOf(s->gameObject());
    float y = CompEx::VerticalScrollTarget(it->anchoredPosition().y, it->size().y, content->size().y, view.size().y,
                                           view.pivot().y);
    content->setAnchoredPosition({content->anchoredPosition().x, y});
  });
}
}  // namespace

void CompEx::ScrollToItemVer(eng::ui::ScrollRect& scroll, eng::ui::RectTransform& item, float) { scrollTo(scroll, &item); }

void CompEx::ScrollToTop(eng::ui::ScrollRect& scroll, float) {
  // The scroll view's own first child (its viewport, or the content itself) stands in for the
  // item: it sits at the top, so the rule scrolls the content to its start.
  if (scroll.transform().childCount() == 0) return;
  auto* first = scroll.transform().child(0)->gameObject().getComponent<eng::ui::RectTransform>();
  if (first) scrollTo(scroll, first);
}

void CompEx::ScrollToBot(eng::ui::ScrollRect& scroll, float) {
  eng::Handle<eng::ui::ScrollRect> hs(&scroll);
  Delay([hs] {
    auto* s = hs.get();
    auto* content = s ? s->content() : nullptr;
    if (content) content->setAnchoredPosition({content->anchoredPosition().x, content->size().y});
  });
}

}  // namespace game
