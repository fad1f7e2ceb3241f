#pragma once
#include <string>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace eng {
class GameObject;
}

namespace game {

// Short-lived texts and marks over the board, on a canvas: each appears where a point of the
// world shows on screen and fades out in _fadeTime (rising on the way for the moving kinds).
class HUDText final : public eng::Component {
 public:
  static constexpr float kRise = 120;

  eng::Handle<eng::GameObject> ParentCanvas;
  float _fadeTime = 0.56f;

  eng::GameObject* AddText(const std::string& text, eng::Vec2 worldPos, eng::Color color, float fontSize);
  eng::GameObject* AddTextMoveY(const std::string& text, eng::Vec2 worldPos, eng::Color color, float fontSize);
  eng::GameObject* AddImage(eng::Vec2 worldPos, eng::Color color);
  // After `delay` seconds: a rising text with a coin before it at the end point.
  void AddCoin(const std::string& text, eng::Vec2 endPos, eng::Color color, float delay, float fontSize);
  void OnComplete(eng::GameObject*) {}

 protected:
  void onDestroy() override;

 private:
  eng::GameObject* place(const char* name, eng::Vec2 worldPos);
  void fadeAndGo(eng::GameObject& obj, bool rise);
  eng::GameObject* text(const std::string& text, eng::Vec2 worldPos, eng::Color color, float fontSize, bool rise);
  eng::Task<void> coinLater(std::string text, eng::Vec2 endPos, eng::Color color, float delay, float fontSize,
                            eng::CancellationToken token);
  eng::CancellationSource life_;
};

}  // namespace game
