#pragma once
#include <cstdint>
#include <vector>

#include "engine/async/subscription.hpp"
#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "framework/core/behaviour.hpp"
#include "game/board/ball/special_ball_data.hpp"

namespace eng {
class EdgeCollider2D;
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class ActionCommand;
class Ball;
class IAudio;
class ICommand;
class IFX;
class IGameController;
class IPoolController;
class ITaskM;

// The walled board: drops balls every 0.1 s until the pile reaches the top edge, outlines the
// touching equal balls every 0.5 s and asks for the finish warning once no move is left on a
// settled full pile; clears the small balls on a level-up and paces the special balls.
class GameBoard final : public fw::Behaviour {
 public:
  // Set by the board template.
  eng::Handle<eng::EdgeCollider2D> m_BoardEdgeTop;
  eng::Handle<eng::GameObject> m_ContainerBall;

  GameBoard();
  ~GameBoard() override;

  // The loops idle while set; the controller writes it after every status request.
  bool PauseAllLoops = false;

  void NormalStart();
  void Receive();
  void ReturnBoardBalls();
  void StopAllLoops();
  void StopDropBall();
  void Show();
  void Hide();

  // Balls on the board; balls already leaving it are left out.
  std::vector<Ball*> GetBoardBalls() const;
  std::vector<Ball*> GetBallsByGrade(int grade) const;
  int GetMaxGrade() const;
  Ball* CheckRanAbsorbBall() const;
  void WriteToLinkDesCount();
  void OnWillDesPPBall(bool isHas);
  void CheckDesRdmBall(const Ball& ball);
  Ball* CheckAbsorbBall();
  int ReturnBoradBallsByNumber(int number);
  void OnClickAmaBall() { _amaBall.OnDesBall(); }
  void OnClickPPBall() { _ppBall.OnDesBall(); }
  void OnClickGiftBall() { _giftBall.OnDesBall(); }

  // Any ball touches the top edge.
  bool CheckOutRange() const;
  // The level-up clearing: returns how many balls leave; `grade` gets the cleared grade.
  int ReturnBoradBallsOfLevelUp(int& grade);
  // One step of the link check (what the 0.5 s loop hands to the controller).
  void CheckLinkedBallsAndOutline(ActionCommand& command);
  void DropOneBall();
  float GetDropX();

  const SpecialBallData& PPQuota() const { return _ppBall; }
  const SpecialBallData& GiftQuota() const { return _giftBall; }
  const SpecialBallData& AmaQuota() const { return _amaBall; }
  float MinX() const { return _MinX; }
  float MaxX() const { return _MaxX; }
  float DropY() const;
  eng::Transform* Container() const;
  bool LoopsRunning() const { return loopsRunning_; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void startLoops();
  eng::Task<void> IEDropBall(eng::CancellationToken token);
  void UpdatePerSec();
  void OnLevelUpHandler();
  std::vector<Ball*> containerBalls() const;

  IPoolController& pools_;
  IGameController& controller_;
  ICommand& commands_;
  ITaskM& tasks_;
  IFX& fx_;
  IAudio& audio_;

  SpecialBallData _ppBall{2, 1, 2};
  SpecialBallData _giftBall{1, 30, 0};
  SpecialBallData _amaBall{1, 1, 1};
  bool _lastRanLeft = false;
  float _MaxX = 0, _MinX = 0;

  // Every loop of the board runs under this source; stopping the loops cancels it.
  eng::CancellationSource loops_;
  eng::CancellationSource dropLoop_;
  eng::Subscription linkCheck_;
  bool loopsRunning_ = false;
  std::uint64_t levelUpHandler_ = 0;
};

}  // namespace game
