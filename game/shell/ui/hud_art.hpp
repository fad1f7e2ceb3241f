#pragma once
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/image.hpp"

namespace game {

// The colours of the game's screens: warm cream panels with dark ink over the board's deep blue,
// with one strong colour per kind of action.
namespace palette {
inline constexpr eng::Color kInk = eng::Color::rgba8(0x2B, 0x2A, 0x4C);
inline constexpr eng::Color kInkSoft = eng::Color::rgba8(0x6B, 0x6A, 0x8C);
inline constexpr eng::Color kCream = eng::Color::rgba8(0xFF, 0xF7, 0xE8);
inline constexpr eng::Color kCreamDeep = eng::Color::rgba8(0xF3, 0xE3, 0xC6);
inline constexpr eng::Color kOrange = eng::Color::rgba8(0xFF, 0x8A, 0x3D);
inline constexpr eng::Color kGreen = eng::Color::rgba8(0x2E, 0xC2, 0x7E);
inline constexpr eng::Color kBlue = eng::Color::rgba8(0x3D, 0x7D, 0xFF);
inline constexpr eng::Color kPurple = eng::Color::rgba8(0x7B, 0x4D, 0xFF);
inline constexpr eng::Color kPink = eng::Color::rgba8(0xFF, 0x4D, 0x8D);
inline constexpr eng::Color kGold = eng::Color::rgba8(0xFF, 0xC5, 0x3D);
inline constexpr eng::Color kRed = eng::Color::rgba8(0xF0, 0x3E, 0x4E);
inline constexpr eng::Color kPanel = eng::Color::rgba8(0x30, 0x2C, 0x66);
inline constexpr eng::Color kPanelDeep = eng::Color::rgba8(0x22, 0x1F, 0x4E);
inline constexpr eng::Color kHudPill{0.06f, 0.05f, 0.18f, 0.55f};
inline constexpr eng::Color kDim{0.03f, 0.02f, 0.10f, 0.72f};
}  // namespace palette

// Pictures painted once per process: icons on a transparent square, white where a tint applies.
enum class Icon {
  Hammer,
  Absorb,
  Pause,
  Home,
  Play,
  Restart,
  Sound,
  SoundOff,
  Music,
  MusicOff,
  Vibrate,
  VibrateOff,
  Coin,
  Crown,
  Spark,
  Gift,
  Film,  // the advertisement badge
  Star,  // a five-pointed star, white (tinted by the image)
};

eng::SpritePtr iconSprite(Icon icon);
// A rounded shape painted white (tinted by the image), sliced: panels, buttons, pills.
eng::ui::SlicedSprite roundedShape(float radius, float shadow = 0);
// A rounded square painted white at its drawn size, drawn whole (not sliced), so that buttons
// that pulse or press keep clean edges at every scale.
eng::SpritePtr roundedSquare(int size, float radius, float shadow);
// A white disc, for badges and round buttons.
eng::SpritePtr discSprite();

}  // namespace game
