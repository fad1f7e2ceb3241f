#pragma once
#include <string>

#include "engine/render/image.hpp"
#include "engine/render/sprite_atlas.hpp"

namespace eng {
class FontLibrary;
}

namespace game {

// The ball pictures, painted by code: a coloured ball with its number for "2" to "2048", the
// gift, PayPal and Amazon faces, and the outline ring and absorb marker the ball template uses.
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
};

}  // namespace game
