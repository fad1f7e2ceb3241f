/*
 * Draws the shop's card pictures and a block tile, and packs each set into an atlas of its own.
 * PaintShopAtlas calls paintCard for each title with a colour pair and a price mark, while
 * PaintBlockAtlas draws its one image in place. Neither keeps its result, so each call paints
 * anew.
 */
#include "game/board/sprite/shop_pictures.hpp"

#include <string>

#include "engine/render/font.hpp"
#include "engine/render/paint.hpp"

namespace game {

namespace {

constexpr int kW = 240, kH = 150;

eng::Image paintCard(eng::FontLibrary& fonts, eng::Color a, eng::Color b, const std::string& mark) {
  eng::Image img(kW, kH);
  eng::Painter p(img);
  p.fillRoundedRect({2, 2, kW - 4.0f, kH - 4.0f}, 18, eng::Paint::linear({0, 0}, {kW, kH}, a, b));
  p.strokeRoundedRect({2, 2, kW - 4.0f, kH - 4.0f}, 18, 3, eng::Color{1, 1, 1, 0.6f});
  p.fillRoundedRect({20, 26, 46, 34}, 6, eng::Color{1, 0.85f, 0.4f, 1});
  eng::TextStyle style;
  style.weight = eng::FontWeight::Bold;
  style.size = 56;
  style.color = eng::Color::white();
  style.align = eng::TextAlign::Right;
  // The box starts at y 60, where the gold plate ends, and stops 20 pixels before the right edge.
  p.drawText(fonts, style, mark, {0, 60, kW - 20.0f, 80}, 0.5f);
  return img;
}

}  // namespace

eng::SpriteAtlasPtr ShopPictures::PaintShopAtlas() {
  eng::FontLibrary fonts;
  // Row i colours title i. The diamond shop's template repeats these pairs for its backgrounds, so
  // change both together.
  static const eng::Color kColors[kTitleCount][2] = {
      {{0.12f, 0.44f, 0.82f, 1}, {0.05f, 0.25f, 0.55f, 1}}, {{0.9f, 0.55f, 0.1f, 1}, {0.7f, 0.3f, 0.05f, 1}},
      {{0.2f, 0.7f, 0.35f, 1}, {0.08f, 0.45f, 0.2f, 1}},   {{0.75f, 0.2f, 0.6f, 1}, {0.45f, 0.08f, 0.4f, 1}},
      {{0.85f, 0.2f, 0.25f, 1}, {0.55f, 0.08f, 0.12f, 1}}, {{0.3f, 0.3f, 0.35f, 1}, {0.1f, 0.1f, 0.12f, 1}}};
  eng::SpriteAtlasBuilder b(kShopAtlasName);
  // The marks rise in fives, from "$5" on title0 to "$30" on title5.
  for (int i = 0; i < kTitleCount; ++i)
    b.add("title" + std::to_string(i), paintCard(fonts, kColors[i][0], kColors[i][1], "$" + std::to_string(5 * (i + 1))));
  return b.build();
}

eng::SpriteAtlasPtr ShopPictures::PaintBlockAtlas() {
  eng::SpriteAtlasBuilder b(kBlockAtlasName);
  eng::Image img(64, 64);
  eng::Painter(img).fillRoundedRect({2, 2, 60, 60}, 10, eng::Color{0.95f, 0.8f, 0.3f, 1});
  b.add("block", std::move(img));
  return b.build();
}

}  // namespace game
