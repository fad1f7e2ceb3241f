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

eng::Color rgb(int hex) {
  return eng::Color::rgba8(static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>((hex >> 8) & 0xff),
                           static_cast<std::uint8_t>(hex & 0xff));
}

eng::Color shade(eng::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
eng::Color tint(eng::Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// A glossy disc: lighter towards the upper left, a darker rim.
void paintDisc(eng::Painter& p, eng::Color base) {
  p.fillCircle({kC, kC}, kR, shade(base, 0.72f));
  p.fillCircle({kC, kC}, kR - 6,
               eng::Paint::radial({kC - kR * 0.35f, kC - kR * 0.4f}, kR * 1.5f,
                                  {{0, tint(base, 0.45f)}, {0.55f, base}, {1, shade(base, 0.85f)}}));
  p.fillEllipse({kC - kR * 0.3f, kC - kR * 0.52f}, {kR * 0.38f, kR * 0.16f}, eng::Color{1, 1, 1, 0.35f});
}

// The label shrinks with its length so that "2048" still fits the disc.
void paintLabel(eng::Painter& p, eng::FontLibrary& fonts, const std::string& text, eng::Color color, float scale = 1) {
  static constexpr float kSizeByLength[] = {0.58f, 0.5f, 0.4f, 0.31f};
  std::size_t len = std::clamp<std::size_t>(text.size(), 1, 4);
  eng::TextStyle style;
  style.weight = eng::FontWeight::Bold;
  style.size = static_cast<int>(kN * kSizeByLength[len - 1] * scale);
  style.color = color;
  style.outlineWidth = std::max(2, kN / 48);
  style.outlineColor = eng::Color{0, 0, 0, 0.55f};
  style.align = eng::TextAlign::Center;
  p.drawText(fonts, style, text, {0, 0, static_cast<float>(kN), static_cast<float>(kN)}, 0.5f);
}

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

eng::Image paintCoin(eng::FontLibrary& fonts, eng::Color base, const std::string& mark) {
  eng::Image img(kN, kN);
  eng::Painter p(img);
  paintDisc(p, base);
  p.strokeCircle({kC, kC}, kR * 0.78f, kN / 40.0f, eng::Color{1, 1, 1, 0.7f});
  paintLabel(p, fonts, mark, eng::Color::white(), 1.1f);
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

eng::Color BallFaces::FillColor(int grade) {
  static constexpr int kFill[] = {0xf5a623, 0x4cd964, 0x34aadc, 0x5856d6, 0xff2d55, 0xa040d3,
                                  0xe52250, 0xf26624, 0x8e8e93, 0xd4a017, 0xffb400};
  return rgb(kFill[std::clamp(grade, 1, 11) - 1]);
}

eng::Image BallFaces::PaintNumber(int grade, eng::FontLibrary& fonts) {
  eng::Image img(kN, kN);
  eng::Painter p(img);
  paintDisc(p, FillColor(grade));
  paintLabel(p, fonts, std::to_string(1 << std::clamp(grade, 1, 11)), eng::Color::white());
  return img;
}

eng::SpriteAtlasPtr BallFaces::PaintAtlas() {
  eng::FontLibrary fonts;
  eng::SpriteAtlasBuilder b(kAtlasName);
  const float ppu = static_cast<float>(kN);
  for (int g = 1; g <= 11; ++g) b.add(std::to_string(1 << g), PaintNumber(g, fonts), {0.5f, 0.5f}, ppu);
  b.add("gift", paintGift(), {0.5f, 0.5f}, ppu);
  b.add("pp", paintCoin(fonts, rgb(0x1f6fd1), "$"), {0.5f, 0.5f}, ppu);
  b.add("am", paintCoin(fonts, rgb(0x2b2b2b), "a"), {0.5f, 0.5f}, ppu);
  b.add(kOutline, paintOutline(), {0.5f, 0.5f}, ppu);
  b.add(kAbsorbMarker, paintAbsorbMarker(), {0.5f, 0.5f}, ppu);
  return b.build();
}

const eng::SpriteAtlasPtr& BallFaces::Atlas() {
  static const eng::SpriteAtlasPtr atlas = PaintAtlas();
  return atlas;
}

}  // namespace game
