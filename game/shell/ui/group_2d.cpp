/*
 * Holds one alpha for a subtree and writes it into the colour of each collected sprite and text,
 * leaving red, green and blue alone. Collect only gathers handles; apply does the writing, on
 * waking and when SetAlpha gets a different value. Parts collected later therefore keep their own
 * alpha until the next change.
 */
#include "game/shell/ui/group_2d.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/tween/value_tweens.hpp"

namespace game {

void Group2D::awake() {
  Collect();
  apply();
}

void Group2D::Collect() {
  sprites_.clear();
  texts_.clear();
  if (IsCheckSpr)
    for (auto* s : gameObject().getComponentsInChildren<eng::SpriteRenderer>(true)) sprites_.emplace_back(s);
  if (IsCheckTxt)
    for (auto* t : gameObject().getComponentsInChildren<eng::TextRenderer>(true)) texts_.emplace_back(t);
}

void Group2D::SetAlpha(float a) {
  if (a == alpha_) return;
  alpha_ = a;
  apply();
}

void Group2D::apply() {
  // Handles of destroyed parts yield null and are skipped.
  for (auto& h : sprites_)
    if (auto* s = h.get()) {
      auto c = s->color();
      c.a = alpha_;
      s->setColor(c);
    }
  for (auto& h : texts_)
    if (auto* t = h.get()) {
      auto c = t->color();
      c.a = alpha_;
      t->setColor(c);
    }
}

eng::Tween Group2D::DoFade(float target, float duration) {
  // The tween's callbacks hold a handle instead of this, so a tween that outlives the group does
  // nothing to it.
  eng::Handle<Group2D> h(this);
  return eng::tween::to([h] { return h ? h->Alpha() : 0.0f; },
                        [h](float v) {
                          if (auto* g = h.get()) g->SetAlpha(v);
                        },
                        target, duration)
      .setTarget(*this);
}

}  // namespace game
