/*
 * Drives one pooled ball from rent to return: its face, scale, collider, outline ring and leaving
 * tweens. SwitchStaus couples the status to collision, physics and drawing layer, so a ball is set
 * up with SetData while inert and enters play through StartDrop. The leaving methods start tweens
 * that end in OnReturnAfter, which hands the ball back to the pool and clears its state. Because
 * the same object is rented again, delayed callbacks hold a handle and the rental count and do
 * nothing if either no longer matches. Group searches write marks into the balls themselves.
 */
#include "game/board/ball/ball.hpp"

#include <cmath>
#include <deque>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/alpha_group.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/value_tweens.hpp"
#include "framework/core/core.hpp"
#include "game/board/ball/collider_helper.hpp"
#include "game/board/ball/ex_component.hpp"
#include "game/board/ball/number_helper.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "game/board/sprite/spr_controller.hpp"
#include "game/shell/config/game_const.hpp"

namespace game {

namespace {
// Ball tweens are found by an id that no other kind of tween uses: a high tag plus the ball's id.
constexpr std::int64_t kBallTweenTag = std::int64_t{1} << 40;

// Linear in the grade: grade 0 gives BallScaleMin and each further grade adds one BallScaleFactor.
float gradeScale(int grade) { return GameConst::BallScaleMin + GameConst::BallScaleFactor * static_cast<float>(grade); }

// Stamps go up in steps of two because GetInterBallLinked uses a pair: the even stamp for balls in
// its result and the odd one after it for balls still queued. After 2, the next search gets 4, so
// neither 2 nor 3 can be mistaken for one of its marks.
std::uint32_t nextSearchStamp() {
  static std::uint32_t stamp = 0;
  stamp += 2;
  if (stamp == 0) stamp = 2;  // marks of 0 and 1 mean "never searched"
  return stamp;
}
}  // namespace

Ball* Ball::CreateInstance(IPoolController& pools) { return pools.PoolBall()->Rent(); }

eng::TweenId Ball::TweenKey() const { return eng::TweenId(kBallTweenTag + instanceId()); }

void Ball::awake() {
  if (!_group2D) _group2D = gameObject().getComponent<eng::AlphaGroup>();
  if (auto* core = fw::Core::main(); core && core->container().isBound<ISprCon>())
    sprites_ = &core->container().resolve<ISprCon>();
  gameObject().setTag(GameConst::Tag_Ball);
  // Registered only when the collider's attached body sits on this very object.
  if (auto* c = _ballIconCollider.get(); c && c->attachedRigidbody() && &c->attachedRigidbody()->gameObject() == &gameObject()) {
    ColliderHelper::RegisterBall(*c, *this);
    registeredCollider_ = c;
  }
  SwitchOutline(false);
  // A new ball starts inert, with collider and simulation off, until StartDrop puts it on the
  // board.
  SwitchStaus(EBallStaus::ENone);
}

void Ball::update() { KeepIconUpright(); }

void Ball::onDestroy() {
  // The collider may have gone before the ball: only a live one still names it.
  if (auto* c = registeredCollider_.get()) ColliderHelper::UnregisterBall(*c, *this);
  registeredCollider_ = nullptr;
}

void Ball::KeepIconUpright() {
  if (auto* icon = m_BallIcon.get()) icon->transform().setRotation(0);
  // The outline is a ring, the same at every angle; kept upright it is drawn as an upright
  // picture, which costs a fraction of a turned one on the processor's canvas.
  if (auto* outline = m_OutLine.get()) outline->transform().setRotation(0);
}

// Two to the power of the grade: grade 3 gives 8 and grade 10 gives 1024. Grades above 11 stay at
// 2048, and special balls, whose grade is 0, give 0.
int Ball::Number() const {
  if (Grade <= 0) return 0;
  if (Grade >= 11) return 2048;
  return 1 << Grade;
}

bool Ball::IsStatic() const {
  // Compares how far the two positions are from the origin, not how far the ball moved.
  float now = transform().position().sqrLength();
  return std::abs(now - LastPosition.sqrLength()) < GameConst::BallStopFactor;
}

eng::Vec2 Ball::CenterPos() const { return transform().position().xy(); }

void Ball::MarkRented() {
  // Makes callbacks from an earlier trip fail their comparison with the count they captured.
  ++rentals_;
  if (auto* body = _rigidbody.get()) {
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
  }
  transform().setRotation(0);
}

void Ball::setFace(const char* name) {
  if (auto* icon = m_BallIcon.get()) icon->setSprite(sprites_ ? sprites_->GetBallSprByName(name) : nullptr);
}

void Ball::recomputeRadius() {
  float r = _ballIconCollider ? _ballIconCollider->radius() : 0.5f;
  eng::Vec3 s = transform().localScale();
  RealRadius = {r * s.x, r * s.y};
}

// Writes the status field directly, so collider, body and sorting layer stay as they were;
// SwitchStaus is what applies them. Grade is stored before SwitchType because a normal ball takes
// its face and scale from it.
void Ball::SetData(EBallType type, int grade, EBallStaus status) {
  Grade = grade;
  _eBallType = type;
  _EBallStaus = status;
  SwitchType(type, false);
}

void Ball::SwitchType(EBallType type, bool isAnim) {
  if (auto* pp = m_ppIcon.get()) pp->gameObject().setActive(false);
  _eBallType = type;
  auto special = [this](const char* face, float scale) {
    Grade = 0;
    setFace(face);
    transform().setLocalScale({scale, scale, scale});
  };
  switch (type) {
    case EBallType::ENormal:
      // Passes the ball's own grade, so SwitchGrade sees no change and sets face and scale at
      // once, even when isAnim is true.
      SwitchGrade(Grade, isAnim, nullptr);
      break;
    case EBallType::EGift:
      special("gift", 0.7f);
      break;
    case EBallType::EPP:
      special("pp", 1.5f);
      break;
    case EBallType::EAma:
      special("am", 1.5f);
      break;
    case EBallType::ENone:
      // Leaves face, scale, grade and radius untouched.
      return;
  }
  recomputeRadius();
}

eng::Sequence Ball::SwitchGrade(int grade, bool isAnim, std::function<void()> onStart) {
  const int old = Grade;
  // Must precede SwitchOutline, which reads Grade: a ball that has just reached grade 11 keeps its
  // ring although false is passed.
  Grade = grade;
  SwitchOutline(false);
  eng::Sequence seq;
  const float s = gradeScale(grade);
  if (grade != old && isAnim) {
    eng::Handle<Ball> self(this);
    // Keeps the current z scale, while the immediate form below sets all three axes.
    eng::Vec3 to{s, s, transform().localScale().z};
    auto scale = eng::tween::scale(transform(), to, 0.2f).setEase(eng::Ease::Linear).onStart([self, onStart] {
      if (onStart) onStart();
      if (Ball* b = self.get()) b->setFace(std::to_string(b->Number()).c_str());
    });
    seq = eng::tween::sequence(engine()).setId(TweenKey()).append(scale);
  } else {
    setFace(std::to_string(Number()).c_str());
    transform().setLocalScale({s, s, s});
  }
  recomputeRadius();
  return seq;
}

void Ball::SwitchOutline(bool enable) {
  auto* outline = m_OutLine.get();
  if (!outline) return;
  // Grade 0 never shows the ring, grade 11 shows it whatever is asked, and the grades between
  // follow `enable`.
  const bool active = (enable && Grade != 0) || Grade == 11;
  outline->gameObject().setActive(active);
  if (!active) {
    outlineFadeRemembered_ = false;
    return;
  }
  // Repeated calls while the ring is showing must not restart the fade from transparent.
  if (outlineFadeRemembered_) return;
  outline->setColor(NumberHelper::GetColorByGrade(Grade));
  ExComponent::SetAlpha(*outline, 0);
  eng::tween::fade(*outline, 1.0f, 0.3f).setEase(eng::Ease::OutQuad);
  outlineFadeRemembered_ = true;
}

void Ball::SwitchAdditonState(bool open) {
  AdditionAbsorbState = open;
  if (auto* marker = m_StateAbsorb.get()) marker->setActive(open);
}

void Ball::SwitchColliderStaus(bool on) {
  if (auto* c = _ballIconCollider.get()) c->setEnabled(on);
  if (auto* body = _rigidbody.get()) body->setSimulated(on);
}

// Clears the absorb state on every status change, so that state has to be switched on after the
// status, not before.
void Ball::SwitchStaus(EBallStaus status) {
  SwitchAdditonState(false);
  _EBallStaus = status;
  auto* group = m_SortingGroup.get();
  switch (status) {
    case EBallStaus::EReturning:
      if (group) group->setSortingLayerName(GameConst::SortingLayer_BallReturning);
      SwitchColliderStaus(false);
      break;
    case EBallStaus::EInBoard:
      if (group) group->setSortingLayerName(GameConst::SortingLayer_BallNormal);
      SwitchColliderStaus(true);
      break;
    case EBallStaus::ENone:
      if (group) group->setSortingLayerName(GameConst::SortingLayer_BallNormal);
      SwitchColliderStaus(false);
      break;
  }
}

void Ball::StartDrop(eng::Transform& container, float x, float y) {
  // Read before the scale is zeroed, since it is the size the ball grows back to in 0.2 s.
  const eng::Vec3 scale = transform().localScale();
  transform().setLocalScale({0, 0, 0});
  // Under the ball's id, so that a ball leaving the board within the grow does not keep growing.
  eng::tween::scale(transform(), scale, 0.2f).setId(TweenKey());
  transform().setParent(&container, false);
  const float z = transform().position().z;
  // Shifts the ball by its radius towards x = 0, and down by the same measure: with radius 0.5, x
  // = 3 becomes 2.5 and x = -3 becomes -2.5. RealRadius still holds the full size although the
  // scale is zero at this point.
  if (x > 0)
    transform().setPosition({x - RealRadius.x, y - RealRadius.y, z});
  else
    transform().setPosition({x + RealRadius.x, y - RealRadius.y, z});
  SwitchStaus(EBallStaus::EInBoard);
}

void Ball::SavePositionToLast() { LastPosition = transform().position(); }

std::vector<Ball*> Ball::GetInterBalls() const {
  std::vector<Ball*> out;
  if (auto* c = _ballIconCollider.get()) ColliderHelper::CollectInterBalls(*c, out);
  return out;
}

// Appends to `out` and filters only the part it added, moving the matches forward in place; what
// the caller already had in the list stays.
void Ball::CollectSameGradeColliders(std::vector<Ball*>& out) const {
  auto* c = _ballIconCollider.get();
  if (!c) return;
  const std::size_t from = out.size();
  ColliderHelper::CollectInterBalls(*c, out);
  std::size_t keep = from;
  for (std::size_t i = from; i < out.size(); ++i) {
    Ball* b = out[i];
    if (!b->IsRdm() && !b->IsLeaving() && b->Grade == Grade) out[keep++] = b;
  }
  out.resize(keep);
}

std::vector<Ball*> Ball::GetSameGradeColliders() const {
  std::vector<Ball*> out;
  CollectSameGradeColliders(out);
  return out;
}

std::uint32_t Ball::NewSearchStamp() { return nextSearchStamp(); }

// A ball holds a single mark, so a newer search overwrites an older one's; two searches cannot be
// interleaved over the same balls.
bool Ball::MarkSearched(std::uint32_t stamp) const {
  if (searchMark_ == stamp) return false;
  searchMark_ = stamp;
  return true;
}

// Breadth-first search through touching balls of equal grade. If A touches B and B touches C, A
// gets {A, B, C} even though A and C are apart. A ball with no match returns just itself.
std::vector<Ball*> Ball::GetInterBallLinked() const {
  const std::uint32_t inSet = nextSearchStamp(), inWork = inSet + 1;
  std::vector<Ball*> result{const_cast<Ball*>(this)};
  searchMark_ = inSet;
  // Both buffers are kept between calls to reuse their memory, so the search must not be
  // re-entered or run on two threads.
  static std::vector<Ball*> touching;
  static std::deque<Ball*> work;
  touching.clear();
  work.clear();
  CollectSameGradeColliders(touching);
  for (Ball* b : touching) {
    b->searchMark_ = inWork;
    work.push_back(b);
  }
  while (!work.empty()) {
    Ball* b = work.front();
    work.pop_front();
    // The first loop queues without looking at marks, so this check keeps a ball that was queued
    // twice from being listed twice.
    if (b->searchMark_ != inSet) {
      b->searchMark_ = inSet;
      result.push_back(b);
    }
    touching.clear();
    b->CollectSameGradeColliders(touching);
    for (Ball* n : touching)
      if (n->searchMark_ != inSet && n->searchMark_ != inWork) {
        // Marked when queued, not when taken out, so that another neighbour does not queue it
        // again.
        n->searchMark_ = inWork;
        work.push_back(n);
      }
  }
  return result;
}

// --------------------------------------------------------------- leaving the board

eng::Tween Ball::shrinkAndReturn(float duration) {
  eng::Handle<Ball> self(this);
  // Captured by value: if the ball has been returned and rented again by the time the tween
  // completes, the counts differ and the new trip is left alone.
  const std::uint32_t trip = rentals_;
  return eng::tween::scale(transform(), 0.0f, duration).setId(TweenKey()).onComplete([self, trip] {
    if (Ball* b = self.get(); b && b->rentals_ == trip) b->OnReturnAfter();
  });
}

// The move takes 0.3 s and the shrink 0.5 s, so onMoveTarget runs while the ball is still
// shrinking and not yet back in the pool. The status changes first, so the ball collides with
// nothing on its way.
eng::Tween Ball::DoEnterTouchBall(eng::Vec2 target, std::function<void()> onMoveTarget) {
  SwitchStaus(EBallStaus::EReturning);
  auto move = eng::tween::move(transform(), {target.x, target.y, transform().position().z}, 0.3f).setId(TweenKey());
  if (onMoveTarget) move.onComplete(std::move(onMoveTarget));
  return shrinkAndReturn(0.5f);
}

eng::Tween Ball::DoHammerTween() {
  SwitchStaus(EBallStaus::EReturning);
  return shrinkAndReturn(0.3f);
}

eng::Tween Ball::DoReturnScaleTween() {
  SwitchStaus(EBallStaus::EReturning);
  return shrinkAndReturn(0.3f);
}

void Ball::DoLevelUpReturnTween() {
  SwitchStaus(EBallStaus::EReturning);
  shrinkAndReturn(0.5f);
}

// The status stays as it was during the burst, so the collider remains on; only bursting_ makes
// IsLeaving true until OnReturnBefore runs at the end.
eng::Task<void> Ball::Do2048BoomTween(std::function<void()> effBoom) {
  // From here on the ball is leaving: a second tap must not start a second burst.
  bursting_ = true;
  const eng::Vec3 s = transform().localScale();
  eng::ShakeDef shake{1.0f, 10, 90.0f, true};
  auto grow = eng::tween::scale(transform(), s * 1.5f, 0.5f);
  if (effBoom) grow.onComplete(std::move(effBoom));
  auto seq = eng::tween::sequence(engine()).setId(TweenKey()).setDelay(0.2f);
  seq.append(eng::tween::shakePosition(transform(), 0.5f, shake)).join(grow);
  if (auto* group = _group2D.get()) seq.join(eng::tween::fade(*group, 0.0f, 0.3f));
  eng::Handle<Ball> self(this);
  const std::uint32_t trip = rentals_;
  co_await seq.awaitCompletion();
  // The ball may have been destroyed or rented again during the wait, so from here it is reached
  // only through the handle.
  if (Ball* b = self.get(); b && b->rentals_ == trip) {
    b->OnReturnBefore();
    b->OnReturnAfter();
  }
}

// Setting EReturning first also gets the call past the early exit in OnReturnAfter, which skips
// balls with neither type nor status.
void Ball::ToReturnNoAnim() {
  SwitchStaus(EBallStaus::EReturning);
  OnReturnAfter();
}

void Ball::OnReturnBefore() { SwitchStaus(EBallStaus::EReturning); }

void Ball::OnReturnAfter() {
  // Already back in the pool: a late callback must not reset a ball that may be rented again.
  if (_eBallType == EBallType::ENone && _EBallStaus == EBallStaus::ENone) return;
  AdditionAbsorbState = false;
  // Stops a move, shrink or burst still running under the ball's id before the pool takes the
  // ball, so that none of them goes on changing it there.
  eng::TweenManager::of(engine()).kill(TweenKey());
  if (auto* core = fw::Core::main(); core && core->container().isCreated<IPoolController>())
    if (auto* pool = core->container().resolve<IPoolController>().PoolBall()) pool->Return(this);
  // Type and status both become ENone, which is what turns a second call away at the top. The
  // scale is not restored here; the next SwitchType to a real type sets it.
  _eBallType = EBallType::ENone;
  SwitchStaus(EBallStaus::ENone);
  SwitchOutline(false);
  bursting_ = false;
  // Undoes the burst's fade, which would otherwise leave the ball invisible on its next trip.
  if (auto* group = _group2D.get()) group->setAlpha(1);
}

}  // namespace game
