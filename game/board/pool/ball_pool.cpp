/*
 * Records each ball the pool creates, beside the base pool's free list, so that rented balls can
 * still be found. Entries are added in the create hook and stay for the pool's life. Both queries
 * skip handles whose ball has been destroyed.
 */
#include "game/board/pool/ball_pool.hpp"

namespace game {

eng::Task<std::unique_ptr<BallPool>> BallPool::CreatePool() {
  Parts parts = co_await loadParts(kTemplate, kParentName);
  co_return std::unique_ptr<BallPool>(new BallPool(*parts.loader, std::move(parts.handle), parts.parent, "ball"));
}

Ball* BallPool::CreateInstance() {
  Ball* ball = TemplatePool<Ball>::CreateInstance();
  _balls.emplace_back(ball);
  return ball;
}

void BallPool::OnBeforeRent(Ball* ball) {
  TemplatePool<Ball>::OnBeforeRent(ball);
  ball->MarkRented();
}

std::vector<Ball*> BallPool::GetBoardBalls() const {
  std::vector<Ball*> out;
  for (auto& h : _balls)
    if (Ball* b = h.get(); b && b->Staus() == EBallStaus::EInBoard) out.push_back(b);
  return out;
}

std::vector<Ball*> BallPool::AllBalls() const {
  std::vector<Ball*> out;
  for (auto& h : _balls)
    if (Ball* b = h.get()) out.push_back(b);
  return out;
}

}  // namespace game
