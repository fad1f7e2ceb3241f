/*
 * Arranges child rectangles in a row or column and measures the size they need. updateLayout
 * hashes the group's size and the children's own settings, and calls arrange only when that
 * differs from the hash stored after the last run, when a setter marked the group dirty or when
 * forced. arrange settles the sizes first, because aligning the block needs their total, and then
 * placeChild turns each distance from the top left into anchors, size and anchored position.
 */
#include "engine/ui/layout_group.hpp"

#include <algorithm>
#include <functional>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng::ui {
namespace {
void mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
void mixFloat(std::size_t& h, float f) { mix(h, std::hash<float>{}(f)); }
}  // namespace

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> out;
  for (auto& ch : gameObject().children()) {
    if (!ch->activeSelf() || ch->isBeingDestroyed()) continue;
    if (auto* r = ch->getComponent<RectTransform>()) out.push_back(r);
  }
  return out;
}

// The anchored position is not hashed, so a child moved by a tween stays where it was put until
// something else changes. The order of the children counts, as each value is mixed into the
// previous result.
std::size_t LayoutGroup::signature() const {
  // From each child's own settings and the group's size: no walks up the hierarchy per child.
  std::size_t h = 0;
  Vec2 own = rectOf(gameObject()).size();
  mixFloat(h, own.x);
  mixFloat(h, own.y);
  for (auto* r : layoutChildren()) {
    mix(h, static_cast<std::size_t>(r->gameObject().instanceId()));
    for (Vec2 v : {r->sizeDelta(), r->anchorMin(), r->anchorMax(), r->pivot()}) {
      mixFloat(h, v.x);
      mixFloat(h, v.y);
    }
  }
  return h;
}

void LayoutGroup::updateLayout(bool force) {
  std::size_t sig = signature();
  if (!force && !dirty_ && sig == signature_) return;
  dirty_ = false;
  arrange();
  // Hashed again because placeChild changes anchors and sizes that are part of the hash; storing
  // sig would make the next call arrange once more.
  signature_ = signature();
}

Vec2 LayoutGroup::alignmentFraction() const {
  int i = static_cast<int>(alignment_);
  // Alignments run row by row, three to a row: MiddleRight is 5, so x is (5 % 3) * 0.5 = 1 and y
  // is (5 / 3) * 0.5 = 0.5.
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

void LayoutGroup::placeChild(RectTransform& child, float left, float top, Vec2 size) const {
  const Vec2 corner{0, 1};
  // With both anchors on one point the parent's size drops out, so the size delta set next is the
  // size itself.
  if (child.anchorMin() != corner || child.anchorMax() != corner) child.setAnchors(corner, corner);
  child.setSizeDelta(size);
  Vec2 p = child.pivot();
  // y grows upwards, hence the minus. Left 10, top 20, size 100 x 40 and a centred pivot give (60,
  // -40).
  child.setAnchoredPosition({left + size.x * p.x, -(top + size.y * (1 - p.y))});
}

Vec2 HorizontalOrVerticalLayoutGroup::preferredSize() const {
  auto kids = layoutChildren();
  float along = 0, across = 0;
  for (auto* r : kids) {
    Vec2 s = r->size();
    along += vertical_ ? s.y : s.x;
    across = std::max(across, vertical_ ? s.x : s.y);
  }
  // The check for no children matters: size() is unsigned, and 0 - 1 would wrap to a huge count of
  // gaps.
  if (!kids.empty()) along += spacing_ * static_cast<float>(kids.size() - 1);
  Padding p = padding();
  return vertical_ ? Vec2{p.left + p.right + across, p.top + p.bottom + along}
                   : Vec2{p.left + p.right + along, p.top + p.bottom + across};
}

void HorizontalOrVerticalLayoutGroup::arrange() {
  auto kids = layoutChildren();
  if (kids.empty()) return;
  Rect own = rectOf(gameObject()).rect();
  Padding p = padding();
  const float innerW = own.w - p.left - p.right, innerH = own.h - p.top - p.bottom;
  const float innerAlong = vertical_ ? innerH : innerW, innerAcross = vertical_ ? innerW : innerH;
  const bool controlAlong = vertical_ ? controlHeight_ : controlWidth_;
  const bool expandAlong = vertical_ ? expandHeight_ : expandWidth_;
  const bool controlAcross = vertical_ ? controlWidth_ : controlHeight_;
  const bool expandAcross = vertical_ ? expandWidth_ : expandHeight_;
  const float n = static_cast<float>(kids.size());

  std::vector<Vec2> sizes;  // (along, across)
  float total = spacing_ * (n - 1);
  for (auto* r : kids) {
    Vec2 s = r->size();
    float along = vertical_ ? s.y : s.x, across = vertical_ ? s.x : s.y;
    // Three children in 320 with spacing 10 get (320 - 20) / 3 = 100 each.
    if (controlAlong && expandAlong) along = std::max(0.0f, (innerAlong - spacing_ * (n - 1)) / n);
    if (controlAcross && expandAcross) across = std::max(0.0f, innerAcross);
    sizes.push_back({along, across});
    total += along;
  }
  Vec2 a = alignmentFraction();
  const float alignAlong = vertical_ ? a.y : a.x, alignAcross = vertical_ ? a.x : a.y;
  // The slack is negative when the children overflow; a centred block then sticks out equally at
  // both ends.
  float at = (vertical_ ? p.top : p.left) + (innerAlong - total) * alignAlong;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    float along = sizes[i].x, across = sizes[i].y;
    float cross = (vertical_ ? p.left : p.top) + (innerAcross - across) * alignAcross;
    if (vertical_)
      placeChild(*kids[i], cross, at, {across, along});
    else
      placeChild(*kids[i], at, cross, {along, across});
    at += along + spacing_;
  }
}

}  // namespace eng::ui
