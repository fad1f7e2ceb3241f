/*
 * Paints the interface's icons and plain shapes in code and hands them out as sprites. iconSprite
 * draws through paint and its helpers arc, rot and slash onto a square image. The results stay in
 * function-local statics, so a repeated request returns the sprite made earlier. A lock or a
 * once-flag guards each store, so concurrent callers share one result.
 */
#include "game/shell/ui/hud_art.hpp"

#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <tuple>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/render/paint.hpp"
#include "engine/ui/ui_art.hpp"

namespace game {

namespace {

// Side of the icon and disc images in pixels. The coordinates in paint are written for this size
// and do not scale with it.
constexpr int kSize = 128;
constexpr float kPi = std::numbers::pi_v<float>;

using eng::Color;
using eng::Painter;
using eng::Rect;
using eng::Vec2;

// An arc as round-capped segments, angles in degrees counter-clockwise from +x (y down image).
void arc(Painter& p, Vec2 c, float r, float from, float to, float width, Color col) {
  // Enough pieces to look round at icon size: the 290 degrees of the restart arrow become steps of
  // about 12 degrees.
  const int steps = 24;
  Vec2 prev{};
  for (int i = 0; i <= steps; ++i) {
    float a = (from + (to - from) * i / steps) * kPi / 180.0f;
    // The sine is subtracted because y grows downwards, which keeps positive angles
    // counter-clockwise on screen.
    Vec2 pt{c.x + r * std::cos(a), c.y - r * std::sin(a)};
    // The first point has no predecessor, so 25 points give 24 strokes.
    if (i > 0) p.strokeLine(prev, pt, width, col);
    prev = pt;
  }
}

// Turns v about c. With y growing downwards a positive angle turns clockwise on screen, opposite
// to arc: a point straight above c moves to its right at 90 degrees.
Vec2 rot(Vec2 v, Vec2 c, float deg) {
  float a = deg * kPi / 180.0f, s = std::sin(a), co = std::cos(a);
  Vec2 d{v.x - c.x, v.y - c.y};
  return {c.x + d.x * co - d.y * s, c.y + d.x * s + d.y * co};
}

void slash(Painter& p) {
  // The wider dark stroke goes first and leaves a rim of 3.5 pixels on either side of the red one.
  p.strokeLine({24, 104}, {104, 24}, 16, palette::kInk);
  p.strokeLine({24, 104}, {104, 24}, 9, palette::kRed);
}

// Shapes cover what was painted before them, so the order of calls within a case matters.
void paint(Icon icon, Painter& p) {
  const Color white = Color::white();
  const Color shade{0, 0, 0, 0.18f};
  switch (icon) {
    case Icon::Hammer: {
      // The hammer is laid out upright and each point is turned by 40 degrees about the centre.
      // The handle's end (64, 118) lands near (29, 105), at the lower left.
      Vec2 c{64, 64};
      p.strokeLine(rot({64, 58}, c, 40), rot({64, 118}, c, 40), 16, Color::rgba8(0xB0, 0x6A, 0x2E));
      p.strokeLine(rot({64, 96}, c, 40), rot({64, 118}, c, 40), 17, Color::rgba8(0x8A, 0x4B, 0x1C));
      std::vector<Vec2> head{rot({26, 22}, c, 40), rot({102, 22}, c, 40), rot({102, 58}, c, 40),
                             rot({26, 58}, c, 40)};
      p.fillPolygon(head, Color::rgba8(0x9A, 0xA5, 0xB8));
      // A light strip over the upper 12 of the head's 36 pixels, turned with it.
      std::vector<Vec2> top{rot({26, 22}, c, 40), rot({102, 22}, c, 40), rot({102, 34}, c, 40),
                            rot({26, 34}, c, 40)};
      p.fillPolygon(top, Color::rgba8(0xD5, 0xDC, 0xE8));
      break;
    }
    case Icon::Absorb: {
      // A vacuum: a round body with a hose and a wide nozzle that pulls in small balls.
      p.fillCircle({80, 48}, 30, palette::kPurple);
      p.fillCircle({72, 40}, 10, Color{1, 1, 1, 0.45f});
      p.strokeLine({62, 70}, {36, 98}, 12, Color::rgba8(0x4B, 0x2D, 0xB0));
      std::vector<Vec2> nozzle{{14, 96}, {54, 96}, {48, 114}, {20, 114}};
      p.fillPolygon(nozzle, Color::rgba8(0x4B, 0x2D, 0xB0));
      p.fillCircle({20, 70}, 7, palette::kOrange);
      p.fillCircle({40, 58}, 5, palette::kGreen);
      p.fillCircle({106, 100}, 8, palette::kGold);
      break;
    }
    case Icon::Pause:
      p.fillRoundedRect({34, 26, 22, 76}, 8, white);
      p.fillRoundedRect({72, 26, 22, 76}, 8, white);
      break;
    case Icon::Home: {
      std::vector<Vec2> roof{{64, 14}, {118, 62}, {104, 62}, {64, 28}, {24, 62}, {10, 62}};
      p.fillPolygon(roof, white);
      std::vector<Vec2> body{{28, 58}, {64, 26}, {100, 58}, {100, 112}, {28, 112}};
      p.fillPolygon(body, white);
      p.fillRoundedRect({52, 76, 24, 36}, 6, shade);
      break;
    }
    case Icon::Play: {
      std::vector<Vec2> tri{{40, 20}, {108, 64}, {40, 108}};
      p.fillPolygon(tri, white);
      break;
    }
    case Icon::Restart: {
      // Runs counter-clockwise from 60 to 350 degrees, leaving a gap of 70 at the right. The arrow
      // head below sits on the starting end, near (83, 33).
      arc(p, {64, 66}, 38, 60, 350, 16, white);
      std::vector<Vec2> head{{74, 4}, {98, 32}, {64, 44}};
      p.fillPolygon(head, white);
      break;
    }
    case Icon::Sound:
    case Icon::SoundOff: {
      std::vector<Vec2> spk{{16, 48}, {40, 48}, {70, 22}, {70, 106}, {40, 80}, {16, 80}};
      p.fillPolygon(spk, white);
      // Both variants share the loudspeaker; the waves or the slash come last, on top of it.
      if (icon == Icon::Sound) {
        arc(p, {70, 64}, 22, -50, 50, 9, white);
        arc(p, {70, 64}, 42, -50, 50, 9, white);
      } else {
        slash(p);
      }
      break;
    }
    case Icon::Music:
    case Icon::MusicOff:
      p.fillEllipse({42, 94}, {20, 15}, white);
      p.fillEllipse({94, 82}, {20, 15}, white);
      p.strokeLine({58, 94}, {58, 26}, 10, white);
      p.strokeLine({110, 82}, {110, 16}, 10, white);
      p.strokeLine({58, 28}, {110, 16}, 16, white);
      if (icon == Icon::MusicOff) slash(p);
      break;
    case Icon::Vibrate:
    case Icon::VibrateOff:
      p.fillRoundedRect({40, 14, 48, 100}, 12, white);
      p.fillRoundedRect({48, 26, 32, 72}, 6, shade);
      p.strokeLine({24, 40}, {24, 88}, 8, white);
      p.strokeLine({104, 40}, {104, 88}, 8, white);
      p.strokeLine({10, 52}, {10, 76}, 7, white);
      p.strokeLine({118, 52}, {118, 76}, 7, white);
      if (icon == Icon::VibrateOff) slash(p);
      break;
    case Icon::Coin:
      // The darker disc lies 6 pixels lower, so its lower edge shows as the coin's thickness.
      p.fillCircle({64, 68}, 56, Color::rgba8(0xE0, 0x9A, 0x1A));
      p.fillCircle({64, 62}, 56, palette::kGold);
      p.strokeCircle({64, 62}, 44, 6, Color::rgba8(0xFF, 0xE0, 0x8A));
      // "$": an S of two arcs and a bar.
      arc(p, {64, 48}, 15, 20, 270, 9, Color::rgba8(0xB8, 0x6E, 0x00));
      // Ends at 450, not 90, so that the arc runs on through the bottom and the right side. Going
      // from 200 to 90 would go back over the left side instead. Its top, at y 61, meets the
      // bottom of the upper arc at y 63.
      arc(p, {64, 76}, 15, 200, 450, 9, Color::rgba8(0xB8, 0x6E, 0x00));
      p.strokeLine({64, 22}, {64, 102}, 7, Color::rgba8(0xB8, 0x6E, 0x00));
      break;
    case Icon::Crown: {
      std::vector<Vec2> crown{{12, 40}, {40, 70}, {64, 22}, {88, 70}, {116, 40}, {104, 104}, {24, 104}};
      p.fillPolygon(crown, palette::kGold);
      p.fillRect({24, 92, 80, 12}, Color::rgba8(0xE0, 0x9A, 0x1A));
      p.fillCircle({64, 22}, 9, palette::kGold);
      p.fillCircle({12, 40}, 8, palette::kGold);
      p.fillCircle({116, 40}, 8, palette::kGold);
      break;
    }
    case Icon::Spark: {
      std::vector<Vec2> star;
      for (int i = 0; i < 8; ++i) {
        // Points lie 45 degrees apart, and the quarter turn back puts the first at the top.
        // Alternating radii of 60 and 18 make four long, thin rays.
        float a = i * kPi / 4 - kPi / 2;
        float r = i % 2 == 0 ? 60.0f : 18.0f;
        star.push_back({64 + r * std::cos(a), 64 + r * std::sin(a)});
      }
      p.fillCircle({64, 64}, 30, Color{1, 1, 1, 0.35f}, 20);
      p.fillPolygon(star, white);
      break;
    }
    case Icon::Gift:
      p.fillRoundedRect({18, 52, 92, 62}, 10, palette::kPink);
      p.fillRoundedRect({10, 36, 108, 24}, 8, Color::rgba8(0xFF, 0x7A, 0xAA));
      p.fillRect({56, 36, 16, 78}, palette::kGold);
      // The two loops of the bow mirror each other: 0 to 200 degrees on the left, -20 to 180 on
      // the right.
      arc(p, {48, 30}, 14, 0, 200, 9, palette::kGold);
      arc(p, {80, 30}, 14, -20, 180, 9, palette::kGold);
      break;
    case Icon::Star: {
      std::vector<Vec2> star;
      for (int i = 0; i < 10; ++i) {
        float a = i * kPi / 5 - kPi / 2;
        float r = i % 2 == 0 ? 60.0f : 25.0f;
        // The centre is at y 68 because a five-pointed star reaches further up than down: the tip
        // is at 8 and the lower points at about 116.5, which leaves similar margins.
        star.push_back({64 + r * std::cos(a), 68 + r * std::sin(a)});
      }
      p.fillPolygon(star, white);
      break;
    }
    case Icon::Film: {
      p.fillRoundedRect({8, 26, 112, 76}, 16, white);
      std::vector<Vec2> tri{{52, 44}, {86, 64}, {52, 84}};
      p.fillPolygon(tri, palette::kOrange);
      break;
    }
  }
}

}  // namespace

eng::SpritePtr iconSprite(Icon icon) {
  static std::mutex m;
  static std::map<Icon, eng::SpritePtr> cache;
  // Held while painting too, so two callers asking for the same new icon do not both draw it.
  std::lock_guard lock(m);
  auto it = cache.find(icon);
  if (it != cache.end()) return it->second;
  eng::Image img(kSize, kSize);
  Painter p(img);
  p.clear();
  paint(icon, p);
  // The icon's number in the enumeration goes into the sprite's name, so reordering the
  // enumeration changes these names.
  auto s = eng::Sprite::fromImage(std::move(img), "ui/icon-" + std::to_string(static_cast<int>(icon)));
  cache.emplace(icon, s);
  return s;
}

eng::ui::SlicedSprite roundedShape(float radius, float shadow) {
  static std::mutex m;
  static std::map<std::pair<int, int>, eng::ui::SlicedSprite> cache;
  std::lock_guard lock(m);
  // The key keeps only whole parts: radii 12.2 and 12.9 share one entry, with the shape of
  // whichever was asked for first.
  auto key = std::make_pair(static_cast<int>(radius), static_cast<int>(shadow));
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  eng::ui::RoundedPanelDef def;
  def.radius = radius;
  def.shadow = shadow;
  auto s = eng::ui::roundedPanel(def);
  cache.emplace(key, s);
  return s;
}

eng::SpritePtr roundedSquare(int size, float radius, float shadow) {
  static std::mutex m;
  static std::map<std::tuple<int, int, int>, eng::SpritePtr> cache;
  std::lock_guard lock(m);
  // Size is part of this key because the square is drawn at a fixed size, unlike the sliced shape
  // above. Fractions of radius and shadow are dropped here as well.
  auto key = std::make_tuple(size, static_cast<int>(radius), static_cast<int>(shadow));
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  // The border is the shadow rounded up to whole pixels on each side: size 100 with shadow 7.5
  // gives a border of 8 and an image of 116. The sprite is therefore larger than size when there
  // is a shadow.
  const int pad = static_cast<int>(std::ceil(shadow));
  eng::Image img(size + 2 * pad, size + 2 * pad);
  Painter p(img);
  p.clear();
  const float f = static_cast<float>(pad);
  const float s = static_cast<float>(size);
  // Drawn first and shifted down by 0.6 of the shadow, 4.5 pixels in that example, so the white
  // square covers its middle.
  if (shadow > 0) p.fillRoundedRect({f, f + shadow * 0.6f, s, s}, radius, Color{0, 0, 0, 0.35f}, shadow);
  p.fillRoundedRect({f, f, s, s}, radius, Color::white());
  auto sprite = eng::Sprite::fromImage(std::move(img), "ui/rounded-square");
  cache.emplace(key, sprite);
  return sprite;
}

eng::SpritePtr discSprite() {
  static std::once_flag once;
  static eng::SpritePtr disc;
  // There is just one disc, so a once-flag replaces the lock and map; callers arriving during the
  // drawing wait for it.
  std::call_once(once, [] {
    eng::Image img(kSize, kSize);
    Painter p(img);
    p.clear();
    // A radius of 62 leaves 2 pixels free at each edge of the image.
    p.fillCircle({64, 64}, 62, Color::white());
    disc = eng::Sprite::fromImage(std::move(img), "ui/disc");
  });
  return disc;
}

}  // namespace game
