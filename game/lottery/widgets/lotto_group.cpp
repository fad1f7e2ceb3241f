/*
 * Fills a row or the large group display from a UserLotto, keeping a copy in group and taking null
 * as an empty group. The drawing of each ball is left to LottoBall, with -1 standing for an empty
 * position. A LottoGroup turns its balls' own taps off and reports its index through the row
 * button, while YourGroup leaves the balls' tap setting untouched.
 */
#include "game/lottery/widgets/lotto_group.hpp"

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/lottery/widgets/lotto_ball.hpp"

namespace game {

void LottoGroup::start() {
  if (auto* b = GroupButton.get()) {
    eng::Handle<LottoGroup> self(this);
    b->onClick().add([self] {
      auto* s = self.get();
      // A row without a group ignores the tap, and the index is read at click time, so it is the
      // one from the latest Show.
      if (s && s->group && s->LottoGroupAction) s->LottoGroupAction(s->Index);
    });
  }
}

void LottoGroup::Show(const UserLotto* lotto, int index, int selectedIndex, bool showSelection) {
  Index = index;
  // Cleared up front because the empty branch never sets it, and a reused row could otherwise stay
  // highlighted.
  SetSelectedImage(false);
  if (auto* n = GroupName.get()) n->setText(fmt::format("Line {}:", index + 1));
  if (lotto) {
    group = *lotto;
    SetSelectedImage(showSelection && index == selectedIndex);
    for (std::size_t i = 0; i < NormalBalls.size(); ++i)
      if (auto* b = NormalBalls[i].get()) {
        // The setting survives the next call because the two-argument Show does not touch it.
        b->SetRaycastTarget(false);
        b->Show(lotto->NormalBalls[i], false);
      }
    if (auto* c = ColorBall.get()) {
      c->SetRaycastTarget(false);
      c->Show(lotto->ColorBall, true);
    }
    if (auto* m = MultiText.get()) {
      m->gameObject().setActive(true);
      m->setText(fmt::format("x{}", lotto->Multi));
    }
  } else {
    group.reset();
    for (auto& h : NormalBalls)
      if (auto* b = h.get()) {
        b->SetRaycastTarget(false);
        b->Show(-1, false);
      }
    if (auto* c = ColorBall.get()) {
      c->SetRaycastTarget(false);
      c->Show(-1, true);
    }
    if (auto* m = MultiText.get()) m->gameObject().setActive(false);
  }
}

void LottoGroup::SetSelectedImage(bool on) {
  if (auto* s = SelectedImage.get()) s->gameObject().setActive(on);
}

void YourGroup::Show(const UserLotto* lotto) {
  if (lotto)
    group = *lotto;
  else
    group.reset();
  for (std::size_t i = 0; i < NormalBalls.size(); ++i)
    if (auto* b = NormalBalls[i].get()) b->Show(lotto ? lotto->NormalBalls[i] : -1, false);
  if (auto* c = ColorBall.get()) c->Show(lotto ? lotto->ColorBall : -1, true);
}

}  // namespace game
