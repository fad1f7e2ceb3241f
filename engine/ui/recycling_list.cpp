/*
 * Shows a list of items through a pool of holders, placed on a content object that a ScrollRect
 * moves. Positions count in items: centrePosition is the content's offset divided by the stride,
 * and a holder's virtual index is a whole position on that line, which itemOf maps to a real item,
 * repeating the items when the list loops. lateUpdate steps the glide, then clamps or rebases the
 * position and only then lays out, so that holders are chosen for the position those steps leave.
 * Nothing is laid out until start has found or made the content.
 */
#include "engine/ui/recycling_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"

namespace eng::ui {
namespace {

// A looping list is moved back by whole loops once it is this many loops out, so that a wheel
// spinning for hours keeps its float positions exact.
constexpr int kRebaseLoops = 64;

// Starts fast and slows towards the end: halfway through the time, 0.75 of the way is done.
float ease(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

void RecyclingList::setParams(const Params& p) {
  params_ = p;
  params_.itemSize = std::max(1.0f, p.itemSize);
  params_.spacing = std::max(0.0f, p.spacing);
  rebind_ = true;
}

ScrollRect* RecyclingList::scroll() const { return gameObject().getComponent<ScrollRect>(); }
RectTransform* RecyclingList::content() const { return content_.get(); }

void RecyclingList::start() {
  ScrollRect* s = scroll();
  if (!s) s = gameObject().addComponent<ScrollRect>();
  // The ScrollRect sets no limits itself: clampAndRebase holds a plain list within its items, and
  // a looping one has no ends.
  s->setMovementType(ScrollRect::MovementType::Unrestricted);
  s->setHorizontal(params_.direction == Direction::Horizontal);
  s->setVertical(params_.direction == Direction::Vertical);
  s->setInertia(true);
  // Applied again here because a rate set earlier may have found no ScrollRect to pass it to.
  setDecelerationRate(deceleration_);
  if (!s->content()) {
    GameObject* c = createObject(engine(), "Content", &transform(), RectDef{.size = {0, 0}});
    s->setContent(&rectOf(*c));
  }
  content_ = s->content();
  // Set before layout and the signal, so that a listener calling resetItems gets its layout at
  // once.
  initialized_ = true;
  layout();
  onInitialized_.invoke();
}

void RecyclingList::enlist() { engine().componentList<RecyclingList>().add(this); }
void RecyclingList::delist() {
  if (attached()) engine().componentList<RecyclingList>().remove(this);
}

void RecyclingList::onDestroy() {
  // The glide is dropped without calling its callback.
  glide_ = {};
  holders_.clear();
  visible_.clear();
}

bool RecyclingList::isDragging() const {
  ScrollRect* s = scroll();
  return s && s->isDragging();
}

Vec2 RecyclingList::velocity() const {
  ScrollRect* s = scroll();
  return s ? s->velocity() : Vec2{};
}

void RecyclingList::setVelocity(Vec2 v) {
  if (ScrollRect* s = scroll()) {
    if (v != Vec2{}) glide_.active = false;
    s->setVelocity(v);
  }
}

void RecyclingList::setDecelerationRate(float rate) {
  deceleration_ = std::clamp(std::isfinite(rate) ? rate : 0.0f, 0.0f, 1.0f);
  // The rate is compounded 60 times: 0.95 reaches the ScrollRect as about 0.046.
  if (ScrollRect* s = scroll()) s->setDecelerationRate(std::pow(deceleration_, 60.0f));
}

float RecyclingList::viewportSize() const {
  Vec2 size = rectOf(gameObject()).size();
  return params_.direction == Direction::Horizontal ? size.x : size.y;
}

float RecyclingList::centrePosition() const {
  RectTransform* c = content_.get();
  if (!c) return 0;
  Vec2 p = c->anchoredPosition();
  // Moving on through the list shifts the content left or up, hence the opposite signs. With a
  // stride of 110, x = -220 is position 2.
  return params_.direction == Direction::Horizontal ? -p.x / stride() : p.y / stride();
}

void RecyclingList::setCentrePosition(float position) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vec2 p = c->anchoredPosition();
  if (params_.direction == Direction::Horizontal)
    p.x = -position * stride();
  else
    p.y = position * stride();
  c->setAnchoredPosition(p);
}

void RecyclingList::resetItems(int count) {
  count_ = std::max(0, count);
  rebind_ = true;
  if (initialized_) layout();
}

void RecyclingList::insertItem(int index) {
  (void)index;  // every holder is bound again, so where it went does not matter here
  resetItems(count_ + 1);
}

void RecyclingList::removeItem(int index) {
  if (index < 0 || index >= count_) return;
  resetItems(count_ - 1);
}

int RecyclingList::itemOf(int virtualIndex) const {
  if (count_ <= 0) return -1;
  if (!params_.loop) return virtualIndex >= 0 && virtualIndex < count_ ? virtualIndex : -1;
  // In C++ the remainder of a negative number is not positive. With 5 items, virtual index -1
  // gives -1, then 4 after adding 5, which is the last item.
  return ((virtualIndex % count_) + count_) % count_;
}

void RecyclingList::smoothScrollTo(int itemIndex, float seconds, std::function<void()> arrived) {
  if (count_ <= 0) {
    if (arrived) arrived();
    return;
  }
  float target = static_cast<float>(std::clamp(itemIndex, 0, count_ - 1));
  if (params_.loop) {
    // The repeat of the item nearest to where the list stands.
    const float c = centrePosition();
    // With 10 items, the list at 23 and item 1 wanted, round(2.2) = 2 loops make the target 21
    // rather than 1.
    const float loops = std::round((c - target) / static_cast<float>(count_));
    target += loops * static_cast<float>(count_);
  }
  smoothScrollToPosition(target, seconds, std::move(arrived));
}

void RecyclingList::smoothScrollToPosition(float position, float seconds, std::function<void()> arrived) {
  // A running glide ends where it stands, and its callback runs before the new one takes its
  // place.
  finishGlide();
  if (ScrollRect* s = scroll()) s->stopMovement();
  glide_.from = centrePosition();
  glide_.to = position;
  glide_.elapsed = 0;
  glide_.seconds = std::max(0.0f, seconds);
  glide_.arrived = std::move(arrived);
  glide_.active = true;
  // With no duration the list jumps now, and the callback runs before this call returns.
  if (glide_.seconds <= 0) stepGlide(0);
}

void RecyclingList::finishGlide() {
  if (!glide_.active) return;
  // Cleared before the callback runs, so that the callback may start another glide without ending
  // this one twice.
  glide_.active = false;
  if (auto done = std::move(glide_.arrived)) done();
}

void RecyclingList::stepGlide(float dt) {
  if (!glide_.active) return;
  if (isDragging()) {
    finishGlide();
    return;
  }
  glide_.elapsed += dt;
  const float t = glide_.seconds <= 0 ? 1.0f : std::min(1.0f, glide_.elapsed / glide_.seconds);
  setCentrePosition(glide_.from + (glide_.to - glide_.from) * ease(t));
  if (t >= 1) finishGlide();
}

void RecyclingList::clampAndRebase() {
  if (count_ <= 0) return;
  const float c = centrePosition();
  if (!params_.loop) {
    const float clamped = std::clamp(c, 0.0f, static_cast<float>(count_ - 1));
    if (clamped != c) {
      setCentrePosition(clamped);
      // Stops the remaining speed, which would otherwise keep pushing against the end.
      if (ScrollRect* s = scroll()) s->stopMovement();
    }
    return;
  }
  // A glide keeps absolute start and end positions, so moving the list by whole loops during one
  // would throw it off; a drag is left alone too.
  if (isDragging() || glide_.active || std::fabs(c) < static_cast<float>(kRebaseLoops * count_)) return;
  // With 10 items at 643.2, round(64.32) * 10 = 640 is taken off, leaving 3.2. Holder 643 becomes
  // 3 and still shows the same item, as the shift is a multiple of the count, so nothing needs
  // binding again.
  const int shift = static_cast<int>(std::round(c / static_cast<float>(count_))) * count_;
  setCentrePosition(c - static_cast<float>(shift));
  for (auto& h : holders_) h->virtualIndex -= shift;
}

void RecyclingList::place(ListViewHolder& h) {
  GameObject* obj = h.root.get();
  if (!obj) return;
  RectTransform& r = rectOf(*obj);
  const Vec2 view = rectOf(gameObject()).size();
  const float at = static_cast<float>(h.virtualIndex) * stride();
  if (params_.direction == Direction::Horizontal) {
    r.set(RectDef{.position = {at, 0}, .size = {params_.itemSize, view.y}});
  } else {
    r.set(RectDef{.position = {0, -at}, .size = {view.x, params_.itemSize}});
  }
}

void RecyclingList::layout() {
  RectTransform* c = content_.get();
  if (!c) return;
  const float s = stride();
  const float centre = centrePosition();
  // The distance from the centre, in items, at which an item just touches the viewport's edge. A
  // viewport of 500, items of 100 and a stride of 110 give 300 / 110 = 2.73, so at centre 4 the
  // range is 2 to 6.
  const float reach = (viewportSize() / 2 + params_.itemSize / 2) / s;
  int first = static_cast<int>(std::ceil(centre - reach));
  int last = static_cast<int>(std::floor(centre + reach));
  if (!params_.loop) {
    first = std::max(first, 0);
    last = std::min(last, count_ - 1);
  }
  // An empty looping list has no bounds from the step above, so its range is emptied here.
  if (count_ <= 0) last = first - 1;

  // Holders that left the view (or all, after a reset) go back to the pool.
  std::vector<ListViewHolder*> pool;
  std::vector<ListViewHolder*> kept;
  for (auto& h : holders_) {
    GameObject* obj = h->root.get();
    if (!obj) continue;
    const bool shown = obj->activeSelf();
    if (shown && !rebind_ && h->virtualIndex >= first && h->virtualIndex <= last) {
      kept.push_back(h.get());
    } else {
      if (shown) obj->setActive(false);
      pool.push_back(h.get());
    }
  }
  // Holders whose object is gone were skipped above and are removed here; the other two lists
  // point to the holders themselves and not to their slots, so they stay valid.
  std::erase_if(holders_, [](const auto& h) { return !h->root.get(); });
  // Cleared before binding and not after, so that a setParams call made while a holder is bound
  // still counts at the next layout.
  rebind_ = false;

  visible_.clear();
  for (int k = first; k <= last; ++k) {
    auto it = std::find_if(kept.begin(), kept.end(), [k](ListViewHolder* h) { return h->virtualIndex == k; });
    ListViewHolder* h = it != kept.end() ? *it : nullptr;
    if (!h) {
      const int item = itemOf(k);
      if (!pool.empty()) {
        h = pool.back();
        pool.pop_back();
      } else {
        auto made = createViewsHolder(*c, item);
        // A failed creation leaves a gap at this position, and the next layout tries again.
        if (!made || !made->root.get()) continue;
        h = made.get();
        holders_.push_back(std::move(made));
      }
      // The indices are set and the object is active before updateViewsHolder, which can rely on
      // both.
      h->virtualIndex = k;
      h->itemIndex = item;
      h->root->setActive(true);
      updateViewsHolder(*h);
    }
    // Kept holders are placed again too, since their breadth follows the viewport's size.
    place(*h);
    visible_.push_back(h);
  }
}

ListViewHolder* RecyclingList::middleHolder() const {
  const float centre = centrePosition();
  ListViewHolder* best = nullptr;
  float bestDistance = 0;
  for (ListViewHolder* h : visible_) {
    const float d = std::fabs(static_cast<float>(h->virtualIndex) - centre);
    // On a tie the earlier holder wins: at centre 2.5, holder 2 is chosen over 3. With nothing
    // visible the result is null.
    if (!best || d < bestDistance) {
      best = h;
      bestDistance = d;
    }
  }
  return best;
}

void RecyclingList::lateUpdate() {
  if (!initialized_) return;
  // Unscaled time lets a glide keep its pace while game time is slowed or paused.
  stepGlide(engine().time().unscaledDeltaTime);
  clampAndRebase();
  layout();
  afterStep();
}

}  // namespace eng::ui
