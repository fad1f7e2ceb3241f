/*
 * Gives the engine one place to update, count and kill its tweens. The state lives in a shared
 * registry that handles refer to weakly, so they can outlast the manager. Bulk kills filter the
 * registry's live nodes and pass each hit to killNode, which also ends whatever is nested in it.
 */
#include "engine/tween/tween_manager.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/tween/tween_node.hpp"
#include "engine/tween/tween_registry.hpp"

namespace eng {

using detail::KillMode;

TweenManager::TweenManager(Engine& engine)
    : engine_(engine), reg_(std::make_shared<detail::TweenRegistry>(engine)) {}

TweenManager::~TweenManager() { shutdown(); }

TweenManager& TweenManager::of(Engine& engine) {
  if (auto* m = engine.system<TweenManager>()) return *m;
  return engine.addSystem(std::make_unique<TweenManager>(engine));
}

TweenManager& TweenManager::get() { return of(Engine::get()); }

const TweenSettings& TweenManager::settings() const { return reg_->settings; }

// Negative capacities become 0, which also keeps the cast to an unsigned size from turning them
// into a huge reservation. Clearing the warned flags lets the new limits warn again.
void TweenManager::setCapacity(int tweens, int sequences) {
  auto& s = reg_->settings;
  s.tweenCapacity = std::max(0, tweens);
  s.sequenceCapacity = std::max(0, sequences);
  reg_->warnedTweens = reg_->warnedSequences = false;
  reg_->slots.reserve(static_cast<std::size_t>(s.tweenCapacity + s.sequenceCapacity));
}

void TweenManager::setSafeMode(bool on) { reg_->settings.safeMode = on; }
bool TweenManager::safeMode() const { return reg_->settings.safeMode; }
void TweenManager::setDefaultEase(Ease ease) { reg_->settings.defaultEase = ease; }

namespace {
template <class Match>
int killMatching(detail::TweenRegistry& reg, bool complete, Match&& match) {
  // Matches are taken first: a callback may start new tweens that match, and those live on.
  std::vector<std::shared_ptr<detail::TweenNode>> hits;
  for (auto& n : reg.liveNodes())
    if (match(*n)) hits.push_back(n);
  int killed = 0;
  for (auto& n : hits) {
    // Killing a sequence marks its children dead too, so a child that matched as well and comes
    // later in the list is neither killed twice nor counted.
    if (n->dead) continue;
    detail::killNode(*n, complete ? KillMode::Complete : KillMode::Normal);
    ++killed;
  }
  return killed;
}
}  // namespace

int TweenManager::kill(const TweenId& id, bool complete) {
  // Without this test an empty id would equal the id of every tween that was never given one.
  if (id.empty()) return 0;
  return killMatching(*reg_, complete, [&](const detail::TweenNode& n) { return n.id == id; });
}

// The address alone is not enough: a new object may occupy the memory of a destroyed one, so the
// handle must also still resolve.
int TweenManager::killTarget(Object& target, bool complete) {
  return killMatching(*reg_, complete, [&](const detail::TweenNode& n) {
    return n.hasTarget && n.target.rawUnchecked() == &target && n.target.get() != nullptr;
  });
}

// Only outermost nodes are matched, as their children end with them; a sequence of three tweens
// therefore adds 1 to the result.
int TweenManager::killAll(bool complete) {
  return killMatching(*reg_, complete, [](const detail::TweenNode& n) { return n.parent == nullptr; });
}

std::size_t TweenManager::tweenCount() const { return reg_->liveTweens; }
std::size_t TweenManager::sequenceCount() const { return reg_->liveSequences; }

void TweenManager::tweens() { reg_->update(); }

// Runs again from the destructor, so it has to stand a second call. The flag is set first, so that
// it already holds while the tweens are being killed.
void TweenManager::shutdown() {
  reg_->shutDown = true;
  reg_->killEverything();
}

namespace tween {
int kill(const TweenId& id, bool complete) { return TweenManager::get().kill(id, complete); }
int killTarget(Object& target, bool complete) { return TweenManager::get().killTarget(target, complete); }
// Uses the engine that owns the object, whereas the Object overload goes to the current engine.
int killTarget(Transform& target, bool complete) {
  return TweenManager::of(target.gameObject().engine()).killTarget(target.gameObject(), complete);
}
int killAll(bool complete) { return TweenManager::get().killAll(complete); }
}  // namespace tween

}  // namespace eng
