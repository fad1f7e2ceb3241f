#pragma once
#include <string>

#include "engine/render/image.hpp"
#include "engine/render/sprite_atlas.hpp"

namespace eng {
class FontLibrary;
}

namespace game {

// The ball pictures, painted by code: a coloured ball with its number for "2" to "2048", the
// gift, PayPal and Amazon faces (the two cash coins: a ring inside the rim around a dollar sign,
// or around a gift card), and the outline ring and absorb marker the ball template uses.
// Every face is one world unit wide at scale 1 (the ball collider's diameter).
struct BallFaces {
  static constexpr const char* kAtlasName = "AtlasBall";
  static constexpr const char* kOutline = "outline";
  static constexpr const char* kAbsorbMarker = "absorb";
  static constexpr int kFacePixels = 192;

  static eng::SpriteAtlasPtr PaintAtlas();
  // The painted atlas, made once per process.
  static const eng::SpriteAtlasPtr& Atlas();
  // The face of a numbered ball (grade 1 to 11).
  static eng::Image PaintNumber(int grade, eng::FontLibrary& fonts);
  static eng::Color FillColor(int grade);
  static eng::Image PaintPayPal(eng::FontLibrary& fonts);
  static eng::Image PaintAmazon(eng::FontLibrary& fonts);
  // The coins' colours, distinct from every grade's.
  static constexpr eng::Color kPayPalColor = eng::Color::rgba8(0x1f, 0x6f, 0xd1);
  static constexpr eng::Color kAmazonColor = eng::Color::rgba8(0x1d, 0x2b, 0x45);
};

}  // namespace game
