#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/layout_controller.hpp"

namespace eng::ui {

class RectTransform;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  constexpr bool operator==(const Padding&) const = default;
};

enum class ChildAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Places the active children of its object that have rectangles, inside its rectangle less the
// padding, aligned as a block by the child alignment. Children are anchored to the upper-left
// corner as they are placed.
class LayoutGroup : public LayoutController {
 public:
  Padding padding() const { return padding_; }
  void setPadding(Padding p) {
    padding_ = p;
    changed();
  }
  ChildAlignment childAlignment() const { return alignment_; }
  void setChildAlignment(ChildAlignment a) {
    alignment_ = a;
    changed();
  }

  // The size that holds every child with padding and spacing.
  virtual Vec2 preferredSize() const = 0;
  void updateLayout(bool force) override;

 protected:
  std::vector<RectTransform*> layoutChildren() const;
  virtual void arrange() = 0;
  void changed() { dirty_ = true; }
  // The alignment as fractions: x from the left, y from the top.
  Vec2 alignmentFraction() const;
  // Places a child by its upper-left corner, measured from the group's upper-left corner.
  void placeChild(RectTransform& child, float left, float top, Vec2 size) const;

 private:
  std::size_t signature() const;
  Padding padding_;
  ChildAlignment alignment_ = ChildAlignment::UpperLeft;
  bool dirty_ = true;
  std::size_t signature_ = 0;
};

// Children in a row (horizontal) or a column (vertical, from the top), `spacing` apart. With
// child control and force expand along the axis, the children share the inner length equally;
// across it, child control with force expand gives them the full inner breadth. Otherwise
// children keep their sizes.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void setSpacing(float s) {
    spacing_ = s;
    changed();
  }
  bool childControlWidth() const { return controlWidth_; }
  void setChildControlWidth(bool on) {
    controlWidth_ = on;
    changed();
  }
  bool childControlHeight() const { return controlHeight_; }
  void setChildControlHeight(bool on) {
    controlHeight_ = on;
    changed();
  }
  bool childForceExpandWidth() const { return expandWidth_; }
  void setChildForceExpandWidth(bool on) {
    expandWidth_ = on;
    changed();
  }
  bool childForceExpandHeight() const { return expandHeight_; }
  void setChildForceExpandHeight(bool on) {
    expandHeight_ = on;
    changed();
  }

  Vec2 preferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void arrange() override;

 private:
  bool vertical_;
  float spacing_ = 0;
  bool controlWidth_ = false, controlHeight_ = false;
  bool expandWidth_ = false, expandHeight_ = false;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace eng::ui
