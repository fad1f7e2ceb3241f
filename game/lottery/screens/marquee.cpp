/*
 * Scrolls one winner line after another across a label, in an endless coroutine. Init looks up the
 * lottery record, takes a copy of its roster from GetHistory, which invents one if none is stored,
 * and hands that copy to CorMarquee. The loop formats each entry with RanMarqueen, slides it in,
 * holds it and slides it out. It stops when the component is destroyed, when the label is gone, or
 * when a new Init cancels the routine before it.
 */
#include "game/lottery/screens/marquee.hpp"

#include <fmt/format.h>

#include <set>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/core/core.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/lottery/records/lotto_entity.hpp"

namespace game {

void Marquee::awake() {
  if (auto* t = transform().find("Text")) text = t->gameObject().getComponent<eng::ui::Label>();
}

void Marquee::onDestroy() {
  life_.cancel();
  if (routine_) routine_->cancel();
}

// The amount alone decides the wording: 200000 gives "jackpot $200,000", while 3000 gives "$3000"
// with no word and no thousands separator.
std::string Marquee::RanMarqueen(const std::string& id, int amount) {
  if (amount == 200000)
    return fmt::format("congratulations! <color=#FF0000>ID:{0}</color> won the <color=#00FF04>{1} ${2}</color>", id,
                       "jackpot", "200,000");
  return fmt::format("congratulations! <color=#FF0000>ID:{0}</color> won the <color=#00FF04>{1} ${2}</color>", id, "",
                     amount);
}

std::vector<std::pair<std::string, int>> Marquee::GetHistory() {
  std::vector<std::pair<std::string, int>> out;
  // Without a record the result is empty, which Init takes as nothing to show.
  if (!lotto_) return out;
  auto& roster = lotto_->UserHistory();
  if (roster.empty()) {
    auto& r = engine().random();
    roster.insert_or_assign(kJackpotId, 200000);
    const int a = r.range(1, 3), b = r.range(3, 6), c = r.range(5, 11);
    // Distinct ids of 1110000..1899998 without 1301103, in a random order.
    constexpr int kPool = kLastId - kFirstId;  // one id fewer than the span: the jackpot's
    std::set<int> taken;
    std::vector<int> ids;
    // Counts the distinct ids rather than the tries, so a repeated id is drawn again and the
    // roster gets its full a + b + c entries.
    while (static_cast<int>(ids.size()) < a + b + c) {
      int id = kFirstId + r.range(0, kPool);
      // Shifting the upper part by one skips the jackpot id without creating duplicates: 1301102
      // stays, 1301103 becomes 1301104. A hit on the jackpot id would otherwise overwrite its
      // 200000 with a smaller prize.
      if (id >= 1301103) ++id;
      if (taken.insert(id).second) ids.push_back(id);
    }
    // The position picks the prize. With a = 2, b = 4 and c = 7, ids 0 to 1 get 50000, 2 to 5 get
    // 3000 and 6 to 12 get 1000, so with the jackpot the roster holds 14 entries.
    for (int i = 0; i < a + b + c; ++i)
      roster.insert_or_assign(std::to_string(ids[static_cast<std::size_t>(i)]), i < a ? 50000 : (i < a + b ? 3000 : 1000));
    lotto_->UpdateEntity();
  }
  for (const auto& [id, amount] : roster) out.push_back({id, amount});
  return out;
}

void Marquee::Init() {
  if (auto* em = fw::Core::main()->container().tryResolve<IEntityManager>()) lotto_ = &em->Get<game::LottoEntityExecute>();
  // The earlier routine must be cancelled before its source is replaced, or two loops would go on
  // moving the same label.
  if (routine_) routine_->cancel();
  routine_ = std::make_unique<eng::CancellationSource>();
  auto roster = GetHistory();
  // CorMarquee takes its index modulo the roster size, so an empty roster must not reach it.
  if (roster.empty()) return;
  CorMarquee(std::move(roster), eng::CancellationToken::any(life_.token(), routine_->token())).forget("marquee");
}

eng::Task<void> Marquee::CorMarquee(std::vector<std::pair<std::string, int>> roster, eng::CancellationToken token) {
  // The component can be destroyed while the coroutine waits on a tween, so this handle is tested
  // after each await before a member is touched.
  eng::Handle<Marquee> self(this);
  bool first = true;
  for (std::size_t i = 0; self; i = (i + 1) % roster.size()) {
    auto* t = text.get();
    if (!t) co_return;
    t->setRichText(true);
    t->setText(RanMarqueen(roster[i].first, roster[i].second));
    auto& rect = eng::ui::rectOf(t->gameObject());
    const float width = eng::ui::rectOf(gameObject()).size().x;
    // The tween calls both functions on later frames, so they go through a handle: once the label
    // is gone the getter gives 0 and the setter does nothing.
    eng::Handle<eng::ui::RectTransform> h(&rect);
    std::function<float()> get = [h] { return h ? h->anchoredPosition().x : 0.0f; };
    std::function<void(float)> set = [h](float x) {
      if (auto* r = h.get()) r->setAnchoredPosition({x, r->anchoredPosition().y});
    };
    // The first line is in place at once; later ones start at x = width and take 3 seconds to
    // slide in.
    if (first) {
      rect.setAnchoredPosition({0, 0});
      first = false;
    } else {
      rect.setAnchoredPosition({width, 0});
      auto in = eng::tween::to(get, set, 0.0f, 3.0f).linkTo(gameObject());
      co_await in.awaitCompletion();
      if (!self || token.isCancelled()) co_return;
    }
    // Measured after setText because the exit distance depends on this winner's text: a width of
    // 600 moves it to x = -650. With the 10 second delay a later line takes 3 + 10 + 3 = 16
    // seconds.
    const float textWidth = t->preferredSize().x;
    auto out = eng::tween::to(get, set, -textWidth - 50, 3.0f).setDelay(10.0f).linkTo(gameObject());
    co_await out.awaitCompletion();
    if (!self || token.isCancelled()) co_return;
  }
}

}  // namespace game
