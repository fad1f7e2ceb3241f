/*
 * Turns anchors, pivot and size delta into a local position on the Transform, and reads that
 * position back when something else has moved it. Setters first call current to take in such
 * moves, then change their fields and place the rectangle again. written_ is the last local
 * position seen, so a different one means an outside move. Sizes are worked out from the parents
 * on each call and not stored, so after a change of size only the positions below need updating,
 * which placeSubtree does.
 */
#include "engine/ui/rect_transform.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace eng::ui {
namespace {
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

RectTransform& rectOf(GameObject& obj) {
  if (auto* r = obj.getComponent<RectTransform>()) return *r;
  return *obj.addComponent<RectTransform>();
}

GameObject* createObject(Engine& engine, std::string name, Transform* parent, const RectDef& def) {
  GameObject* g = engine.createObject(std::move(name), parent);
  g->addComponent<RectTransform>()->set(def);
  return g;
}

RectTransform* RectTransform::parentRect() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (auto* r = p->getComponent<RectTransform>()) return r;
  return nullptr;
}

Vec2 RectTransform::parentSize() const {
  RectTransform* p = parentRect();
  return p ? p->size() : Vec2{};
}

Vec2 RectTransform::size() const {
  Vec2 span = anchorMax_ - anchorMin_;
  // Anchors 0 to 1 in a parent 400 wide with a size delta of -20 give a width of 380. Without a
  // parent rectangle the size is the size delta alone.
  return mul(parentSize(), span) + sizeDelta_;
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::referencePoint() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  // The pivot picks the point between the anchors: with anchors 0 and 1 and pivot 0.25, it lies a
  // quarter of the way across the parent.
  Vec2 at = lerp2(anchorMin_, anchorMax_, pivot_);
  return {pr.x + pr.w * at.x, pr.y + pr.h * at.y};
}

void RectTransform::current() const {
  const GameObject* parent = gameObject().parent();
  Vec2 lp = transform().localPosition().xy();
  // On the first call the Transform's position is taken as it stands, and the anchored position is
  // derived from it.
  if (!placed_) {
    anchored_ = lp - referencePoint();
    written_ = lp;
    placedParent_ = parent;
    placed_ = true;
    return;
  }
  if (parent != placedParent_) {
    // Moved to another parent. A kept local position (a move that did not keep the place on
    // screen) keeps the anchored position, laid out against the new parent; a changed one kept
    // the place on screen, and the anchored position follows from it.
    placedParent_ = parent;
    auto* self = const_cast<RectTransform*>(this);
    if (lp == written_) {
      // place calls current again; placedParent_ already holds the new parent, so that call does
      // not enter this branch.
      self->place();
    } else {
      anchored_ = lp - referencePoint();
      written_ = lp;
    }
    // The rectangle may have another size now: what hangs on it follows.
    self->placeSubtree();
    return;
  }
  if (lp != written_) {
    // Adding only the movement keeps the offset right even if the parent has changed size since
    // written_ was stored, when the reference point may already be elsewhere.
    anchored_ += lp - written_;
    written_ = lp;
  }
}

void RectTransform::place() {
  current();
  Vec2 lp = referencePoint() + anchored_;
  Vec3 old = transform().localPosition();
  // Only x and y belong to the layout; z is kept, and an unchanged position is not written again.
  if (old.x != lp.x || old.y != lp.y) transform().setLocalPosition({lp.x, lp.y, old.z});
  written_ = lp;
}

void RectTransform::placeSubtree() {
  // Children lay out against this rectangle; deeper rectangles follow their own parents.
  auto visit = [](auto& self, GameObject& g) -> void {
    for (auto& ch : g.children()) {
      if (ch->isBeingDestroyed()) continue;
      if (auto* r = ch->getComponent<RectTransform>()) {
        r->place();
      }
      // Goes down through objects without a rectangle too, as rectangles below them lay out
      // against one further up.
      self(self, *ch);
    }
  };
  visit(visit, gameObject());
}

void RectTransform::refresh() {
  place();
  placeSubtree();
}

Vec2 RectTransform::anchoredPosition() const {
  current();
  return anchored_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  current();
  anchored_ = p;
  place();
}

void RectTransform::setAnchorMin(Vec2 a) { setAnchors(a, anchorMax_); }
void RectTransform::setAnchorMax(Vec2 a) { setAnchors(anchorMin_, a); }

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  current();
  anchorMin_ = min;
  anchorMax_ = max;
  refresh();
}

void RectTransform::setPivot(Vec2 p) {
  current();
  pivot_ = p;
  refresh();
}

void RectTransform::setSizeDelta(Vec2 d) {
  current();
  // An equal size returns early and spares the walk over everything below.
  if (d == sizeDelta_) return;
  sizeDelta_ = d;
  refresh();
}

void RectTransform::setSize(Vec2 s) { setSizeDelta(s - mul(parentSize(), anchorMax_ - anchorMin_)); }

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - mul(sizeDelta_, pivot_); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + mul(sizeDelta_, Vec2{1, 1} - pivot_); }

void RectTransform::setOffsetMin(Vec2 o) {
  Vec2 d = o - offsetMin();
  current();
  sizeDelta_ -= d;
  // Keeps the upper-right corner still. With d.x = 10 and pivot 0.25 the width shrinks by 10 and
  // the pivot moves right by 7.5, so the left edge moves by 7.5 + 2.5 = 10 and the right edge by
  // 7.5 - 7.5 = 0.
  anchored_ += mul(d, Vec2{1, 1} - pivot_);
  refresh();
}

void RectTransform::setOffsetMax(Vec2 o) {
  Vec2 d = o - offsetMax();
  current();
  sizeDelta_ += d;
  // The mirror case: moving the pivot by its share of the growth keeps the lower-left corner
  // still.
  anchored_ += mul(d, pivot_);
  refresh();
}

void RectTransform::set(const RectDef& def) {
  current();
  anchorMin_ = def.anchorMin;
  anchorMax_ = def.anchorMax;
  pivot_ = def.pivot;
  sizeDelta_ = def.size;
  anchored_ = def.position;
  refresh();
}

void RectTransform::worldCorners(Vec2 (&out)[4]) const {
  Rect r = rect();
  Affine2 m = transform().localToWorld();
  out[0] = m.apply({r.x, r.y});
  out[1] = m.apply({r.x, r.y + r.h});
  out[2] = m.apply({r.x + r.w, r.y + r.h});
  out[3] = m.apply({r.x + r.w, r.y});
}

Vec2 RectTransform::worldCenter() const {
  Rect r = rect();
  return transform().transformPoint({r.x + r.w / 2, r.y + r.h / 2});
}

bool RectTransform::worldToLocal(Vec2 world, Vec2& local) const {
  Affine2 m = transform().localToWorld();
  float det = m.a * m.d - m.b * m.c;
  // A matrix with no area, such as one with a zero scale, has no inverse; local is left untouched.
  if (std::fabs(det) < 1e-12f) return false;
  local = m.inverse().apply(world);
  return true;
}

}  // namespace eng::ui
