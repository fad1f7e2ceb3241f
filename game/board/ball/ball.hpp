#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"
#include "game/board/ball/ball_types.hpp"

namespace eng {
class AlphaGroup;
class CircleCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
class SortingGroup;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace game {

class IPoolController;
class ISprCon;

// A numbered ball of the board, rented from the ball pool. It knows its kind, grade and life
// status, finds the equal balls it touches, and plays its own ways of leaving the board.
class Ball final : public eng::Component {
 public:
  // Parts of the ball template.
  eng::Handle<eng::SpriteRenderer> m_BallIcon;
  eng::Handle<eng::SpriteRenderer> m_ppIcon;
  eng::Handle<eng::GameObject> m_StateAbsorb;
  eng::Handle<eng::SpriteRenderer> m_OutLine;
  eng::Handle<eng::SortingGroup> m_SortingGroup;
  eng::Handle<eng::CircleCollider2D> _ballIconCollider;
  eng::Handle<eng::Rigidbody2D> _rigidbody;
  eng::Handle<eng::AlphaGroup> _group2D;

  int Grade = 0;
  bool AdditionAbsorbState = false;
  eng::Vec2 RealRadius;
  eng::Vec3 LastPosition;

  static Ball* CreateInstance(IPoolController& pools);

  void SetData(EBallType type, int grade, EBallStaus status);
  void SwitchType(EBallType type, bool isAnim);
  // The animated form returns the grade sequence (not yet played); otherwise an empty one.
  eng::Sequence SwitchGrade(int grade, bool isAnim, std::function<void()> onStart);
  void SwitchOutline(bool enable);
  void SwitchStaus(EBallStaus status);
  void SwitchAdditonState(bool open);
  void SwitchColliderStaus(bool on);
  void StartDrop(eng::Transform& container, float x, float y);
  void SavePositionToLast();
  // The per-frame work of a ball: its picture stays upright while the body rolls.
  void KeepIconUpright();

  std::vector<Ball*> GetInterBalls() const;
  // Touching balls of the same grade that are neither special by kind nor leaving the board.
  std::vector<Ball*> GetSameGradeColliders() const;
  void CollectSameGradeColliders(std::vector<Ball*>& out) const;
  // The touching equal-grade group, this ball first, in the order the search met them.
  std::vector<Ball*> GetInterBallLinked() const;
  // For a search over balls: a stamp no ball carries yet, and marking a ball with it (false when
  // the ball already was), so that a search needs no set of its own.
  static std::uint32_t NewSearchStamp();
  bool MarkSearched(std::uint32_t stamp) const;

  eng::Tween DoEnterTouchBall(eng::Vec2 target, std::function<void()> onMoveTarget);
  eng::Tween DoHammerTween();
  eng::Tween DoReturnScaleTween();
  void DoLevelUpReturnTween();
  eng::Task<void> Do2048BoomTween(std::function<void()> effBoom);
  void ToReturnNoAnim();
  void OnReturnBefore();
  void OnReturnAfter();

  EBallType Type() const { return _eBallType; }
  EBallStaus Staus() const { return _EBallStaus; }
  int Number() const;
  bool IsPP() const { return _eBallType == EBallType::EPP; }
  bool IsAma() const { return _eBallType == EBallType::EAma; }
  bool IsGift() const { return _eBallType == EBallType::EGift; }
  bool IsNormal() const { return _eBallType == EBallType::ENormal; }
  bool IsRdm() const { return IsGift() || IsPP() || IsAma(); }
  bool Is2048() const { return Grade == 11; }
  bool IsSpecial() const { return IsRdm() || AdditionAbsorbState || Is2048(); }
  bool IsStatic() const;
  bool IsInBoard() const { return _EBallStaus == EBallStaus::EInBoard; }
  bool IsDisableOutLine() const { return Grade == 0; }
  // Leaving the board: returning, or bursting as a "2048" ball. Board queries and taps skip it.
  bool IsLeaving() const { return _EBallStaus == EBallStaus::EReturning || bursting_; }
  bool IsBursting() const { return bursting_; }
  eng::Vec2 CenterPos() const;
  eng::Rigidbody2D* Rigidbody() const { return _rigidbody.get(); }
  // Counts the ball's trips out of the pool: a callback that kept a ball from an earlier trip
  // compares it to see whether the ball is still the one it knew.
  std::uint32_t Rentals() const { return rentals_; }
  void MarkRented();
  // The id of every tween that acts on this ball (the ball's own, killed when it returns).
  eng::TweenId TweenKey() const;

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  friend struct ColliderHelper;
  void recomputeRadius();
  void setFace(const char* name);
  eng::Tween shrinkAndReturn(float duration);

  EBallType _eBallType = EBallType::ENone;
  EBallStaus _EBallStaus = EBallStaus::ENone;
  // The outline's fade-in was started and not forgotten since (by switching the outline off).
  bool outlineFadeRemembered_ = false;
  ISprCon* sprites_ = nullptr;
  bool bursting_ = false;
  std::uint32_t rentals_ = 0;
  mutable std::uint32_t searchMark_ = 0;
  eng::Handle<eng::Collider2D> registeredCollider_;
};

}  // namespace game
