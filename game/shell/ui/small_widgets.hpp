#pragma once
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/pointer_event.hpp"

namespace eng::ui {
class Image;
class Label;
}  // namespace eng::ui

namespace game {

// A two-state switch: shows one of its two objects and runs its action on a click.
class SimpleToggle final : public eng::Component,
                           public eng::ui::PointerDownHandler,
                           public eng::ui::PointerUpHandler,
                           public eng::ui::PointerClickHandler {
 public:
  eng::Handle<eng::GameObject> On, Off;
  void Toggle(bool isOn);
  void AddHandler(std::function<void()> action) { action_ = std::move(action); }
  void RemoveHandler() { action_ = nullptr; }
  void onPointerDown(eng::ui::PointerEventData&) override {}
  void onPointerUp(eng::ui::PointerEventData&) override {}
  void onPointerClick(eng::ui::PointerEventData&) override {
    if (action_) action_();
  }

 private:
  std::function<void()> action_;
};

// Drifts its object from StartX to EndX over and over.
class AutoMoveX final : public eng::Component {
 public:
  float StartX = 0, EndX = 150;
  eng::Ease Ease = eng::Ease::Linear;
  float Duraiton = 0;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void loop();
  eng::Tween first_, second_;
};

// Follows a vertical offset by a share of it (X never follows).
class ParallaxSynY final : public eng::Component {
 public:
  float SynPercent = 0;
  void ChangePosPerFrame(eng::Vec3 offset);
  void ChangeFactor(eng::Vec3 offset);
  void SetPos(eng::Vec3 position);
  void ChangePosPerFrame(eng::Vec2) {}
  void ChangeFactor(eng::Vec2) {}
  void SetPos(eng::Vec2) {}
  void ResetToInit();

 protected:
  void awake() override;

 private:
  eng::Vec3 initial_{}, current_{};
};

// Greys a rich-text label by its luminance, or gives it its colour back.
class RichTextGray final : public eng::Component {
 public:
  void SetGray(bool gray);

 protected:
  void awake() override;

 private:
  eng::Color color_ = eng::Color::white();
};

// Places the children on a circle, StartAngle first, going clockwise in whole-degree steps.
class CycleLayout final : public eng::Component {
 public:
  float Radius = 5;
  int StartAngle = 90;
  bool IsAutoRotateSelfToCenter = true;
  void SetCycleLayout();
};

class UICycleLayout final : public eng::Component {
 public:
  int Radius = 300;
  int StartAngle = 90;
  bool IsAutoRotateSelfToCenter = true;
  void SetCycleLayout();
};

// One cell of the trophy gift screen's key row.
struct ItemKeyInfo {
  eng::Handle<eng::GameObject> trans;
  eng::Handle<eng::ui::Image> KeyImg;
};

// Places n children on a circle (local positions and, optionally, rotations facing its centre).
void layOutOnCircle(eng::Transform& parent, float radius, int startAngle, bool rotateToCentre);

}  // namespace game
