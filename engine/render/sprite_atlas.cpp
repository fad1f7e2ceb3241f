/*
 * Collects named pictures and packs them into one texture. `build` first places the pictures on
 * shelves, then paints them into a sheet, and last cuts a sprite for each from the same places. It
 * leaves the entries as they are, so more pictures can be added and the atlas built again.
 */
#include "engine/render/sprite_atlas.hpp"

#include <algorithm>
#include <numeric>

namespace eng {

SpritePtr SpriteAtlas::getSprite(std::string_view spriteName) const {
  auto it = sprites_.find(spriteName);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::spriteNames() const {
  std::vector<std::string> out;
  for (auto& [n, s] : sprites_) out.push_back(n);
  return out;
}

SpriteAtlasBuilder& SpriteAtlasBuilder::add(std::string spriteName, Image image, Vec2 pivot, float pixelsPerUnit) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.name == spriteName; });
  // Made after the search, because the search still compares against `spriteName`, which is moved
  // from here.
  Entry e{std::move(spriteName), std::move(image), pivot, pixelsPerUnit};
  if (it != entries_.end())
    *it = std::move(e);
  else
    entries_.push_back(std::move(e));
  return *this;
}

SpriteAtlasPtr SpriteAtlasBuilder::build() const {
  // Indices are sorted rather than entries, so `at` stays in step with `entries_`.
  std::vector<std::size_t> order(entries_.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first; equal heights keep the order they were added in, so a build repeats exactly.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return entries_[a].image.height() > entries_[b].image.height(); });

  struct Place { int x, y; };
  std::vector<Place> at(entries_.size());
  int widest = 0;
  for (auto& e : entries_) widest = std::max(widest, e.image.width() + 2 * padding_);
  // A picture wider than the maximum widens the sheet, so every picture fits on a shelf of its
  // own.
  const int limit = std::max(maxWidth_, widest);
  int x = 0, y = 0, shelf = 0, usedWidth = 0;
  for (std::size_t i : order) {
    const Image& img = entries_[i].image;
    if (img.empty()) continue;
    int w = img.width() + 2 * padding_, h = img.height() + 2 * padding_;
    // With limit 100 and padding 2, pictures of 60x40, 50x30 and 30x20 take widths 64, 54 and 34.
    // The second would reach 118, so it opens a shelf at y 44; the third fits beside it, reaching
    // 88. The sheet becomes 88 by 78.
    if (x + w > limit) {
      y += shelf;
      x = 0;
      shelf = 0;
    }
    at[i] = {x + padding_, y + padding_};
    x += w;
    shelf = std::max(shelf, h);
    usedWidth = std::max(usedWidth, x);
  }
  int height = y + shelf;

  // At least one pixel each way, even when nothing was placed.
  Image sheet(std::max(1, usedWidth), std::max(1, height));
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Image& img = entries_[i].image;
    for (int yy = 0; yy < img.height(); ++yy)
      for (int xx = 0; xx < img.width(); ++xx) sheet.set(at[i].x + xx, at[i].y + yy, img.at(xx, yy));
  }

  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name_ = name_;
  atlas->texture_ = Texture::create(std::move(sheet), name_);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (e.image.empty()) continue;  // a picture of no pixels names no sprite
    SpriteDef def;
    def.name = e.name;
    def.texture = atlas->texture_;
    // The rect leaves out the padding, so a sprite's size is that of its picture.
    def.rect = {static_cast<float>(at[i].x), static_cast<float>(at[i].y), static_cast<float>(e.image.width()),
                static_cast<float>(e.image.height())};
    def.pivot = e.pivot;
    def.pixelsPerUnit = e.ppu;
    atlas->sprites_[e.name] = Sprite::create(std::move(def));
  }
  return atlas;
}

}  // namespace eng
