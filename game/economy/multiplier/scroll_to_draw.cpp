/*
 * Moves a row of multiplier cells along fixed slots and ends a draw on a chosen cell. StartLottery
 * picks the cell and releases the movement, slowDown lowers the speed on a timer and then permits
 * a stop, and update makes the stop when that cell next wraps. The result leaves through
 * LotteryAction.
 */
#include "game/economy/multiplier/scroll_to_draw.hpp"

#include <algorithm>
#include <cmath>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/economy/multiplier/lottery_number.hpp"

namespace game {

void ScrollToDraw::start() {
  isAutoStop = true;
  // Movement stays off until StartLottery, so Stopped() is true before the first draw as well.
  isStopUpdatePos = true;
  if (auto* t = NumberTemplate.get()) t->setActive(false);
  eng::Transform* content = contentTrans.get() ? &contentTrans->transform() : &transform();
  Items.clear();
  for (int i = 0; i < count; ++i) {
    progress[static_cast<std::size_t>(i)] = static_cast<float>(i);
    _itemPos[static_cast<std::size_t>(i)] = Slot(i);
    if (!MakeNumber) continue;
    eng::GameObject* cell = MakeNumber(*content);
    if (!cell) continue;
    cell->transform().setLocalScale({1, 1, 1});
    cell->transform().setLocalPosition(Slot(i));
    cell->setActive(true);
    auto* number = cell->getComponent<LotteryNumber>();
    if (!number) number = cell->addComponent<LotteryNumber>();
    number->Index = i;
    number->SetValue(multis[static_cast<std::size_t>(i) % multis.size()]);
    Items.emplace_back(number);
  }
}

void ScrollToDraw::update() {
  if (!_startRunning || isStopUpdatePos) return;
  const float dt = engine().time().deltaTime;
  for (std::size_t i = 0; i < Items.size() && i < progress.size(); ++i) {
    LotteryNumber* cell = Items[i].get();
    float& p = progress[i];
    p += dt * AniMoveSpeed;
    const int k = static_cast<int>(std::floor(p));
    // Slot 6 is the right end, so reaching it wraps the cell: progress 6.3 becomes 0.3. Keeping
    // the fraction preserves the spacing between cells, though the cell is drawn at slot 0 for
    // this frame.
    if (k > count - 2) {
      p -= static_cast<float>(k);
      if (cell) cell->transform().setLocalPosition(_itemPos[0]);
      if (static_cast<int>(i) == lotteryIndex && isAutoStop) {
        isStopUpdatePos = true;
        eng::Log::info("展示奖励界面...");
        if (LotteryAction) LotteryAction(multis[static_cast<std::size_t>(lotteryIndex) % multis.size()]);
        return;
      }
      continue;
    }
    const float f = std::clamp(p - static_cast<float>(k), 0.0f, 1.0f);
    // Here k is at most 5, which keeps k + 1 inside the seven slots. Progress 2.25 lies a quarter
    // of the way from x -200 to x 0, at -150.
    const eng::Vec3 a = _itemPos[static_cast<std::size_t>(std::max(k, 0))];
    const eng::Vec3 b = _itemPos[static_cast<std::size_t>(std::max(k, 0) + 1)];
    if (cell) cell->transform().setLocalPosition(a + (b - a) * f);
  }
}

void ScrollToDraw::StartLottery() {
  // This replaces an index set earlier through SetLotteryIndex; one set during the draw still
  // counts.
  lotteryIndex = engine().random().range(0, 3);
  _startRunning = true;
  isAutoStop = false;
  isStopUpdatePos = false;
  slowDown(life_.token()).forget("multiplier strip");
}

eng::Task<void> ScrollToDraw::slowDown(eng::CancellationToken token) {
  AniMoveSpeed = 15;
  co_await eng::delay(2.0, eng::TimeBase::Game, token);
  AniMoveSpeed = 2;
  // The slow phase lasts 1 to 2 s, so a stop is permitted 3 to 4 s after the start. A lap of 6
  // slots at speed 2 takes another 3 s at most.
  co_await eng::delay(engine().random().range(0.5f, 1.0f) * 2.0, eng::TimeBase::Game, token);
  isAutoStop = true;
}

void ScrollToDraw::onDestroy() { life_.cancel(); }

}  // namespace game
