#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;
class GameObject;

// A set of root objects. The engine keeps the active scene and a scene of objects that survive
// scene loads.
class Scene {
 public:
  Scene(int index, std::string name) : index_(index), name_(std::move(name)) {}
  int index() const { return index_; }
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  int index_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// A pending or finished scene load; shared so that callers can poll or be called back.
struct SceneLoad {
  int sceneIndex = -1;
  bool done = false;
  float progress = 0;
  std::vector<std::function<void()>> onDone;
};

}  // namespace eng
