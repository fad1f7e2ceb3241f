#pragma once
#include <functional>
#include <string>

#include "engine/async/task.hpp"

namespace eng {
class GameObject;
class SpriteRenderer;
namespace ui {
class Button;
class Graphic;
class Label;
class ScrollRect;
class RectTransform;
}  // namespace ui
}  // namespace eng

namespace game {

class XExtraBehavior;

// Switches and small animations on engine UI objects.
struct CompEx {
  // Greys the object (its own graphic's effect, then every graphic's on and below it) and sets
  // whether those graphics take clicks. Objects without effects still switch their clicks.
  static void SetEnable(eng::GameObject& obj, bool enable);
  // Adds the greyscale effect when missing; the button's clicks and its image's raycast follow.
  static void SetEnable(eng::ui::Button& button, bool enable);
  static void SwitchRaycast(eng::GameObject& obj, bool enable);
  static void SetAlpha(eng::ui::Graphic& graphic, float alpha);
  static void SetAlpha(eng::SpriteRenderer& renderer, float alpha);
  // Waits for the panel's scale animator to hide it, when it has one.
  static eng::Task<void> DoHide(XExtraBehavior& panel);
  // One inline sprite per character of the text, from the named sprite font.
  static void SetRiceText(eng::ui::Label& label, const std::string& text, const std::string& spriteFont);

  // Two end-of-frame points later, scroll so that the item (or the first or last one) shows.
  static void ScrollToItemVer(eng::ui::ScrollRect& scroll, eng::ui::RectTransform& item, float factor = 0);
  static void ScrollToTop(eng::ui::ScrollRect& scroll, float factor = 0);
  static void ScrollToBot(eng::ui::ScrollRect& scroll, float factor = 0);
  static void Delay(std::function<void()> action);
  // The vertical content position that shows an item (the scroll view's own rule).
  static float VerticalScrollTarget(float itemY, float itemHeight, float contentHeight, float viewHeight, float pivotY);
};

}  // namespace game
