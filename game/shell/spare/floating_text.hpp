#pragma once
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/sequence.hpp"

namespace eng::ui {
class CanvasGroup;
class Image;
class Label;
}  // namespace eng::ui

namespace game {

// A label that pops up, rises 200 units and fades away, with an optional coin icon (the first
// image below it).
class FloatingText final : public eng::Component {
 public:
  static constexpr float kRise = 200;
  static constexpr float kSeconds = 0.28f;
  static constexpr float kFadeDelay = 0.15f;

  std::string text() const;
  void setText(const std::string& t);
  eng::Color color() const;
  void setColor(eng::Color c);
  float TextSize() const;
  void setTextSize(float s);

  void Show(bool showCoin, std::function<void()> callback = {});

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  eng::Handle<eng::ui::Label> label_;
  eng::Handle<eng::ui::CanvasGroup> group_;
  eng::Handle<eng::ui::Image> coin_;
  eng::Sequence sequence_;
};

// An image that swells to 1.65 times its size and fades out.
class FloatingImage final : public eng::Component {
 public:
  static constexpr float kSeconds = 0.28f;
  static constexpr float kScale = 1.65f;

  eng::ui::Image* Image() const;
  eng::Color color() const;
  void setColor(eng::Color c);
  void Show();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  eng::Handle<eng::ui::Image> image_;
  eng::Sequence sequence_;
};

}  // namespace game
