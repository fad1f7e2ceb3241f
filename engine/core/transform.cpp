/*
 * Computes world-space position, rotation and scale on demand by walking up the owner's parents,
 * and edits the object tree that GameObject and Scene own. No world value is cached, so a change
 * to an ancestor shows in the next read, and each read costs one step per ancestor. World setters
 * convert back through the parent, so they depend on the current parent link. Reparenting and
 * reordering move the owning pointer between or within lists and then call touchStructure().
 */
#include "engine/core/transform.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace eng {

Affine2 Transform::localMatrix() const {
  return Affine2::trs(localPosition_.xy(), localRotation_, localScale_.xy());
}

Affine2 Transform::localToWorld() const {
  Affine2 m = localMatrix();
  // Parent matrices multiply on the left, so a point passes through the local transform first and
  // the root's last.
  for (GameObject* p = owner_.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
  return m;
}

// Depth is a plain sum up the chain, untouched by rotation or scale: local z 2 under a parent at z
// 5 gives 7. Only x and y go through the parent's matrix.
Vec3 Transform::position() const {
  float z = localPosition_.z;
  for (GameObject* p = owner_.parent(); p; p = p->parent()) z += p->transform().localPosition_.z;
  Vec2 xy = owner_.parent() ? owner_.parent()->transform().localToWorld().apply(localPosition_.xy())
                            : localPosition_.xy();
  return {xy.x, xy.y, z};
}

void Transform::setPosition(Vec3 world) {
  GameObject* p = owner_.parent();
  if (!p) {
    localPosition_ = world;
    return;
  }
  Vec2 local = p->transform().worldToLocal().apply(world.xy());
  localPosition_ = {local.x, local.y, world.z - p->transform().position().z};
}

float Transform::rotation() const {
  float r = localRotation_;
  for (GameObject* p = owner_.parent(); p; p = p->parent()) r += p->transform().localRotation_;
  return r;
}

void Transform::setRotation(float worldDegrees) {
  GameObject* p = owner_.parent();
  localRotation_ = p ? worldDegrees - p->transform().rotation() : worldDegrees;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (GameObject* p = owner_.parent(); p; p = p->parent()) {
    Vec3 ps = p->transform().localScale_;
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

// Does nothing when the parent is unchanged or the move would make a cycle. World values and the
// active state are read first, because they depend on the old ancestors.
void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  GameObject* target = newParent ? &newParent->gameObject() : nullptr;
  if (target == owner_.parent()) return;
  for (GameObject* a = target; a; a = a->parent())
    if (a == &owner_) return;  // a parent under its own child would make a cycle

  Vec3 wp = position();
  float wr = rotation();
  Vec3 ws = lossyScale();
  bool wasActive = owner_.activeInHierarchy();

  // Holds ownership between the two lists; the object must reach its new list before this pointer
  // goes out of scope.
  std::unique_ptr<GameObject> self;
  owner_.engine().detachFromParent(&owner_, self);
  if (target) {
    owner_.parent_ = target;
    owner_.scene_ = nullptr;
    target->children_.push_back(std::move(self));
  } else {
    owner_.parent_ = nullptr;
    Scene& scene = owner_.engine().activeScene();
    owner_.scene_ = &scene;
    scene.roots_.push_back(std::move(self));
  }
  owner_.touchStructure();

  if (worldPositionStays) {
    // The new parent link is already in place, so these setters convert against the new parent.
    setPosition(wp);
    setRotation(wr);
    if (target) {
      Vec3 ps = target->transform().lossyScale();
      // A zero parent scale cannot be divided out, so that axis keeps the world value as its local
      // scale.
      auto div = [](float a, float b) { return b == 0 ? a : a / b; };
      localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    } else {
      localScale_ = ws;
    }
  }
  owner_.propagateActive(wasActive);
}

std::size_t Transform::childCount() const { return owner_.children().size(); }

Transform* Transform::child(std::size_t index) const {
  auto& ch = owner_.children();
  return index < ch.size() ? &ch[index]->transform() : nullptr;
}

// An empty path returns this transform. Each level takes the first matching child not being
// destroyed and never backtracks to a later namesake.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (auto& ch : at->owner_.children())
      if (ch->name() == part && !ch->isBeingDestroyed()) {
        next = &ch->transform();
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

int Transform::siblingIndex() const {
  auto* p = owner_.parent();
  const auto& list = p ? p->children() : owner_.scene()->roots();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &owner_) return static_cast<int>(i);
  return -1;
}

void Transform::setSiblingIndex(int index) {
  auto* p = owner_.parent();
  auto& list = p ? p->children_ : owner_.scene()->roots_;
  int from = siblingIndex();
  if (from < 0) return;
  // The target counts positions after removal: in A B C D, moving A to 2 gives B C A D.
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (to == from) return;
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
  owner_.touchStructure();
}

void Transform::setAsLastSibling() {
  auto* p = owner_.parent();
  const auto& list = p ? p->children() : owner_.scene()->roots();
  setSiblingIndex(static_cast<int>(list.size()) - 1);
}

// The walk starts at the owner itself, so a transform counts as its own child.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const GameObject* g = &owner_; g; g = g->parent())
    if (&g->transform() == &ancestor) return true;
  return false;
}

}  // namespace eng
