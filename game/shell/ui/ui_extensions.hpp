#pragma once
#include <functional>

#include "engine/core/math.hpp"
#include "engine/ui/event_trigger.hpp"

namespace eng {
class GameObject;
class Transform;
namespace ui {
class Canvas;
class HorizontalLayoutGroup;
class Image;
class Label;
class RectTransform;
class ScrollRect;
class Slider;
class VerticalLayoutGroup;
}  // namespace ui
}  // namespace eng

namespace game {

// Small helpers on engine UI types.
struct TransformExtend {
  static eng::Transform& AddChild(eng::Transform& parent, eng::Transform& child);
  // The position is a world position.
  static eng::Transform& AddChild(eng::Transform& parent, eng::Transform& child, eng::Vec3 scale, eng::Vec3 position);
  static eng::ui::Label* Title(eng::GameObject& root);
  static eng::ui::Image* Icon(eng::GameObject& root);
  // A world position as a point of the canvas's rectangle.
  static eng::Vec2 RootPosition(eng::Transform& t, eng::ui::Canvas& canvas);
  static eng::Vec2 WorldToLocalPos(eng::Transform& t, eng::Vec3 world, eng::ui::Canvas& canvas);
};

struct ScrollRectExctend {
  // Two end-of-frame points later, scrolls vertically so that the item shows.
  static void ScrollToItemVer(eng::ui::ScrollRect& scroll, eng::ui::RectTransform& item, float factor = 0);
};

// The length that holds every child of the group at the given child length, with the group's
// spacing between them and its padding around.
struct LayoutGroupExtends {
  static float GetWidth(eng::ui::HorizontalLayoutGroup& g, float childWidth);
  static float GetHeight(eng::ui::VerticalLayoutGroup& g, float childHeight);
};

struct SliderExtends {
  static void SetTarget(eng::ui::Slider& slider, float value);
};

struct EventListenerExtend {
  using Action = eng::ui::EventTrigger::Callback;
  // Gets or adds the object's event trigger and adds the action to its entry of that type.
  // Returns the action's id, for RemoveListener, which removes that action alone and the trigger
  // once it has no entry left.
  static std::uint64_t AddListener(eng::GameObject& obj, eng::ui::EventTriggerType type, Action action);
  static void RemoveListener(eng::GameObject& obj, eng::ui::EventTriggerType type, std::uint64_t id);
};

}  // namespace game
