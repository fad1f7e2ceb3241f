/*
 * Builds small sprite atlases and checks lookup by name, pixel copies, packing and replacement.
 * Each test feeds named images to a SpriteAtlasBuilder, whose add calls can be chained, and calls
 * build to get the atlas with its shared texture. The sprites are then judged by their rects, the
 * pixel areas they take in that texture, so a packing error shows as an overlap or as wrong
 * pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/paint.hpp"
#include "engine/render/sprite_atlas.hpp"

namespace eng::test {
namespace {

Image ball(int size, Color c) {
  Image img(size, size);
  Painter(img).fillCircle({size / 2.0f, size / 2.0f}, size / 2.0f - 1, c);
  return img;
}

// Strict comparisons let rects that merely share an edge count as separate, so sprites packed side
// by side pass.
bool overlaps(Rect a, Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

TEST(SpriteAtlas, LooksUpSpritesByNameInOneSharedTexture) {
  SpriteAtlasBuilder builder("AtlasBall");
  const std::vector<std::string> names{"2", "4", "8", "16", "32", "64", "128", "256", "512", "1024", "2048", "gift", "pp", "am"};
  // Widths run from 60 to 190 in steps of 10. "1024" is at index 9, so it is 60 + 90 = 150 pixels
  // wide, the value checked below.
  for (std::size_t i = 0; i < names.size(); ++i) builder.add(names[i], ball(60 + static_cast<int>(i) * 10, Color::white()));
  SpriteAtlasPtr atlas = builder.build();

  EXPECT_EQ(atlas->name(), "AtlasBall");
  EXPECT_EQ(atlas->spriteCount(), names.size());
  SpritePtr face = atlas->getSprite("1024");
  ASSERT_TRUE(face);
  EXPECT_EQ(face->name(), "1024");
  EXPECT_EQ(face->texture(), atlas->texture());
  EXPECT_FLOAT_EQ(face->rect().w, 150);
  EXPECT_FLOAT_EQ(face->size().x, 1.5f);  // 100 pixels per unit
  EXPECT_EQ(atlas->getSprite("3"), nullptr);
  EXPECT_EQ(atlas->getSprite(""), nullptr);

  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j)
      EXPECT_FALSE(overlaps(atlas->getSprite(names[i])->rect(), atlas->getSprite(names[j])->rect()))
          << names[i] << " and " << names[j];
}

TEST(SpriteAtlas, CopiesEachPictureToItsRect) {
  Image red(10, 6, {255, 0, 0, 255});
  Image blue(4, 12, {0, 0, 255, 255});
  SpriteAtlasPtr atlas = SpriteAtlasBuilder("a", 64).add("red", red, {0, 0}, 50).add("blue", blue).build();
  for (auto [name, src] : {std::pair{"red", &red}, std::pair{"blue", &blue}}) {
    SpritePtr s = atlas->getSprite(name);
    ASSERT_TRUE(s);
    Rect r = s->rect();
    Image copy = atlas->texture()->image().crop(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                                                 static_cast<int>(r.h));
    EXPECT_EQ(copy, *src) << name;
    // Texture coordinates cover exactly that rect.
    UvRect uv = s->uv();
    // Multiplying by the texture size turns the fractions back into pixels. Bottom matches r.y +
    // r.h, so v grows downwards with the image rows.
    EXPECT_FLOAT_EQ(uv.left * atlas->texture()->width(), r.x);
    EXPECT_FLOAT_EQ(uv.bottom * atlas->texture()->height(), r.y + r.h);
  }
  EXPECT_EQ(atlas->getSprite("red")->pivot(), (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(atlas->getSprite("red")->pixelsPerUnit(), 50);
  EXPECT_FLOAT_EQ(atlas->getSprite("blue")->pixelsPerUnit(), 100);
}

TEST(SpriteAtlas, WrapsIntoShelvesAtTheMaximumWidthAndRepeatsExactly) {
  auto make = [] {
    SpriteAtlasBuilder b("shop", 128);
    // The twelve widths add up to 426, more than three times 128, and the tallest image is 30, so
    // a height above 30 proves a second shelf.
    for (int i = 0; i < 12; ++i) b.add("item" + std::to_string(i), Image(30 + i, 20 + (i % 3) * 5, {1, 2, 3, 255}));
    return b.build();
  };
  SpriteAtlasPtr a = make(), b = make();
  EXPECT_LE(a->texture()->width(), 128);
  EXPECT_GT(a->texture()->height(), 30);
  EXPECT_EQ(a->texture()->image(), b->texture()->image());
  for (const std::string& n : a->spriteNames()) EXPECT_EQ(a->getSprite(n)->rect(), b->getSprite(n)->rect());
}

TEST(SpriteAtlas, ALaterPictureReplacesOneOfTheSameName) {
  // An image without pixels adds no sprite, so the count stays at one.
  SpriteAtlasPtr atlas = SpriteAtlasBuilder("x").add("a", Image(5, 5)).add("a", Image(7, 3)).add("empty", Image()).build();
  EXPECT_EQ(atlas->spriteCount(), 1u);
  EXPECT_FLOAT_EQ(atlas->getSprite("a")->rect().w, 7);
  EXPECT_EQ(atlas->getSprite("empty"), nullptr);
}

}  // namespace
}  // namespace eng::test
