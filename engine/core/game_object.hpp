#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/component_kind.hpp"
#include "engine/core/object.hpp"
#include "engine/core/tag.hpp"
#include "engine/core/transform.hpp"

namespace eng {

class Engine;
class Scene;

// A scene object: name, tag, layer, active flag, a transform and components. It owns its
// children and its components; the scene owns the roots. Create through Engine::createObject.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  Engine& engine() const { return engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& tag() const { return tag_; }
  void setTag(std::string t) {
    tagId_ = TagId::of(t);
    tag_ = std::move(t);
  }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  // For comparisons made often: the id is worked out once, where the caller keeps it.
  bool compareTag(TagId t) const { return tagId_ == t; }
  TagId tagId() const { return tagId_; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  template <class T, class... A>
  T* addComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }

  template <class T>
  T* getComponent() const {
    for (std::size_t i = 0; i < components_.size(); ++i)
      if (auto* t = componentAt<T>(i); t && !t->isBeingDestroyed()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    forEachComponent<T>([&out](T& t) { out.push_back(&t); });
    return out;
  }
  // Each component that is a T and not being destroyed, in order, read in place (for questions
  // asked every frame, where a copied list would cost an allocation).
  template <class T, class F>
  void forEachComponent(F&& f) const {
    for (std::size_t i = 0; i < components_.size(); ++i)
      if (auto* t = componentAt<T>(i); t && !t->isBeingDestroyed()) f(*t);
  }
  // The component as a T, or null: dynamic_cast, except that a final T (which nothing derives
  // from) is told by its exact type, far cheaper than a cast that searches the class graph.
  template <class T>
  static T* as(Component* c) {
    if constexpr (std::is_final_v<T> && requires(Component* p) { static_cast<T*>(p); })
      return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collect<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->getComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  Scene* scene() const;

  // Changes whenever this object or one below it changes shape: children added, removed or
  // reordered, activity, components added, enabled, disabled or removed, or what the renderers
  // sort by. A system caching a plan of a subtree compares it instead of walking the subtree.
  std::uint64_t structureStamp() const { return structureStamp_; }
  // Marks this object and every one above it changed (and the engine's scene-wide stamp).
  void touchStructure();

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  GameObject(Engine& engine, std::string name);

  void attach(std::unique_ptr<Component> c);
  void detach(const Component* c);
  // The i-th component as a T, or null. A final T is told by the kind number kept beside the
  // component, without reading the component itself.
  template <class T>
  T* componentAt(std::size_t i) const {
    if constexpr (std::is_final_v<T> && requires(Component* p) { static_cast<T*>(p); })
      return kinds_[i] == componentKind<T>() ? static_cast<T*>(components_[i].get()) : nullptr;
    else
      return dynamic_cast<T*>(components_[i].get());
  }
  template <class T>
  void collect(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    forEachComponent<T>([&out](T& t) { out.push_back(&t); });
    for (auto& ch : children_) ch->collect<T>(out, includeInactive);
  }
  // Called when the object's active-in-hierarchy state changes from `was` to the current one.
  void propagateActive(bool was);
  void activateComponents();
  void deactivateComponents();

  Engine& engine_;
  Transform transform_;
  std::string tag_ = "Untagged";
  TagId tagId_;
  int layer_ = 0;
  bool activeSelf_ = true;
  GameObject* parent_ = nullptr;
  std::uint64_t structureStamp_ = 0;
  Scene* scene_ = nullptr;  // for roots only; children take their root's scene
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<int> kinds_;  // componentKindOf each of components_, in the same order
};

}  // namespace eng
