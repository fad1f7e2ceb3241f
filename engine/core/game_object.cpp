/*
 * Carries out changes to a scene object's activity and component list. Switching activity compares
 * the state through all parents before and after, and only a real change walks the subtree: an
 * object's components first, then the children whose own flag is on. Attaching wakes and enables a
 * component at once if the object is active, otherwise the first activation does it. These changes
 * also stamp the object and its ancestors.
 */
#include "engine/core/game_object.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"

namespace eng {

GameObject::GameObject(Engine& engine, std::string name)
    : Object(std::move(name)), engine_(engine), transform_(*this) {}

GameObject::~GameObject() {
  // Children and components go first, while this object is still whole.
  children_.clear();
  // The engine lists components by raw pointer, so each leaves that list before it is freed.
  for (auto& c : components_) engine_.unregisterComponent(c.get());
  components_.clear();
  kinds_.clear();
}

void GameObject::detach(const Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  // kinds_[i] must describe components_[i], because componentAt casts on its word alone; the index
  // is taken before the erase below invalidates `it`.
  kinds_.erase(kinds_.begin() + (it - components_.begin()));
  components_.erase(it);
}

void GameObject::touchStructure() {
  const std::uint64_t stamp = engine_.nextStructureStamp();
  // Ancestors share one new stamp; siblings and children keep theirs.
  for (GameObject* g = this; g; g = g->parent_) g->structureStamp_ = stamp;
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  bool was = activeInHierarchy();
  activeSelf_ = on;
  touchStructure();
  propagateActive(was);
}

void GameObject::propagateActive(bool was) {
  bool now = activeInHierarchy();
  // With the parent off, setActive(true) on a child gives was = now = false: the flag is kept but
  // no callback runs.
  if (was == now || isBeingDestroyed()) return;
  if (now)
    activateComponents();
  else
    deactivateComponents();
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  raw->setName(name());
  kinds_.push_back(componentKindOf(typeid(*raw)));
  components_.push_back(std::move(c));
  engine_.registerComponent(raw);
  touchStructure();
  if (activeInHierarchy() && !isBeingDestroyed()) {
    // Set before the call, so an awake() that toggles the object cannot wake this component twice.
    raw->awoken_ = true;
    raw->awake();
    // awake() may have disabled, enabled or doomed the component, or switched the object off, so
    // everything is tested again.
    if (raw->enabled_ && !raw->enabledCalled_ && !raw->isBeingDestroyed() && activeInHierarchy()) raw->runEnable();
  }
}

void GameObject::activateComponents() {
  // Index loops: a callback may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->isBeingDestroyed()) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->awake();
    }
    if (!activeInHierarchy()) return;  // a callback switched us off again
    if (c->enabled_ && !c->enabledCalled_) c->runEnable();
  }
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->activeSelf_) children_[i]->activateComponents();
}

void GameObject::deactivateComponents() {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->enabledCalled_) c->runDisable();
  }
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->activeSelf_) children_[i]->deactivateComponents();
}

}  // namespace eng
