/*
 * Two small view components. One moves a bar's fill towards a ratio and writes the numbers beside
 * it, the other finds its named parts on waking and exposes its button's click.
 */
#include "game/shell/ui/x_prog.hpp"

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/shell/ex/comp_ex.hpp"

namespace game {

void XProg::SetProg(float current, float maximum) {
  if (auto* img = ImgFill.get()) {
    eng::Handle<eng::ui::Image> h(img);
    // 3 of 4 gives 0.75, and a maximum of zero gives an empty bar instead of a division by zero.
    // The ratio is not clamped here.
    const float to = maximum != 0 ? current / maximum : 0.0f;
    eng::tween::to([h] { return h ? h->fillAmount() : 0.0f; },
                   [h](float v) {
                     if (auto* p = h.get()) p->setFillAmount(v);
                   },
                   to, 0.1f)
        .setTarget(*img);
  }
  // The text shows the new numbers at once, while the fill is still moving.
  if (auto* t = TxtProg.get()) t->setText(fmt::format("{:.2f}/{:.2f}", current, maximum));
}

void XProg::HideTxtProg() {
  if (auto* t = TxtProg.get()) CompEx::SetEnable(t->gameObject(), false);
}

// A part that is missing leaves its handle empty, and without a button onClick gives null.
void XLabel::awake() {
  if (auto* t = transform().find("icon")) Icon = t->gameObject().getComponent<eng::ui::Image>();
  if (auto* t = transform().find("title")) Title = t->gameObject().getComponent<eng::ui::Label>();
  button_ = gameObject().getComponent<eng::ui::Button>();
}

eng::ui::Signal<>* XLabel::onClick() const {
  auto* b = button_.get();
  return b ? &b->onClick() : nullptr;
}

bool XLabel::Active() const { return gameObject().activeSelf(); }
void XLabel::SetActive(bool on) { gameObject().setActive(on); }

}  // namespace game
