/*
 * Drops numbered balls into a drum one by one and later takes the result balls out in order.
 * StartLotto launches a coroutine that fills active_, queue_ and resultBalls_; RollOnce then walks
 * the last two in step and moves each pulled ball to recycled_, the pool TakeBall serves from
 * before it builds a new one. StartLotto only adds to active_, so StopLotto has to empty it
 * between draws. Waits end through draw_, for one draw, or life_, for the component, and
 * coroutines that use members after a wait test a handle to the component first.
 */
#include "game/lottery/drum/lotto_physic.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/lottery/drum/drum_layers.hpp"
#include "game/lottery/drum/drum_template.hpp"
#include "game/lottery/drum/lotto_phy_ball.hpp"
#include "game/lottery/drum/lotto_phy_circle.hpp"

namespace game {
namespace {

// Depth first: a child is tested before its own descendants, and those before the next sibling.
// The starting transform itself is not tested.
template <class T>
T* findBelow(eng::Transform& t) {
  for (std::size_t i = 0; i < t.childCount(); ++i) {
    auto* c = t.child(i);
    if (auto* x = c->gameObject().getComponent<T>()) return x;
    if (auto* x = findBelow<T>(*c)) return x;
  }
  return nullptr;
}

}  // namespace

void LottoPhysic::awake() {
  DrumLayers::Setup(engine());
  template_ = findBelow<LottoPhyBall>(transform());
  wall_ = findBelow<LottoPhyCircle>(transform());
  rod_ = findBelow<LottoPhyRod>(transform());
  // The template ball only lends its form; it stays hidden.
  if (auto* t = template_.get()) t->Recycle();
}

void LottoPhysic::onDestroy() {
  life_.cancel();
  if (draw_) draw_->cancel();
}

std::vector<int> LottoPhysic::activeNumbers() const {
  std::vector<int> out;
  for (const auto& a : active_) out.push_back(a.number);
  return out;
}

// Draws points in a cube until one falls inside the unit sphere, then scales x and y by 50 around
// a centre 250 above the wall. For p = (0.4, -0.6, 0.5) the squares add up to 0.77, so the point
// is kept and gives wall.x + 20, wall.y + 220. The z part counts in the test only; the result has
// z 0.
eng::Vec3 LottoPhysic::DropPoint() {
  const eng::Vec3 wall = wall_ ? wall_->transform().localPosition() : eng::Vec3{};
  // A random point inside a sphere of radius 50 (the z part only lifts it off the canvas plane).
  auto& r = engine().random();
  eng::Vec3 p;
  do {
    p = {r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f)};
  } while (p.x * p.x + p.y * p.y + p.z * p.z > 1.0f);
  return {wall.x + p.x * 50, wall.y + 250 + p.y * 50, 0};
}

int LottoPhysic::RandomWaitMs() { return engine().random().range(10, 444); }

// Handles whose ball no longer exists are dropped on the way. A reused ball goes back under the
// drum's parent, as a pull may have moved it to the front one. Null when no ball can be built.
LottoPhyBall* LottoPhysic::TakeBall() {
  auto* parent = BallParent ? &BallParent->transform() : &transform();
  while (!recycled_.empty()) {
    auto h = recycled_.front();
    recycled_.pop_front();
    if (auto* b = h.get()) {
      b->transform().setParent(parent, false);
      return b;
    }
  }
  auto* obj = buildDrumBall(engine(), parent);
  return obj ? obj->getComponent<LottoPhyBall>() : nullptr;
}

void LottoPhysic::StartLotto(int ballCount, const std::vector<int>& results, int lowest, int highest) {
  if (auto* w = wall_.get()) w->InitPhy(0, 0.05f);
  if (auto* r = rod_.get()) {
    r->InitPhy(0, 0);
    r->StartRotate(LottoPhyRod::kTurnSeconds);
  }
  if (draw_) draw_->cancel();
  draw_ = std::make_unique<eng::CancellationSource>();
  IsCreateComplete = false;
  // Either a stopped or restarted draw or the end of the component ends the drop.
  auto token = eng::CancellationToken::any(life_.token(), draw_->token());
  CreatePhyBall(ballCount, results, lowest, highest, 0.84f, 0.1f, token).forget("lottery drum drop");
}

// The results come by value because the coroutine outlives the caller's vector.
eng::Task<void> LottoPhysic::CreatePhyBall(int ballCount, std::vector<int> results, int lowest, int highest,
                                           float bounciness, float friction, eng::CancellationToken token) {
  eng::Handle<LottoPhysic> self(this);
  queue_.assign(results.begin(), results.end());
  pulled_ = 0;
  resultBalls_.clear();
  std::vector<int> others;
  for (int n = lowest; n <= highest; ++n)
    if (std::find(results.begin(), results.end(), n) == results.end()) others.push_back(n);
  auto& rng = engine().random();
  for (std::size_t i = others.size(); i > 1; --i)
    std::swap(others[i - 1], others[static_cast<std::size_t>(rng.range(0, static_cast<int>(i)))]);
  // With 20 balls and 6 results, 14 others drop. A count below the number of results gives 0
  // others, yet every result still gets a place in the order.
  const int wanted = std::max(0, ballCount - static_cast<int>(results.size()));
  if (static_cast<int>(others.size()) > wanted) others.resize(static_cast<std::size_t>(wanted));
  std::vector<std::pair<int, bool>> order;  // number, is a result ball
  for (int n : others) order.push_back({n, false});
  // Results go last and in order, which lets resultBalls_ be indexed by result position.
  for (int n : results) order.push_back({n, true});
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int number = order[i].first;
    const bool isResult = order[i].second;
    auto* ball = TakeBall();
    if (!ball) continue;
    active_.push_back({ball, number});
    if (isResult) resultBalls_.push_back(ball);
    ball->StartPhy(std::to_string(number), DropPoint(), bounciness, friction);
    co_await eng::delayMs(RandomWaitMs(), eng::TimeBase::Game, token);
    if (!self) co_return;
  }
  if (auto* t = template_.get()) t->Recycle();
  IsCreateComplete = true;
}

// The number leaves queue_ before the animation, so resultsLeft falls at once. Where no ball
// exists for that position yet, the number is returned without one.
eng::Task<int> LottoPhysic::RollOnce() {
  if (queue_.empty()) co_return -1;
  eng::Handle<LottoPhysic> self(this);
  const int number = queue_.front();
  queue_.pop_front();
  const std::size_t position = pulled_++;
  // (No conditional expression with a temporary here: g++ 12 may destroy such a temporary twice
  // inside a coroutine.)
  eng::Handle<LottoPhyBall> ball;
  if (position < resultBalls_.size()) ball = resultBalls_[position];
  if (auto* b = ball.get()) {
    const eng::Vec2 exit = wall_ ? wall_->GetExitPos() : eng::Vec2{};
    auto* front = FrontBallParent ? &FrontBallParent->transform() : &transform();
    co_await b->BecomeRewardBall(exit, front, life_.token());
    if (!self) co_return number;
    // The ball joins the pool only after its animation, so TakeBall cannot hand it out while it is
    // still moving.
    recycled_.push_back(ball);
    std::erase_if(active_, [&](const Active& a) { return a.ball == ball; });
  }
  co_return number;
}

eng::Task<void> LottoPhysic::RollSpecial() {
  if (queue_.size() != 1) co_return;
  // These balls stay in active_ and out of the pool, since DropSpecial drops the same ones again.
  for (auto& a : active_)
    if (auto* b = a.ball.get()) b->Recycle();
  co_await DropSpecial(life_.token());
}

eng::Task<void> LottoPhysic::DropSpecial(eng::CancellationToken token) {
  eng::Handle<LottoPhysic> self(this);
  std::vector<eng::Handle<LottoPhyBall>> balls;
  // A copy, because active_ may change during the waits. Newest first brings back the ball of the
  // last result early.
  for (auto it = active_.rbegin(); it != active_.rend(); ++it) balls.push_back(it->ball);
  auto* parent = BallParent ? &BallParent->transform() : &transform();
  for (auto& h : balls) {
    if (auto* b = h.get()) {
      b->transform().setParent(parent, false);
      b->StartSpecial(DropPoint());
    }
    co_await eng::delayMs(RandomWaitMs(), eng::TimeBase::Game, token);
    if (!self) co_return;
  }
}

void LottoPhysic::StopLotto() {
  // Cancelled before the lists are emptied, so that the drop does not go on filling them.
  if (draw_) draw_->cancel();
  for (auto& a : active_)
    if (auto* b = a.ball.get()) {
      b->Recycle();
      recycled_.push_back(a.ball);
    }
  active_.clear();
  queue_.clear();
  resultBalls_.clear();
  if (auto* r = rod_.get()) r->StopRotate();
  IsCreateComplete = false;
}

}  // namespace game
