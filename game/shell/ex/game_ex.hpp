#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"

namespace eng {
class Random;
class Transform;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace eng

namespace game {

class IAudio;

// Helpers shared by the screens: money texts, sound shortcuts and the panel animations.
struct GameEx {
  // Two decimals, "," between thousands, "." before the cents, a leading "-" when negative;
  // with `sign` a "$" before the number (1234.5 -> "$1,234.50"). Taken as a double so that a
  // caller holding more precision than a float keeps it.
  static std::string FormatCash(double amount, bool sign = false);
  // Rounded to a whole number with "," between thousands, no sign.
  static std::string FormatNormalCash(double value);
  // Localisation hook: the text as it is.
  static std::string ToLan(const std::string& text) { return text; }

  static void SimplePlaySound_Mp3(IAudio& audio, const std::string& name, int delayMs = 0);
  static void SimplePlayMusic_Mp3(IAudio& audio, const std::string& name);

  // Sets the text of the child "title" (a label), or logs that there is none.
  static void SetTitle_TM(eng::Transform& t, const std::string& text);
  // Greys a button out and makes it refuse clicks (or the reverse).
  static void SetGray(eng::ui::Button& button, bool gray, bool anim = false);

  // Show: from half size up to full with an overshoot; hide: down to nothing, linearly.
  static eng::Task<void> DoPanelContentScaleTween(eng::Transform& t, bool show, float delay, float duration);
  // Show: rises from one own height below into place; hide: sinks by its height.
  static eng::Task<void> DoPanelContentMoveTween(eng::ui::RectTransform& r, bool show, float delay, float duration);

  // `count` different numbers of min..max (inclusive), never `except`. Throws std::out_of_range
  // with "超出给出的随机范围" when the range holds fewer than `count` numbers.
  static std::vector<int> RanDiffIdsByRange(eng::Random& random, int min, int max, int count, int except);

  // The big-number text with letters ("1.23M", "4.56ab").
  static std::string FormatNum(double value);
  static std::string FormatNum(float value) { return FormatNum(static_cast<double>(value)); }

  // Set the sprite (then the native size) or the texture of the child "icon", or log that there
  // is none.
  static void SetIcon_Img(eng::Transform& t, eng::SpritePtr sprite);
  static void SetIcon_ImgAndNativeSize(eng::Transform& t, eng::SpritePtr sprite);
  static void SetIcon_RImg(eng::Transform& t, eng::TexturePtr texture);

  static int Row(eng::Vec2 v) { return static_cast<int>(v.x); }
  static int Col(eng::Vec2 v) { return static_cast<int>(v.y); }
  static int ToSaveId(int configId) { return configId % 100; }
  static int ToConfigId(int id, int level) { return id % 100 + level * 100; }
  static eng::Color SetAlpha(eng::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
  static std::int64_t Min(std::int64_t a, std::int64_t b) { return a < b ? a : b; }
  static std::int64_t Max(std::int64_t a, std::int64_t b) { return a > b ? a : b; }
};

}  // namespace game
