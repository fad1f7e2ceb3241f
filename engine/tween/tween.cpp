/*
 * Carries out the calls made on tween handles. A method looks up the live node behind its handle
 * and does nothing when there is none. Otherwise it sets a field that goTo, advance and startup
 * read as time moves on, or hands over to killNode, setTarget or addOwner. Some settings are
 * refused on a tween inside a sequence, or once startup has read them.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tween_node.hpp"
#include "engine/tween/tween_registry.hpp"

namespace eng {

using detail::TweenAccess;

bool TweenRef::isActive() const { return TweenAccess::lock(*this) != nullptr; }

// A finished child stays alive inside its sequence, so completeness is tested apart from being
// alive. The paused flag is looked for all the way up, because pause() sets it only on the
// outermost node.
bool TweenRef::isPlaying() const {
  auto n = TweenAccess::lock(*this);
  if (!n || n->complete) return false;
  for (const detail::TweenNode* p = n.get(); p; p = p->parent)
    if (p->paused) return false;
  return true;
}

float TweenRef::duration() const {
  auto n = TweenAccess::lock(*this);
  return n ? static_cast<float>(n->duration) : 0.0f;
}

void TweenRef::kill(bool complete) const {
  if (auto n = TweenAccess::lock(*this))
    detail::killNode(*n, complete ? detail::KillMode::Complete : detail::KillMode::Normal);
}

void TweenRef::pause() const {
  if (auto n = TweenAccess::lock(*this); n && !n->parent) n->paused = true;
}

void TweenRef::play() const {
  if (auto n = TweenAccess::lock(*this); n && !n->parent) n->paused = false;
}

// Everyone waiting on one tween shares a single state, made by the first wait. completedOnce stays
// set when a sequence rewinds its child, so a wait begun after that is already over.
Task<void> TweenRef::awaitCompletion() const {
  std::shared_ptr<detail::TweenRegistry> keep;
  const auto* slot = TweenAccess::slot(*this, keep);
  if (slot && slot->node && !slot->node->dead) {
    auto& n = slot->node;
    if (n->completedOnce) return Task<void>::completed();
    if (!n->completion) n->completion = std::make_shared<detail::TaskState<void>>();
    return Task<void>(n->completion);
  }
  if (slot && slot->endedComplete) return Task<void>::completed();
  return Task<void>::fromException(std::make_exception_ptr(OperationCanceled()));
}

namespace {
bool refuseNested(const detail::TweenNode& n, const char* what) {
  if (!n.parent) return false;
  Log::warning("{} is ignored on a tween inside a sequence", what);
  return true;
}
}  // namespace

void TweenRef::setEaseImpl(Ease e) {
  if (auto n = TweenAccess::lock(*this)) n->ease = e;
}

void TweenRef::setDelayImpl(float seconds) {
  auto n = TweenAccess::lock(*this);
  if (!n || refuseNested(*n, "setDelay")) return;
  n->delay = std::max(0.0f, seconds);
}

void TweenRef::setLoopsImpl(int count, LoopType type) {
  auto n = TweenAccess::lock(*this);
  if (!n || refuseNested(*n, "setLoops")) return;
  // A negative count is stored as -1 and 0 is raised to 1, so -3 loops forever and 0 plays once.
  n->loops = count < 0 ? -1 : std::max(1, count);
  n->loopType = type;
}

void TweenRef::setIdImpl(TweenId id) {
  if (auto n = TweenAccess::lock(*this)) n->id = std::move(id);
}

// A former target is not let go: detail::setTarget keeps it as a link, so the tween still dies
// with it.
void TweenRef::setTargetImpl(Object& target) {
  if (auto n = TweenAccess::lock(*this)) detail::setTarget(*n, target);
}

void TweenRef::linkToImpl(Object& owner) {
  if (auto n = TweenAccess::lock(*this)) detail::addOwner(*n, owner);
}

void TweenRef::setTimeScaleImpl(float scale) {
  if (auto n = TweenAccess::lock(*this)) n->timeScale = std::max(0.0f, scale);
}

void TweenRef::setUpdateImpl(TimeBase base) {
  if (auto n = TweenAccess::lock(*this)) n->base = base;
}

void TweenRef::setCallbackImpl(Callback which, std::function<void()> fn) {
  auto n = TweenAccess::lock(*this);
  if (!n) return;
  switch (which) {
    case Callback::Start:
      n->onStart = std::move(fn);
      break;
    case Callback::Update:
      n->onUpdate = std::move(fn);
      break;
    case Callback::StepComplete:
      n->onStepComplete = std::move(fn);
      break;
    case Callback::Complete:
      n->onComplete = std::move(fn);
      break;
    case Callback::Kill:
      n->onKill = std::move(fn);
      break;
  }
}

Tween& Tween::setRelative(bool on) {
  auto n = TweenAccess::lock(*this);
  if (!n) return *this;
  if (n->initialized || n->reversed)
    Log::warning("setRelative after the tween has started or after from() is ignored");
  else
    n->relative = on;
  return *this;
}

// The track is reversed at once with the relative flag as it stands, so setRelative must come
// first; startup then skips its capture. A second call returns early instead of swapping the ends
// back.
Tween& Tween::from() {
  auto n = TweenAccess::lock(*this);
  if (!n || n->reversed || n->orphaned()) return *this;
  if (n->initialized) {
    Log::warning("from() after the tween has started is ignored");
    return *this;
  }
  n->track->reverse(n->relative);
  n->reversed = true;
  return *this;
}

// The division happens in startup: a distance of 10 with a duration of 5 gives 2 seconds. Until
// then duration() still returns the speed.
Tween& Tween::setSpeedBased(bool on) {
  auto n = TweenAccess::lock(*this);
  if (!n || refuseNested(*n, "setSpeedBased")) return *this;
  if (n->initialized)
    Log::warning("setSpeedBased after the tween has started is ignored");
  else
    n->speedBased = on;
  return *this;
}

}  // namespace eng
