#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/signal.hpp"

namespace eng {
class GameObject;
}

namespace eng::ui {

class RectTransform;
class ScrollRect;

// One shown item of a recycling list: its root object, the item it shows now and where it sits
// (the virtual index runs on past the item count in a looping list).
class ListViewHolder {
 public:
  virtual ~ListViewHolder() = default;
  Handle<GameObject> root;
  int itemIndex = -1;
  int virtualIndex = 0;
};

// A list of many items in one row or column that keeps objects only for the items in view and
// rebinds them as they scroll past. It drives the ScrollRect on its own object (added with it):
// the content is a zero-size child at the viewport's centre, and item k sits at k item strides
// from it (right or down). A looping list repeats its items without end. Subclasses make and
// bind the holders. Times are unscaled, as the scroll view's.
class RecyclingList : public Component {
 public:
  enum class Direction { Horizontal, Vertical };
  struct Params {
    Direction direction = Direction::Horizontal;
    float itemSize = 200;  // along the scroll axis
    float spacing = 0;
    bool loop = false;
  };

  const Params& params() const { return params_; }
  void setParams(const Params& p);
  ScrollRect* scroll() const;
  RectTransform* content() const;

  bool isInitialized() const { return initialized_; }
  Signal<>& onInitialized() { return onInitialized_; }

  int itemsCount() const { return count_; }
  // Every holder is bound again; the view stays where it is (within the new items).
  void resetItems(int count);
  void insertItem(int index);
  void removeItem(int index);

  // UI units a second, as the scroll view's.
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  // The part of the speed a coasting list keeps per 1/60 s (0.967 stops as the scroll view's
  // default does); kept the same at every frame rate.
  float decelerationRate() const { return deceleration_; }
  void setDecelerationRate(float rate);
  bool isDragging() const;

  float viewportSize() const;
  float stride() const { return params_.itemSize + params_.spacing; }
  // Which item position (in strides, fractional) is under the viewport's centre.
  float centrePosition() const;
  void setCentrePosition(float virtualPosition);
  // Glides so that the item is under the centre (the nearest repeat of it in a looping list);
  // 0 s jumps. `arrived` runs once it is there, also when a later scroll replaces this one.
  void smoothScrollTo(int itemIndex, float seconds, std::function<void()> arrived = {});
  void smoothScrollToPosition(float virtualPosition, float seconds, std::function<void()> arrived = {});
  bool isSmoothScrolling() const { return glide_.active; }

  // In view, left to right (top to bottom).
  const std::vector<ListViewHolder*>& visibleHolders() const { return visible_; }
  // The holder whose centre is nearest the viewport's centre, or none.
  ListViewHolder* middleHolder() const;

 protected:
  // Makes a holder whose root is a new object under `content` (placed and sized by the list).
  virtual std::unique_ptr<ListViewHolder> createViewsHolder(RectTransform& content, int itemIndex) = 0;
  // Shows item h.itemIndex in h.
  virtual void updateViewsHolder(ListViewHolder& h) = 0;
  // Each frame, after the list has moved and laid out its holders.
  virtual void afterStep() {}

  void start() override;
  void lateUpdate() override;
  void onDestroy() override;
  void enlist() override;
  void delist() override;

 private:
  int itemOf(int virtualIndex) const;
  void layout();
  void place(ListViewHolder& h);
  void clampAndRebase();
  void stepGlide(float dt);
  void finishGlide();

  Params params_;
  Handle<RectTransform> content_;
  int count_ = 0;
  float deceleration_ = 0.967f;
  bool initialized_ = false;
  bool rebind_ = false;
  std::vector<std::unique_ptr<ListViewHolder>> holders_;  // shown and pooled
  std::vector<ListViewHolder*> visible_;
  struct Glide {
    bool active = false;
    float from = 0, to = 0, elapsed = 0, seconds = 0;
    std::function<void()> arrived;
  } glide_;
  Signal<> onInitialized_;
};

}  // namespace eng::ui
