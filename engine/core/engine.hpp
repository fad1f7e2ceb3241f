#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/component_list.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/system.hpp"
#include "engine/core/time.hpp"

namespace eng {

struct EngineConfig {
  std::shared_ptr<ClockSource> clock;  // default: the system clocks
  std::uint64_t seed = 0x5eed;
  int targetFrameRate = 60;
};

// The engine's context: the one object that holds the scenes, clocks, random source and systems.
// One exists at a time; Engine::current() reaches it from code that has no component at hand.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();
  static Engine& get();

  // --- clocks and randomness
  const Time& time() const { return time_; }
  void setTimeScale(float s) { time_.timeScale = s; }
  ClockSource& clock() const { return *clock_; }
  double now(TimeBase base) const;
  Random& random() { return random_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }

  // --- objects
  GameObject* createObject(std::string name, Transform* parent = nullptr);
  // Deferred to the end of the frame.
  void destroy(GameObject* obj);
  void destroy(Component* c);
  void dontDestroyOnLoad(GameObject* obj);
  // Finds an active object by a path of names from a root ("Boot/NotificationManager").
  GameObject* find(std::string_view path) const;
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return persistent_; }

  // --- scenes
  using SceneBuilder = std::function<void(Engine&)>;
  void registerScene(int index, std::string name, SceneBuilder build);
  // Loads the scene in single mode at the end of the current frame: every object of the active
  // scene is destroyed, then the builder runs. Objects that survive loads stay.
  std::shared_ptr<SceneLoad> loadScene(int index);
  bool hasScene(int index) const { return builders_.count(index) != 0; }

  // --- lists of enabled components of a kind (see ComponentList); one per kind, made on first use
  ComponentList& componentList(std::type_index kind);
  template <class T>
  ComponentList& componentList() {
    return componentList(std::type_index(typeid(T)));
  }
  // Changes whenever anything in any scene changes shape (see GameObject::structureStamp).
  std::uint64_t structureStamp() const { return structureStamp_; }
  std::uint64_t nextStructureStamp() { return ++structureStamp_; }

  // --- systems
  template <class T>
  T& addSystem(std::unique_ptr<T> s) {
    T& ref = *s;
    systemsByType_[std::type_index(typeid(T))] = s.get();
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* system() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // --- work gathered over a frame
  // Runs `work` once at the end of the current frame, after late update and destruction and
  // before render; asking again under the same key before then keeps the first request. Outside
  // a frame it runs at once. Whatever waits also runs at focus loss, pause and shutdown, so a
  // clean quit loses none of it and a kill at most the current frame's.
  void atFrameEnd(const void* key, std::function<void()> work);
  // Runs what waits under `key` now (an owner going away); false when nothing waited.
  bool runFrameEndNow(const void* key);
  bool inFrame() const { return inFrame_; }
  // Runs everything that waits, in the order it was asked for.
  void flushFrameEnd();

  // --- the frame
  // Runs one frame with the time the clock source has advanced since the previous one.
  void frame();
  // Frames until quit is requested, kept to the target frame rate on the real clock (FramePacer).
  void run();
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- application events, broadcast to every enabled component of an active object
  void setFocus(bool focus);
  void setPaused(bool paused);
  bool hasFocus() const { return focus_; }
  // Broadcasts quit once, then destroys every object (survivors included).
  void shutdown();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  void registerComponent(Component* c);
  void unregisterComponent(Component* c);
  void destroyNow(GameObject* obj);
  void destroyComponentNow(Component* c);
  void processDestroyQueue();
  void processSceneLoad();
  // Focus loss and pause: the work that waits for the frame's end, then each system's suspend.
  void suspendSystems();
  void runStarts();
  template <class F> void forEachLiveComponent(F&& f);
  template <class F> void forEachLiveComponent(std::uint8_t callback, F&& f);
  void detachFromParent(GameObject* obj, std::unique_ptr<GameObject>& out);

  std::shared_ptr<ClockSource> clock_;
  Random random_;
  Time time_;
  double startMonotonic_ = 0;
  double lastMonotonic_ = 0;
  double fixedAccumulator_ = 0;
  int targetFrameRate_ = 60;
  bool quitRequested_ = false;
  bool focus_ = true;
  bool shutDown_ = false;
  // The lowest registry index of a component enabled since the last start pass that had not
  // started then; kNoStartDue when there is none. A start pass begins its walk there.
  static constexpr std::size_t kNoStartDue = static_cast<std::size_t>(-1);
  std::size_t firstStartDue_ = kNoStartDue;
  bool inFrame_ = false;
  std::vector<std::pair<const void*, std::function<void()>>> frameEnd_;

  // Before the scenes: objects that outlive shutdown still find their lists as they go.
  std::unordered_map<std::type_index, std::unique_ptr<ComponentList>> lists_;
  std::uint64_t structureStamp_ = 0;
  Scene persistent_{-1, "DontDestroyOnLoad"};
  std::unique_ptr<Scene> activeOwned_;
  Scene* active_ = nullptr;
  std::unordered_map<int, std::pair<std::string, SceneBuilder>> builders_;
  std::shared_ptr<SceneLoad> pendingLoad_;

  std::vector<Component*> components_;  // registration order; null where one was freed
  // Beside each component, the per-frame callbacks it may take: set when it is enabled or
  // started, cleared when a pass finds it not live. A pass reads these bytes, not every
  // component, and checks the component itself only where one is set.
  std::vector<std::uint8_t> mayRun_;
  std::size_t freedComponents_ = 0;  // null slots in components_, closed up after destruction
  void markMayRun(const Component* c);
  void noteStartDue(const Component* c);

  std::vector<Handle<Object>> destroyQueue_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
};

}  // namespace eng
