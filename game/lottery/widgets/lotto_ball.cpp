/*
 * Switches one ball between its empty and numbered looks and passes its taps on. The image and
 * button are looked up on the ball's own object in awake; until then SetRaycastTarget has no
 * effect and raycastTarget reports false. Both Show forms store the number first, so a tap reports
 * whichever number was shown last.
 */
#include "game/lottery/widgets/lotto_ball.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"

namespace game {

void LottoBall::awake() {
  image_ = gameObject().getComponent<eng::ui::Image>();
  if (auto* i = image_.get()) i->setRaycastTarget(true);
  button_ = gameObject().getComponent<eng::ui::Button>();
  if (auto* b = button_.get()) {
    // The listener reaches the ball through a checked handle, so a click that outlives the ball
    // does nothing.
    eng::Handle<LottoBall> self(this);
    b->onClick().add([self] {
      if (auto* s = self.get(); s && s->OnLottoClickAction) s->OnLottoClickAction(s->number);
    });
  }
}

void LottoBall::icons(int n, bool lucky) {
  const bool empty = n < 0;
  if (auto* q = QuestionIcon.get()) q->setActive(empty && !lucky);
  if (auto* c = ColorIcon.get()) c->setActive(empty && lucky);
  if (auto* t = Number.get()) {
    t->gameObject().setActive(!empty);
    if (!empty) t->setText(std::to_string(n));
  }
}

void LottoBall::Show(int n, bool lucky) {
  number = n;
  icons(n, lucky);
  // A negative number gives 0 even for a lucky ball; 7 gives 1, or 2 when lucky.
  background_ = n < 0 ? 0 : (lucky ? 2 : 1);
  if (auto* b = Bg.get()) b->setColor(sprites[static_cast<std::size_t>(background_)]);
}

void LottoBall::Show(int n, int background, bool lucky) {
  number = n;
  icons(n, lucky);
  // This form makes the ball tappable again, undoing an earlier SetRaycastTarget(false); the
  // two-argument form leaves that setting alone.
  SetRaycastTarget(true);
  background_ = background >= 0 && background < 3 ? background : 0;
  if (auto* b = Bg.get()) b->setColor(sprites[static_cast<std::size_t>(background_)]);
}

void LottoBall::SetRaycastTarget(bool on) {
  if (auto* i = image_.get()) i->setRaycastTarget(on);
}

bool LottoBall::raycastTarget() const {
  auto* i = image_.get();
  return i && i->raycastTarget();
}

}  // namespace game
