/*
 * Paints the ball pictures in code and packs them into one sprite atlas. PaintAtlas is the root:
 * it runs the painters, each of which draws on its own blank square image and hands it back, and
 * the builder stores the images under the names that callers look up later. Disc, label and coin
 * ring are shared helpers, so a change to one shows on the numbered balls and the cash coins
 * alike. Shapes given as shares of kN follow a new face size, while insets and line widths in
 * plain pixels do not.
 */
#include "game/board/sprite/ball_faces.hpp"

#include <algorithm>
#include <string>

#include "engine/render/font.hpp"
#include "engine/render/paint.hpp"

namespace game {

namespace {

constexpr int kN = BallFaces::kFacePixels;
constexpr float kC = kN / 2.0f;
constexpr float kR = kN / 2.0f - 3;  // leaves room for the anti-aliased rim

// Takes 0xRRGGBB, one byte per channel: 0xe23b4e gives 226, 59 and 78.
eng::Color rgb(int hex) {
  return eng::Color::rgba8(static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>((hex >> 8) & 0xff),
                           static_cast<std::uint8_t>(hex & 0xff));
}

// Scales the colour towards black and keeps alpha; k above 1 could push a channel past 1.
eng::Color shade(eng::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// Moves each colour channel the share k of its way to white, so for k from 0 to 1 it can't pass 1:
// 0.5 with k 0.45 gives 0.725.
eng::Color tint(eng::Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// A glossy disc: lighter towards the upper left, a darker rim.
void paintDisc(eng::Painter& p, eng::Color base) {
  p.fillCircle({kC, kC}, kR, shade(base, 0.72f));
  // Six pixels smaller than the circle under it, which leaves that darker circle showing as the
  // rim. The gradient's centre is near (63, 59) instead of (96, 96), which puts the light on one
  // side.
  p.fillCircle({kC, kC}, kR - 6,
               eng::Paint::radial({kC - kR * 0.35f, kC - kR * 0.4f}, kR * 1.5f,
                                  {{0, tint(base, 0.45f)}, {0.55f, base}, {1, shade(base, 0.85f)}}));
  // The highlight comes last because it has to lie over the gradient.
  p.fillEllipse({kC - kR * 0.3f, kC - kR * 0.52f}, {kR * 0.38f, kR * 0.16f}, eng::Color{1, 1, 1, 0.35f});
}

// The label shrinks with its length so that "2048" still fits the disc.
void paintLabel(eng::Painter& p, eng::FontLibrary& fonts, const std::string& text, eng::Color color, float scale = 1) {
  static constexpr float kSizeByLength[] = {0.58f, 0.5f, 0.4f, 0.31f};
  // Keeps the table index in range: for an empty text len - 1 would wrap around, and a fifth
  // character would read past the end.
  std::size_t len = std::clamp<std::size_t>(text.size(), 1, 4);
  eng::TextStyle style;
  style.weight = eng::FontWeight::Bold;
  // In whole pixels, rounded down: "2" gets 111, "16" 96, "128" 76 and "2048" 59. The coin's "$"
  // at scale 1.1 gets 122.
  style.size = static_cast<int>(kN * kSizeByLength[len - 1] * scale);
  style.color = color;
  style.outlineWidth = std::max(2, kN / 48);
  style.outlineColor = eng::Color{0, 0, 0, 0.55f};
  style.align = eng::TextAlign::Center;
  p.drawText(fonts, style, text, {0, 0, static_cast<float>(kN), static_cast<float>(kN)}, 0.5f);
}

// Sizes are shares of the face's side, and the order matters: the lid (0.26 to 0.42) overlaps the
// box's top edge at 0.38, then the ribbon covers both down to 0.88, where the box ends.
eng::Image paintGift() {
  eng::Image img(kN, kN);
  eng::Painter p(img);
  const float s = kN;
  p.fillRoundedRect({s * 0.16f, s * 0.38f, s * 0.68f, s * 0.5f}, s * 0.05f, rgb(0xe23b4e));
  p.fillRoundedRect({s * 0.1f, s * 0.26f, s * 0.8f, s * 0.16f}, s * 0.04f, rgb(0xf25566));
  p.fillRect({s * 0.44f, s * 0.26f, s * 0.12f, s * 0.62f}, rgb(0xffd24c));
  p.fillEllipse({s * 0.38f, s * 0.2f}, {s * 0.12f, s * 0.08f}, rgb(0xffd24c));
  p.fillEllipse({s * 0.62f, s * 0.2f}, {s * 0.12f, s * 0.08f}, rgb(0xffd24c));
  return img;
}

// The cash balls share one look: a glossy disc with a white ring inside its rim.
void paintCoinDisc(eng::Painter& p, eng::Color base) {
  paintDisc(p, base);
  p.strokeCircle({kC, kC}, kR * 0.78f, kN / 40.0f, eng::Color{1, 1, 1, 0.7f});
}

eng::Image paintPayPal(eng::FontLibrary& fonts) {
  eng::Image img(kN, kN);
  eng::Painter p(img);
  paintCoinDisc(p, BallFaces::kPayPalColor);
  paintLabel(p, fonts, "$", eng::Color::white(), 1.1f);
  return img;
}

// A gift card inside the ring: an orange card with a ribbon across it, a bow where the ribbon
// meets the card's top edge and the dollar sign of its value.
eng::Image paintAmazon(eng::FontLibrary& fonts) {
  eng::Image img(kN, kN);
  eng::Painter p(img);
  paintCoinDisc(p, BallFaces::kAmazonColor);
  const float s = kN;
  const eng::Rect card{s * 0.2f, s * 0.32f, s * 0.6f, s * 0.4f};
  const eng::Color ribbon = rgb(0xe8304a);
  // A shadow under the card lifts it off the coin.
  p.fillRoundedRect({card.x + s * 0.015f, card.y + s * 0.025f, card.w, card.h}, s * 0.05f, eng::Color{0, 0, 0, 0.35f},
                    s * 0.02f);
  p.fillRoundedRect(card, s * 0.05f,
                    eng::Paint::linear({card.x, card.y}, {card.x + card.w, card.y + card.h}, rgb(0xffc34d),
                                       rgb(0xf08c00)));
  p.strokeRoundedRect(card, s * 0.05f, s * 0.012f, eng::Color{1, 1, 1, 0.55f});
  const float band = s * 0.075f;
  // Left of the middle, at 30% of the card's width, which leaves room for the sign on the right.
  const float ribbonX = card.x + card.w * 0.3f;
  p.fillRect({ribbonX - band / 2, card.y, band, card.h}, ribbon);
  p.fillRect({card.x, card.y + card.h * 0.62f - band / 2, card.w, band}, ribbon);
  // The bow: two loops and a knot on the top edge.
  const eng::Vec2 knot{ribbonX, card.y + s * 0.01f};
  p.fillEllipse({knot.x - s * 0.07f, knot.y - s * 0.035f}, {s * 0.07f, s * 0.045f}, ribbon);
  p.fillEllipse({knot.x + s * 0.07f, knot.y - s * 0.035f}, {s * 0.07f, s * 0.045f}, ribbon);
  p.fillEllipse({knot.x - s * 0.07f, knot.y - s * 0.035f}, {s * 0.03f, s * 0.018f}, rgb(0x9e1a2c));
  p.fillEllipse({knot.x + s * 0.07f, knot.y - s * 0.035f}, {s * 0.03f, s * 0.018f}, rgb(0x9e1a2c));
  p.fillCircle(knot, s * 0.035f, rgb(0xc21f37));
  // The value's sign on the card's free side.
  eng::TextStyle style;
  style.weight = eng::FontWeight::Bold;
  style.size = static_cast<int>(s * 0.2f);
  style.color = eng::Color::white();
  style.outlineWidth = std::max(2, kN / 64);
  style.outlineColor = eng::Color{0.55f, 0.25f, 0, 0.8f};
  style.align = eng::TextAlign::Center;
  // The sign is centred right of the vertical band and above the horizontal one, in an area of
  // about 73 by 40 pixels, so neither ribbon runs through it.
  const float free = ribbonX + band / 2;
  p.drawText(fonts, style, "$", {free, card.y, card.x + card.w - free, card.h * 0.62f - band / 2}, 0.5f);
  return img;
}

eng::Image paintOutline() {
  eng::Image img(kN, kN);
  eng::Painter p(img);
  // White, so that the renderer's colour gives the grade's outline colour.
  p.strokeCircle({kC, kC}, kR - 4, 9, eng::Color::white());
  p.fillCircle({kC, kC}, kR, eng::Color{1, 1, 1, 0.18f}, kN / 10.0f);
  return img;
}

eng::Image paintAbsorbMarker() {
  eng::Image img(kN, kN);
  eng::Painter p(img);
  p.strokeCircle({kC, kC}, kR - 10, 7, eng::Color{0.6f, 0.3f, 1, 0.9f});
  p.strokeCircle({kC, kC}, kR - 26, 4, eng::Color{0.8f, 0.6f, 1, 0.8f});
  return img;
}

}  // namespace

// A grade out of range takes the colour of the nearest end: 0 counts as 1 and 12 as 11. The table
// needs one entry for each grade the clamp lets through.
eng::Color BallFaces::FillColor(int grade) {
  static constexpr int kFill[] = {0xf5a623, 0x4cd964, 0x34aadc, 0x5856d6, 0xff2d55, 0xa040d3,
                                  0xe52250, 0xf26624, 0x8e8e93, 0xd4a017, 0xffb400};
  return rgb(kFill[std::clamp(grade, 1, 11) - 1]);
}

eng::Image BallFaces::PaintNumber(int grade, eng::FontLibrary& fonts) {
  eng::Image img(kN, kN);
  eng::Painter p(img);
  paintDisc(p, FillColor(grade));
  // Two to the power of the grade, so grade 3 shows 8. The clamp matches FillColor's and limits
  // the label to four characters.
  paintLabel(p, fonts, std::to_string(1 << std::clamp(grade, 1, 11)), eng::Color::white());
  return img;
}

eng::Image BallFaces::PaintPayPal(eng::FontLibrary& fonts) { return paintPayPal(fonts); }
eng::Image BallFaces::PaintAmazon(eng::FontLibrary& fonts) { return paintAmazon(fonts); }

// Repaints everything on each call; Atlas is the cached way in.
eng::SpriteAtlasPtr BallFaces::PaintAtlas() {
  eng::FontLibrary fonts;
  eng::SpriteAtlasBuilder b(kAtlasName);
  const float ppu = static_cast<float>(kN);
  // Named by the number on the ball, not by its grade: grade 3 is found as "8".
  for (int g = 1; g <= 11; ++g) b.add(std::to_string(1 << g), PaintNumber(g, fonts), {0.5f, 0.5f}, ppu);
  b.add("gift", paintGift(), {0.5f, 0.5f}, ppu);
  b.add("pp", PaintPayPal(fonts), {0.5f, 0.5f}, ppu);
  b.add("am", PaintAmazon(fonts), {0.5f, 0.5f}, ppu);
  b.add(kOutline, paintOutline(), {0.5f, 0.5f}, ppu);
  b.add(kAbsorbMarker, paintAbsorbMarker(), {0.5f, 0.5f}, ppu);
  return b.build();
}

const eng::SpriteAtlasPtr& BallFaces::Atlas() {
  // The first caller pays for the painting; C++ makes this initialization run once even with
  // several threads.
  static const eng::SpriteAtlasPtr atlas = PaintAtlas();
  return atlas;
}

}  // namespace game
