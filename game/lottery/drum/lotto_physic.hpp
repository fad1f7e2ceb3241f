#pragma once
#include <deque>
#include <memory>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class LottoPhyBall;
class LottoPhyCircle;
class LottoPhyRod;

// The drawing drum: replays a draw whose numbers are already fixed. Balls tumble in a turning
// drum; each pull takes the ball of the next result number out through the exit. Physics only
// animates: the numbers and their order are the result's.
class LottoPhysic final : public eng::Component {
 public:
  eng::Handle<eng::GameObject> BallParent;       // balls in the drum
  eng::Handle<eng::GameObject> FrontBallParent;  // where a pulled ball goes

  // Drops `ballCount` balls: the result numbers and others of lowest..highest chosen at random.
  void StartLotto(int ballCount, const std::vector<int>& results, int lowest, int highest);
  bool IsCreateComplete = false;
  // The next pull's number once its ball has left the drum; -1 when no result number is left.
  eng::Task<int> RollOnce();
  // The lucky phase: with one result number left, the balls in the drum drop in again in red.
  eng::Task<void> RollSpecial();
  void StopLotto();

  std::size_t activeCount() const { return active_.size(); }
  std::size_t recycledCount() const { return recycled_.size(); }
  // The numbers of the balls now in the drum, in creation order.
  std::vector<int> activeNumbers() const;
  std::size_t resultsLeft() const { return queue_.size(); }
  LottoPhyRod* rod() const { return rod_.get(); }
  LottoPhyCircle* wall() const { return wall_.get(); }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  struct Active {
    eng::Handle<LottoPhyBall> ball;
    int number = 0;
  };
  eng::Task<void> CreatePhyBall(int ballCount, std::vector<int> results, int lowest, int highest, float bounciness,
                                float friction, eng::CancellationToken token);
  eng::Task<void> DropSpecial(eng::CancellationToken token);
  LottoPhyBall* TakeBall();
  eng::Vec3 DropPoint();
  int RandomWaitMs();

  eng::Handle<LottoPhyBall> template_;
  eng::Handle<LottoPhyCircle> wall_;
  eng::Handle<LottoPhyRod> rod_;
  std::vector<Active> active_;
  std::deque<eng::Handle<LottoPhyBall>> recycled_;
  std::deque<int> queue_;
  std::vector<eng::Handle<LottoPhyBall>> resultBalls_;  // by result position
  std::size_t pulled_ = 0;
  eng::CancellationSource life_;
  std::unique_ptr<eng::CancellationSource> draw_;
};

}  // namespace game
