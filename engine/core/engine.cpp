/*
 * Runs the life of a scene: objects and components are created, driven through frames and taken
 * down again, with the registered systems called at set points between. Each frame advances the
 * clocks, starts newly enabled components, runs the fixed, normal and late updates, and then
 * carries out the destruction, scene load and gathered work that were put off until its end.
 * Components sit in a registry with a parallel array of flag bytes, and both are indexed by the
 * number stored in the component, so the three must change together. A slot freed during a pass is
 * only set to null, and the gaps are closed after the destroy queue is empty.
 */
#include "engine/core/engine.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/frame_pacer.hpp"
#include "engine/core/log.hpp"

namespace eng {
namespace {
Engine* gCurrent = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

Engine::Engine(EngineConfig config)
    : clock_(config.clock ? config.clock : std::make_shared<SystemClock>()),
      random_(config.seed),
      targetFrameRate_(config.targetFrameRate) {
  if (gCurrent) Log::warning("a second engine replaces the current one");
  gCurrent = this;
  // Both start equal, so the first frame's delta counts from construction and Real time begins at
  // 0.
  startMonotonic_ = lastMonotonic_ = clock_->monotonicSeconds();
  // An empty scene with index -1 stands in until the first load, so createObject has somewhere to
  // put roots.
  activeOwned_ = std::make_unique<Scene>(-1, "Untitled");
  active_ = activeOwned_.get();
}

Engine::~Engine() {
  shutdown();
  // Newest first, and each leaves the look-up before it goes, so a system being destroyed never
  // reaches one that is already gone.
  while (!systems_.empty()) {
    auto last = std::move(systems_.back());
    systems_.pop_back();
    for (auto it = systemsByType_.begin(); it != systemsByType_.end(); ++it)
      if (it->second == last.get()) {
        systemsByType_.erase(it);
        break;
      }
    last.reset();
  }
  systemsByType_.clear();
  // A later engine may have taken the place over; its pointer must then stay.
  if (gCurrent == this) gCurrent = nullptr;
}

Engine* Engine::current() { return gCurrent; }
// Requires a live engine: the pointer is dereferenced unchecked, where current() hands back null.
Engine& Engine::get() { return *gCurrent; }

// Game and Unscaled stand still within a frame, as frame() sets them once; Real reads the clock on
// each call and so moves between two calls in the same frame.
double Engine::now(TimeBase base) const {
  switch (base) {
    case TimeBase::Game: return time_.time;
    case TimeBase::Unscaled: return time_.unscaledTime;
    case TimeBase::Real: return clock_->monotonicSeconds() - startMonotonic_;
  }
  return time_.time;
}

// ---------------------------------------------------------------- objects

GameObject* Engine::createObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> obj(new GameObject(*this, std::move(name)));
  GameObject* raw = obj.get();
  if (parent) {
    raw->parent_ = &parent->gameObject();
    parent->gameObject().children_.push_back(std::move(obj));
  } else {
    raw->scene_ = active_;
    active_->roots_.push_back(std::move(obj));
  }
  // Comes after linking, so that the mark can climb through the new parent.
  raw->touchStructure();
  return raw;
}

void Engine::destroy(GameObject* obj) {
  if (!obj || obj->destroyQueued_ || obj->isBeingDestroyed()) return;
  obj->destroyQueued_ = true;
  // The queue holds a handle, not a pointer: if a parent's destruction takes this object first,
  // the handle yields null and the entry is skipped.
  destroyQueue_.emplace_back(obj);
}

void Engine::destroy(Component* c) {
  if (!c || c->destroyQueued_ || c->isBeingDestroyed()) return;
  c->destroyQueued_ = true;
  destroyQueue_.emplace_back(c);
}

void Engine::dontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  while (obj->parent_) obj = obj->parent_;  // survival applies to whole root objects
  if (obj->scene_ == &persistent_) return;
  auto& roots = obj->scene_->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [obj](auto& p) { return p.get() == obj; });
  if (it == roots.end()) return;
  persistent_.roots_.push_back(std::move(*it));
  roots.erase(it);
  obj->scene_ = &persistent_;
  obj->touchStructure();
}

// "A/B/C" splits into first "A" and rest "B/C"; without a slash the whole path is the root's name.
// The active scene is searched before the persistent one, and a root whose name fits but lacks the
// rest does not end the search.
GameObject* Engine::find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (const Scene* s : {static_cast<const Scene*>(active_), &persistent_})
    for (auto& r : s->roots_) {
      if (r->name() != first || !r->activeInHierarchy() || r->isBeingDestroyed()) continue;
      if (rest.empty()) return r.get();
      if (Transform* t = r->transform().find(rest)) return &t->gameObject();
    }
  return nullptr;
}

// Hands ownership to `out` and leaves it empty when the object is not in the list it should be in.
// A root has no parent to mark, so only the engine-wide stamp moves.
void Engine::detachFromParent(GameObject* obj, std::unique_ptr<GameObject>& out) {
  auto& list = obj->parent_ ? obj->parent_->children_ : obj->scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [obj](auto& p) { return p.get() == obj; });
  if (it == list.end()) return;
  if (obj->parent_)
    obj->parent_->touchStructure();
  else
    nextStructureStamp();
  out = std::move(*it);
  list.erase(it);
}

ComponentList& Engine::componentList(std::type_index kind) {
  auto& slot = lists_[kind];
  if (!slot) slot = std::make_unique<ComponentList>();
  return *slot;
}

// An index alone proves nothing, since an unregistered component still has 0, which may be
// another's slot; hence the comparison with the pointer stored there.
void Engine::markMayRun(const Component* c) {
  if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c)
    mayRun_[c->registryIndex_] = c->perFrame_;
}

void Engine::noteStartDue(const Component* c) {
  const bool registered = c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c;
  // Keeps the minimum: with 5 due, enabling 2 moves the start to 2, and enabling 9 changes
  // nothing. An unregistered component counts as 0, which makes the pass walk the whole registry.
  firstStartDue_ = std::min(firstStartDue_, registered ? c->registryIndex_ : 0);
}

void Engine::registerComponent(Component* c) {
  c->registryIndex_ = components_.size();
  components_.push_back(c);
  mayRun_.push_back(0);
}

void Engine::unregisterComponent(Component* c) {
  if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
    // Erasing here would shift the indices under a pass that is still walking the registry.
    components_[c->registryIndex_] = nullptr;
    ++freedComponents_;
  }
}

namespace {
// Lists parents before their children: A with children B and D, where B holds C, gives A, B, C, D.
void markDestroying(GameObject* g, std::vector<GameObject*>& order) {
  order.push_back(g);
  for (auto& ch : g->children()) markDestroying(ch.get(), order);
}
}  // namespace

void Engine::destroyNow(GameObject* obj) {
  if (obj->isBeingDestroyed()) return;
  std::vector<GameObject*> subtree;
  markDestroying(obj, subtree);
  bool wasActive = obj->activeInHierarchy();
  // Callbacks below may destroy parts of the subtree themselves; a handle to such an object gives
  // null, where a raw pointer would dangle.
  std::vector<Handle<GameObject>> handles(subtree.begin(), subtree.end());
  if (wasActive) obj->deactivateComponents();
  for (auto& h : handles) {
    GameObject* g = h.get();
    if (!g) continue;
    g->beginDestroy();
    for (std::size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->destroyCalled_) continue;
      c->beginDestroy();
      // Set before the callback, so a nested destruction cannot call onDestroy twice. A component
      // that never awoke gets no onDestroy.
      c->destroyCalled_ = true;
      if (c->awoken_) c->onDestroy();
    }
  }
  std::unique_ptr<GameObject> owned;
  // The object leaves its parent's or scene's list before it is freed, so that list never shows a
  // half-destroyed entry.
  detachFromParent(obj, owned);
  owned.reset();
}

void Engine::destroyComponentNow(Component* c) {
  if (c->destroyCalled_) return;
  c->beginDestroy();
  // Pairs onDisable with an onEnable that did run.
  if (c->enabledCalled_) c->runDisable();
  c->touchStructure();
  c->destroyCalled_ = true;
  if (c->awoken_) c->onDestroy();
  unregisterComponent(c);
  c->owner_->detach(c);
}

void Engine::processDestroyQueue() {
  // A destruction may queue more; the loop takes them in the same pass.
  while (!destroyQueue_.empty()) {
    // Callbacks that queue more destructions append to the emptied member, not to the batch being
    // walked.
    auto batch = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& h : batch) {
      Object* o = h.get();
      if (!o) continue;
      if (auto* g = dynamic_cast<GameObject*>(o))
        destroyNow(g);
      else if (auto* c = dynamic_cast<Component*>(o))
        destroyComponentNow(c);
    }
  }
  // Most frames free nothing; only then is the registry closed up (which moves every index).
  if (freedComponents_ == 0) return;
  freedComponents_ = 0;
  const bool startDue = firstStartDue_ != kNoStartDue;
  firstStartDue_ = kNoStartDue;
  // Keeps the remaining order, and so the order of starts and updates. From [A, null, B], B moves
  // from index 2 to 1; its flag byte and the first due start are worked out again to match.
  auto dead = std::remove(components_.begin(), components_.end(), nullptr);
  components_.erase(dead, components_.end());
  mayRun_.assign(components_.size(), 0);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    c->registryIndex_ = i;
    if (c->enabledCalled_ && c->started_) mayRun_[i] = c->perFrame_;
    if (startDue && firstStartDue_ == kNoStartDue && c->enabledCalled_ && !c->started_) firstStartDue_ = i;
  }
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(int index, std::string name, SceneBuilder build) {
  builders_[index] = {std::move(name), std::move(build)};
}

std::shared_ptr<SceneLoad> Engine::loadScene(int index) {
  auto load = std::make_shared<SceneLoad>();
  load->sceneIndex = index;
  if (!hasScene(index)) {
    Log::error("scene {} is not registered", index);
    load->done = true;
    return load;
  }
  // One load waits at a time; a later request before the frame's end takes its place.
  pendingLoad_ = load;
  return load;
}

void Engine::processSceneLoad() {
  if (!pendingLoad_) return;
  // Taken out first, so a load requested by the builder or a callback waits for the next frame's
  // end.
  auto load = std::move(pendingLoad_);
  pendingLoad_.reset();
  load->progress = 0.9f;
  while (!active_->roots_.empty()) destroyNow(active_->roots_.back().get());
  auto& [name, build] = builders_.at(load->sceneIndex);
  activeOwned_ = std::make_unique<Scene>(load->sceneIndex, name);
  active_ = activeOwned_.get();
  nextStructureStamp();
  build(*this);
  load->progress = 1;
  load->done = true;
  auto callbacks = std::move(load->onDone);
  for (auto& cb : callbacks) cb();
}

// ---------------------------------------------------------------- the frame

template <class F>
void Engine::forEachLiveComponent(F&& f) {
  const std::size_t n = components_.size();  // components added meanwhile wait for the next pass
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->enabledCalled_ && !c->isBeingDestroyed()) f(c);
  }
}

// Visits started, live components whose flag for `callback` is set. The mask repeats that flag in
// each byte (4 becomes 0x0404040404040404), so one test covers eight components whatever the byte
// order.
template <class F>
void Engine::forEachLiveComponent(std::uint8_t callback, F&& f) {
  const std::size_t n = components_.size();
  // Few of the components have per-frame work: eight flags at a time are skipped while none is set.
  const std::uint64_t inEveryByte = 0x0101010101010101ull * callback;
  for (std::size_t i = 0; i < n; ++i) {
    if (i % 8 == 0) {
      // Skips whole groups only: with 20 components and no flags set, i goes 0, 8, 16, and the
      // last four are tested singly.
      while (i + 8 <= n) {
        std::uint64_t eight;
        std::memcpy(&eight, mayRun_.data() + i, sizeof eight);
        if (eight & inEveryByte) break;
        i += 8;
      }
      // When n is a multiple of eight the skip can land on n itself, one past the last flag.
      if (i >= n) break;
    }
    if (!(mayRun_[i] & callback)) continue;
    Component* c = components_[i];
    // The byte is only a hint and may be out of date, for instance after a disable, so the
    // component has the final say.
    if (c && (c->perFrame_ & callback) && c->enabledCalled_ && c->started_ && !c->isBeingDestroyed()) {
      f(c);
      // The callback may have found itself a no-op; the next pass skips it then.
      if (i < components_.size() && components_[i] == c && !(c->perFrame_ & callback))
        mayRun_[i] = static_cast<std::uint8_t>(mayRun_[i] & ~callback);
    } else if (!c || !c->enabledCalled_ || !c->started_ || c->isBeingDestroyed()) {
      mayRun_[i] = 0;  // set again when it is enabled or started
    } else {
      mayRun_[i] = static_cast<std::uint8_t>(mayRun_[i] & ~callback);
    }
  }
}

void Engine::runStarts() {
  // Only enabling makes a component due to start, and the walk begins at the first one enabled
  // since the last pass; a start that enables more earlier in the list leaves them to the next.
  const std::size_t from = firstStartDue_;
  if (from == kNoStartDue) return;
  // Reset before the walk, so that anything enabled by a start() is noted for the next pass.
  firstStartDue_ = kNoStartDue;
  for (std::size_t i = from; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && !c->started_ && c->enabledCalled_ && !c->isBeingDestroyed()) {
      // Set before start() is called, so nothing it triggers can start the component again.
      c->started_ = true;
      markMayRun(c);
      c->start();
    }
  }
}

void Engine::frame() {
  double nowMono = clock_->monotonicSeconds();
  // A clock that steps back counts as no time passed.
  double raw = std::max(0.0, nowMono - lastMonotonic_);
  lastMonotonic_ = nowMono;
  // With a maximum of 0.1, a stall of 2 seconds adds 0.1 to game and unscaled time, while realtime
  // still gains the full 2.
  float unscaled = static_cast<float>(std::min<double>(raw, time_.maximumDeltaTime));
  time_.unscaledDeltaTime = unscaled;
  time_.deltaTime = unscaled * time_.timeScale;
  time_.unscaledTime += unscaled;
  time_.time += time_.deltaTime;
  time_.realtime = nowMono - startMonotonic_;
  ++time_.frameCount;
  inFrame_ = true;

  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->input();

  runStarts();
  // The remainder carries over: with a step of 0.02, a delta of 0.05 runs two steps and leaves
  // 0.01 for the next frame.
  fixedAccumulator_ += time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  int steps = 0;
  // The small tolerance keeps a frame of exactly one step from losing it to rounding.
  while (fixedAccumulator_ >= step - 1e-7 && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= step;
    ++steps;
    forEachLiveComponent(Component::kFixedUpdates, [](Component* c) { c->fixedUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(time_.fixedDeltaTime);
  }
  // At the cap the rest is dropped, or slow steps would pile up more steps for each following
  // frame. With 0.3 gathered and a step of 0.02, eight steps use 0.16 and 0.14 is lost.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;

  // Catches components enabled during the fixed steps, so they start before their first update.
  runStarts();
  forEachLiveComponent(Component::kUpdates, [](Component* c) { c->update(); });
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->update();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->tasks();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->tweens();
  forEachLiveComponent(Component::kLateUpdates, [](Component* c) { c->lateUpdate(); });
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->lateUpdate();

  processDestroyQueue();
  processSceneLoad();
  // Takes what the load's teardown, builder and callbacks queued, before the scene is rendered.
  processDestroyQueue();
  flushFrameEnd();
  inFrame_ = false;

  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
}

void Engine::atFrameEnd(const void* key, std::function<void()> work) {
  if (!inFrame_) {
    work();
    return;
  }
  for (auto& [k, w] : frameEnd_)
    if (k == key) return;
  frameEnd_.emplace_back(key, std::move(work));
}

bool Engine::runFrameEndNow(const void* key) {
  for (auto it = frameEnd_.begin(); it != frameEnd_.end(); ++it)
    if (it->first == key) {
      // Moved out and erased before it runs, because the work may add entries and invalidate the
      // iterator.
      auto work = std::move(it->second);
      frameEnd_.erase(it);
      work();
      return true;
    }
  return false;
}

void Engine::flushFrameEnd() {
  // Work may ask for more (a save whose event changes another record); a bounded number of
  // passes takes it in the same flush.
  for (int pass = 0; pass < 8 && !frameEnd_.empty(); ++pass) {
    // With the list emptied first, running work can ask again under its own key and is taken in
    // the next pass. What is left after eight passes stays for a later flush.
    auto batch = std::move(frameEnd_);
    frameEnd_.clear();
    for (auto& [key, work] : batch) work();
  }
}

void Engine::run() {
  FramePacer pacer;
  while (!quitRequested_) {
    frame();
    pacer.waitForNextFrame(targetFrameRate_);
  }
}

void Engine::setFocus(bool focus) {
  // Set before the broadcast, so hasFocus() already gives the new value inside the callbacks.
  focus_ = focus;
  forEachLiveComponent([focus](Component* c) { c->onApplicationFocus(focus); });
  if (!focus) suspendSystems();
}

void Engine::setPaused(bool paused) {
  forEachLiveComponent([paused](Component* c) { c->onApplicationPause(paused); });
  if (paused) suspendSystems();
}

void Engine::suspendSystems() {
  flushFrameEnd();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->suspend();
}

void Engine::shutdown() {
  if (shutDown_) return;
  // Set at once, since the destructor calls this again after an explicit shutdown.
  shutDown_ = true;
  forEachLiveComponent([](Component* c) { c->onApplicationQuit(); });
  flushFrameEnd();
  inFrame_ = false;  // from here on, work runs at once
  // Systems are told to shut down while the objects still exist, but are freed only in the
  // destructor, so onDestroy can still look them up.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->shutdown();
  processDestroyQueue();
  // Destruction callbacks may create objects; a bounded number of passes ends it.
  for (int pass = 0; pass < 8; ++pass) {
    bool any = false;
    for (Scene* s : {active_, &persistent_})
      while (!s->roots_.empty()) {
        any = true;
        destroyNow(s->roots_.back().get());
      }
    processDestroyQueue();
    // A pass that found no roots has nothing left to destroy.
    if (!any) break;
  }
}

}  // namespace eng
