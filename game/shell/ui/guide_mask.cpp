/*
 * Draws a dimming mesh with a rectangular hole around a target and lets presses through at that
 * spot. Init comes first: it registers the mask, binds the button and finds the target area. Play
 * then shows the parts and calls place, which fits the area to the target and remembers it.
 * RefreshView, run there and again on each late update, copies the target's bounds into _targetMin
 * and _targetMax, from which populateMesh cuts the hole. The press filter reads the target area
 * instead, so the drawn hole and the open area are separate rectangles.
 */
#include "game/shell/ui/guide_mask.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

namespace {
// Holds the mask that ran Init last, which is the one Self returns.
eng::Handle<GuideMask>& selfHandle() {
  static eng::Handle<GuideMask> self;
  return self;
}
}  // namespace

GuideMask* GuideMask::Self() { return selfHandle().get(); }

void GuideMask::awake() { Graphic::awake(); }

void GuideMask::onDestroy() {
  if (auto* b = TargetButton.get()) b->onClick().remove(clickSubscription_);
}

// May run more than once: the subscription check keeps a second listener off the button. With two,
// one press could advance two steps, since clickAction may start the next step and set _isPlaying
// again before the second listener runs.
void GuideMask::Init() {
  selfHandle() = this;
  // Templates set the parts after creating the component, so the button is bound here.
  if (auto* b = TargetButton.get(); b && !clickSubscription_)
    clickSubscription_ = b->onClick().add([this] { OnButtonClick(); });
  if (auto* t = transform().find("TargetArea")) _targetArea = &eng::ui::rectOf(t->gameObject());
  Close();
}

void GuideMask::Close() {
  if (auto* b = TargetButton.get()) b->gameObject().setActive(false);
  gameObject().setActive(false);
}

void GuideMask::OnButtonClick() {
  if (!_isPlaying) return;
  // Cleared before the callback, because clickAction may call Play, which sets it again; clearing
  // it afterwards would make the next step ignore its press.
  _isPlaying = false;
  if (clickAction) clickAction();
}

// Returns the target's centre in the mask's space through local, which both Play overloads use to
// position the hand.
void GuideMask::place(eng::ui::RectTransform& target, eng::Vec2 extraSize, eng::Vec2& local) {
  auto& mine = rectTransform();
  mine.worldToLocal(target.worldCenter(), local);
  if (auto* area = _targetArea.get()) {
    area->setAnchors(target.anchorMin(), target.anchorMax());
    // Placed by its centre, as the target's centre is what it stands on: a target pivoted at an
    // edge must not shift the area that lets presses through off the hole.
    area->setPivot({0.5f, 0.5f});
    // With the central pivot the extra size is split evenly: 20 extra in width opens 10 more on
    // each side. It widens only the area that passes presses, as the drawn hole follows the
    // target's own bounds.
    area->setSize({target.size().x + extraSize.x, target.size().y + extraSize.y});
    // The area sits in the mask's own space, centred on the target.
    auto c = local;
    auto lp = area->transform().localPosition();
    area->transform().setLocalPosition({c.x, c.y, lp.z});
  }
  _target = &target;
  RefreshView();
}

void GuideMask::Play(eng::ui::RectTransform& target, const std::string& message, eng::Vec2 textPivot,
                     eng::Vec2 handPivot, eng::Vec2 extraSize) {
  try {
    _isPlaying = true;
    if (auto* info = GuideInfo.get()) info->setActive(true);
    if (auto* hand = GuideHand.get()) {
      // The pulse loops for ever, so the previous one is ended first and the scale reset;
      // otherwise each step would add another tween and start from a half-grown hand.
      eng::tween::killTarget(hand->transform(), true);
      hand->transform().setLocalScale(eng::Vec3::one());
      eng::tween::scale(hand->transform(), 1.2f, 0.5f).setLoops(-1, eng::LoopType::Yoyo);
    }
    gameObject().setActive(true);
    if (auto* b = TargetButton.get()) b->gameObject().setActive(true);
    eng::Vec2 local{};
    place(target, extraSize, local);
    const float areaH = _targetArea ? _targetArea->size().y : target.size().y;
    if (auto* info = GuideInfo.get()) {
      info->setActive(!message.empty());
      auto& r = eng::ui::rectOf(*info);
      r.setPivot(textPivot);
      // A pivot y of 1 hangs the bubble by its top edge, a full area height under the target's
      // centre: centre 0 and height 100 put that edge at -100, 50 below the area. Any other pivot
      // is placed on the centre itself.
      info->transform().setLocalPosition({local.x, textPivot.y == 1 ? local.y - areaH : local.y, 0});
      if (!message.empty()) keepBubbleOnMask(*info, local);
    }
    if (auto* t = GuideText.get()) t->setText(message);
    if (auto* hand = GuideHand.get()) {
      hand->rectTransform().setPivot(handPivot);
      hand->transform().setLocalPosition({local.x, local.y - areaH / 2, 0});
    }
  } catch (const std::exception&) {
    Close();
  }
}

// The form without text: it hides the bubble, leaves the hand's pivot and tween as they were, and
// puts the hand a full area height below the centre, not half.
void GuideMask::Play(eng::ui::RectTransform& target) {
  _isPlaying = true;
  gameObject().setActive(true);
  if (auto* b = TargetButton.get()) b->gameObject().setActive(true);
  if (auto* info = GuideInfo.get()) info->setActive(false);
  eng::Vec2 local{};
  place(target, {}, local);
  const float areaH = _targetArea ? _targetArea->size().y : target.size().y;
  if (auto* hand = GuideHand.get()) hand->transform().setLocalPosition({local.x, local.y - areaH, 0});
}

void GuideMask::PlaceTargetButtonOver(eng::ui::RectTransform& target) {
  auto* b = TargetButton.get();
  if (!b) return;
  auto& br = eng::ui::rectOf(b->gameObject());
  eng::Vec2 local{};
  // The button has a parent of its own, so the centre is converted to that parent's space, not the
  // mask's.
  if (auto* parent = br.parentRect()) parent->worldToLocal(target.worldCenter(), local);
  br.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  br.setPivot({0.5f, 0.5f});
  br.setSize(target.size());
  b->transform().setLocalPosition({local.x, local.y, 0});
}

// Takes the extremes of all four corners, so a rotated rectangle yields the upright box around it.
// After a false return lo and hi are not usable.
bool GuideMask::BoundsOf(const eng::ui::RectTransform& rect, eng::Vec2& lo, eng::Vec2& hi) const {
  eng::Vec2 corners[4];
  rect.worldCorners(corners);
  lo = {1e9f, 1e9f};
  hi = {-1e9f, -1e9f};
  for (auto& c : corners) {
    eng::Vec2 l{};
    if (!rectTransform().worldToLocal(c, l)) return false;
    lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
    hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
  }
  return true;
}

void GuideMask::keepBubbleOnMask(eng::GameObject& info, eng::Vec2 targetCentre) {
  auto& bubble = eng::ui::rectOf(info);
  const auto area = rectTransform().rect();
  // How far the bubble runs past the mask's edges, along each axis.
  auto overflow = [&](eng::Vec2& shift) {
    eng::Vec2 lo{}, hi{};
    if (!BoundsOf(bubble, lo, hi)) return 0.0f;
    // The shift is signed, ready to be added to the position: a mask ending at x 540 and a bubble
    // reaching 640 give -100.
    shift = {std::max(0.0f, area.x - lo.x) - std::max(0.0f, hi.x - (area.x + area.w)),
             std::max(0.0f, area.y - lo.y) - std::max(0.0f, hi.y - (area.y + area.h))};
    return std::abs(shift.x) + std::abs(shift.y);
  };
  eng::Vec2 shift{};
  if (overflow(shift) == 0) return;
  // Past the top or bottom edge, the bubble first tries the other side of the control.
  if (shift.y != 0) {
    const auto pivot = bubble.pivot();
    const auto pos = info.transform().localPosition();
    bubble.setPivot({pivot.x, 1 - pivot.y});
    // Mirrors the bubble about the target's centre: centre 300 and position 200 become 400, with
    // the pivot flipped to match.
    info.transform().setLocalPosition({pos.x, 2 * targetCentre.y - pos.y, pos.z});
    eng::Vec2 mirrored{};
    // The other side is kept only if it overflows less in total; on a tie the old place returns,
    // and the first shift still fits it.
    if (overflow(mirrored) >= std::abs(shift.x) + std::abs(shift.y)) {
      bubble.setPivot(pivot);
      info.transform().setLocalPosition(pos);
    } else {
      shift = mirrored;
    }
  }
  const auto pos = info.transform().localPosition();
  info.transform().setLocalPosition({pos.x + shift.x, pos.y + shift.y, pos.z});
}

void GuideMask::RefreshView() {
  auto* target = _target.get();
  if (!target || !target->gameObject().activeInHierarchy()) return;
  eng::Vec2 lo{}, hi{};
  if (!BoundsOf(*target, lo, hi)) return;
  // Unchanged bounds leave the mesh alone, so a resting target costs no rebuild on each frame.
  if (lo == _targetMin && hi == _targetMax) return;
  _targetMin = lo;
  _targetMax = hi;
  setDirty();
}

// False inside the area means that the mask is not hit there and the press goes on to what lies
// below. Without an area the whole mask blocks.
bool GuideMask::isRaycastLocationValid(eng::Vec2 world) const {
  auto* area = _targetArea.get();
  if (!area) return true;
  eng::Vec2 l{};
  if (!area->worldToLocal(world, l)) return true;
  return !area->rect().contains(l);
}

void GuideMask::populateMesh(eng::ui::UiMesh& out, const eng::ui::MeshContext&) {
  out.clear();
  auto r = rectTransform().rect();
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
  const eng::Vec2 a = _targetMin, b = _targetMax;
  auto& d = out.use(nullptr);
  const eng::Color c = color();
  // Points 0 to 3 are the mask's corners and 4 to 7 the hole's, both from the lower left by way of
  // the upper left, so outer corner i pairs with hole corner i + 4.
  const eng::Vec2 pts[8] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {a.x, a.y}, {a.x, b.y}, {b.x, b.y}, {b.x, a.y}};
  const int base = static_cast<int>(d.vertices.size());
  for (auto p : pts) d.vertices.push_back({p, c, {}});
  // Four bands around the hole: left, top, right, bottom, two triangles each.
  const int tris[8][3] = {{0, 1, 5}, {0, 5, 4}, {1, 2, 6}, {1, 6, 5}, {2, 3, 7}, {2, 7, 6}, {3, 0, 4}, {3, 4, 7}};
  for (auto& t : tris)
    for (int i : t) d.indices.push_back(base + i);
}

}  // namespace game
