/*
 * Shows the player's groups against the settled draw and lets the player claim or keep them.
 * Nearly all the work happens in awake: it finds the labels and panels, has LottoGroupInfo build a
 * row for each group, then derives the title, sound and prize from the result. The lottery record
 * behind lotto_ supplies both the groups and the draw. Either button announces EventLottoNumbers
 * and closes the page, and the pause begun in start is lifted once, on the close message or on
 * destruction.
 */
#include "game/lottery/screens/ui_get_rewards.hpp"

#include "engine/core/game_object.hpp"
#include "framework/core/core.hpp"
#include "game/shell/pool/pool_controller_interface.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/lottery/widgets/lotto_ball.hpp"
#include "game/lottery/widgets/lotto_group.hpp"
#include "game/lottery/widgets/lotto_widgets_template.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/comp_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/lottery/records/lotto_entity.hpp"
#include "game/shell/ui/screen_parts.hpp"

namespace game {
namespace {

using screen_parts::object;
using screen_parts::onClickAt;
using screen_parts::part;

}  // namespace

void UIGetRewards::awake() {
  auto& r = transform();
  onClickAt<XScaleButton>(r, "Panel/BtnClaim", [this] { OnClaimClick(); });
  onClickAt<XScaleButton>(r, "Panel/BtnOK", [this] { OnBtnOKClick(); });
  auto& c = fw::Core::main()->container();
  if (auto* em = c.tryResolve<IEntityManager>()) lotto_ = &em->Get<game::LottoEntityExecute>();
  content_ = object(r, "Panel/List/Content");
  successPanel_ = object(r, "Panel/Success");
  failedPanel_ = object(r, "Panel/Failed");
  rewardFrame_ = object(r, "Panel/RewardFrame");
  prize_ = part<eng::ui::Label>(r, "Panel/RewardFrame/Prize");
  title_ = part<eng::ui::Label>(r, "Panel/Title");
  description_ = part<eng::ui::Label>(r, "Panel/Description");
  auto* pools = c.tryResolve<IPoolController>();
  if (auto* f = rewardFrame_.get(); f && pools) pools->PlayDollarFlow(f->transform().position(), &gameObject());
  if (!lotto_) return;
  const int count = static_cast<int>(lotto_->UserLottos().size());
  for (int i = 0; i < count; ++i) LottoGroupInfo(i);
  // The prize shown is that of the groups listed: a settlement whose groups were claimed away
  // since (a draw held back during a replay, settled before the claim) won nothing shown here.
  const float prize = count > 0 ? lotto_->CurrentReward() : 0.0f;
  // With no groups the prize is 0, so this is false as well and the texts and sound are those of a
  // loss.
  const bool won = prize > 0;
  // The panels go by the number of groups, not by the prize: two groups without a win still show
  // Success, under the title "Unfortunately".
  if (auto* s = successPanel_.get()) s->setActive(count > 0);
  if (auto* f = failedPanel_.get()) f->setActive(count == 0);
  if (auto* t = title_.get()) t->setText(won ? "fortunately" : "Unfortunately");
  if (auto* d = description_.get()) d->setText(won ? "Congratulation\xEF\xBC\x81You won the prize." : "You didn't win the prize.");
  if (auto* audio = c.tryResolve<IAudio>()) audio->SimplePlaySound(won ? "Settlement" : "failed", 0, "mp3");
  if (auto* p = prize_.get()) p->setText(GameEx::FormatCash(prize, true));
}

void UIGetRewards::LottoGroupInfo(int index) {
  auto* content = content_.get();
  const auto& result = lotto_->CurrentRecord();
  if (!content) return;
  const auto& g = lotto_->UserLottos()[static_cast<std::size_t>(index)];
  // Anchored and pivoted at the top centre of the list. Index 0 sits at y = -10 and index 2 at
  // -270, each row being 116 high on a pitch of 130.
  auto* obj = buildLottoGroup(&content->transform(), ("Group" + std::to_string(index)).c_str(),
                              {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10.0f - index * 130.0f}, {900, 116}});
  auto* row = obj->getComponent<LottoGroup>();
  rows_.push_back(row);
  row->Show(&g, index, lotto_->MainIndex(), false);
  auto* pools = fw::Core::main()->container().tryResolve<IPoolController>();
  // Without a settled result nothing matches.
  for (std::size_t j = 0; j < 5; ++j) {
    auto* b = row->NormalBalls[j].get();
    if (!b) continue;
    // Compares place by place: a player's 7 in first place does not match a 7 drawn second.
    const bool match = result && g.NormalBalls[j] == result->NormalBalls[j];
    b->Show(g.NormalBalls[j], match ? 1 : 0, false);
    b->SetRaycastTarget(false);
    if (match) {
      if (pools) pools->PlaySparkleBlue(b->transform().position());
    } else if (auto* bg = b->Bg.get()) {
      // A ball that missed loses its background, so only the matches stand out.
      CompEx::SetEnable(bg->gameObject(), false);
    }
  }
  if (auto* b = row->ColorBall.get()) {
    const bool match = result && g.ColorBall == result->ColorBall;
    // The lucky ball uses state 2 for a match where the normal balls use 1; 0 means no match for
    // both.
    b->Show(g.ColorBall, match ? 2 : 0, true);
    b->SetRaycastTarget(false);
    if (match) {
      if (pools) pools->PlaySparkleBlue(b->transform().position());
    } else if (auto* bg = b->Bg.get()) {
      CompEx::SetEnable(bg->gameObject(), false);
    }
  }
}

void UIGetRewards::start() {
  paused_ = true;
  AppManager::Pause(kClassName);
}

void UIGetRewards::onMessage(const std::string& name, const fw::Args&) {
  if (name == "OnCloseUIMessage") resumeOnce();
}

// Reached from the close message and from onDestroy; the flags let one Resume through, and only
// after a Pause.
void UIGetRewards::resumeOnce() {
  if (resumed_ || !paused_) return;
  resumed_ = true;
  AppManager::Resume(kClassName);
}

void UIGetRewards::onDestroy() {
  if (paused_) resumeOnce();
}

// closing_ is shared with OnBtnOKClick, so the first press of either button decides and later ones
// do nothing. The groups are cleared before the event goes out, so that a listener reading them
// finds the list already empty.
void UIGetRewards::OnClaimClick() {
  if (closing_) return;
  closing_ = true;
  if (lotto_) lotto_->UserLottoClear();
  KorvexEx::CallEmpty<EventLottoNumbers>();
  Close();
}

// Leaves the groups in the record, so they stay in play for the next draw; the event is sent all
// the same.
void UIGetRewards::OnBtnOKClick() {
  if (closing_) return;
  closing_ = true;
  KorvexEx::CallEmpty<EventLottoNumbers>();
  Close();
}

}  // namespace game
