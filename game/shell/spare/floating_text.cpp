/*
 * Plays two one-shot tween effects on components that look up their parts once, in awake. Show
 * kills the run before it and builds a new sequence, so an effect can restart while still moving.
 * Parts are tested before use: a missing one turns setters into no-ops and gives getters default
 * values.
 */
#include "game/shell/spare/floating_text.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"

namespace game {

void FloatingText::awake() {
  auto& obj = gameObject();
  label_ = obj.getComponentInChildren<eng::ui::Label>(true);
  if (auto* l = label_.get()) l->setRichText(true);
  group_ = obj.getComponent<eng::ui::CanvasGroup>();
  // The closing fade works on this group, so one is added when the object has none.
  if (!group_.get()) group_ = obj.addComponent<eng::ui::CanvasGroup>();
  // Only the children are searched, so an image on this object itself is not taken for the coin.
  for (std::size_t i = 0; i < transform().childCount(); ++i)
    if (auto* img = transform().child(i)->gameObject().getComponentInChildren<eng::ui::Image>(true)) {
      coin_ = img;
      break;
    }
}

std::string FloatingText::text() const { return label_.get() ? label_->text() : std::string(); }
void FloatingText::setText(const std::string& t) {
  if (auto* l = label_.get()) l->setText(t);
}
eng::Color FloatingText::color() const { return label_.get() ? label_->color() : eng::Color::white(); }
void FloatingText::setColor(eng::Color c) {
  if (auto* l = label_.get()) l->setColor(c);
}
float FloatingText::TextSize() const { return label_.get() ? label_->fontSize() : 0.0f; }
void FloatingText::setTextSize(float s) {
  if (auto* l = label_.get()) l->setFontSize(s);
}

// Without a label nothing plays and the callback is not called. Otherwise growth and rise end
// together at 0.28 s, the pause at 0.43 s and the fade at 0.71 s, and then the callback runs.
void FloatingText::Show(bool showCoin, std::function<void()> callback) {
  sequence_.kill();
  auto* l = label_.get();
  if (!l) return;
  eng::Transform& lt = l->transform();
  lt.setLocalScale({0, 0, 1});
  if (auto* coin = coin_.get()) coin->gameObject().setActive(showCoin);
  // An earlier run may have left the group at 0, which would hide this one.
  if (auto* g = group_.get()) g->setAlpha(1);
  const float y = transform().localPosition().y + kRise;
  sequence_ = eng::tween::sequence();
  sequence_.append(eng::tween::scale(lt, 1.0f, kSeconds));
  sequence_.join(eng::tween::localMoveY(lt, y, kSeconds));
  sequence_.appendInterval(kFadeDelay);
  if (auto* g = group_.get()) sequence_.append(eng::tween::fade(*g, 0.0f, kSeconds));
  sequence_.appendCallback([cb = std::move(callback)] {
    if (cb) cb();
  });
  sequence_.linkTo(gameObject());
}

void FloatingText::onDestroy() { sequence_.kill(); }

void FloatingImage::awake() { image_ = gameObject().getComponent<eng::ui::Image>(); }
eng::ui::Image* FloatingImage::Image() const { return image_.get(); }
eng::Color FloatingImage::color() const { return image_.get() ? image_->color() : eng::Color::white(); }
void FloatingImage::setColor(eng::Color c) {
  if (auto* i = image_.get()) i->setColor(c);
}

void FloatingImage::Show() {
  sequence_.kill();
  auto* i = image_.get();
  if (!i) return;
  sequence_ = eng::tween::sequence();
  // The fade starts when the swelling ends: scale runs from 0 to 0.28 s, fade from 0.28 to 0.56 s.
  sequence_.insert(kSeconds, eng::tween::fade(*i, 0.0f, kSeconds));
  sequence_.insert(0, eng::tween::scale(transform(), kScale, kSeconds));
  sequence_.linkTo(gameObject());
}

void FloatingImage::onDestroy() { sequence_.kill(); }

}  // namespace game
