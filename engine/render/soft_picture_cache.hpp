#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/image.hpp"

namespace eng {
class Texture;
}

namespace eng::soft {

// A part of a texture made ready for the canvas: premultiplied and already at the size it is
// drawn, so that drawing it is a plain copy with a blend. (Or a whole texture premultiplied at its
// own size, for the canvas to read texel by texel.)
struct Picture {
  // Of one row: the pixels that show at all, and the longest run of opaque ones among them.
  struct Row {
    int begin = 0, end = 0, opaqueBegin = 0, opaqueEnd = 0;
  };
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::vector<Row> rows;

  // Finds each row's runs: a copy then skips what is clear and need not read what it covers.
  void measureRows();
};

// Which part of a texture, in texels from its top-left corner.
struct TexelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

// The pictures drawn lately, least recently used dropped first once they pass a number of bytes
// or once they have not been drawn for a number of frames (ages). A quad drawn at one size frame
// after frame (a ball, a panel, a label) is scaled once; one whose size changes every frame (a
// tween, a particle) is scaled every frame, as it would be without the cache, and its pictures
// of sizes gone by leave within the age limit instead of filling the budget for good.
class PictureCache {
 public:
  // A few seconds of frames at 60 a second (the canvas ages its cache at each clear, one or two a frame).
  static constexpr std::uint64_t kDefaultMaxAge = 300;

  explicit PictureCache(std::size_t byteBudget, std::uint64_t maxAge = kDefaultMaxAge)
      : budget_(byteBudget), maxAge_(maxAge) {}

  // `width` x `height` pixels of `source`, mirrored as asked.
  const Picture& get(const Texture& texture, TexelRect source, int width, int height, bool flipX, bool flipY);
  // The same picture with every pixel multiplied by `tint` (red, green, blue; fully opaque), once
  // that tint of it was asked for in an earlier age too: a ball's outline in its grade's colour
  // is then blended as a plain picture, frame after frame. Null until then, and for a tint that
  // changes from age to age: the caller tints while it blends.
  const Picture* tinted(const Texture& texture, TexelRect source, int width, int height, bool flipX, bool flipY, Rgba8 tint);
  // The whole texture premultiplied, texel for texel (its rows not measured).
  const Picture& texels(const Texture& texture);

  // One age passes: pictures not drawn in the last `maxAge` ages go.
  void age();

  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return map_.size(); }
  // Pictures made since the cache was: a measure of how often texture pixels were read.
  std::int64_t builds() const { return builds_; }
  // Whole textures premultiplied since the cache was.
  std::int64_t copies() const { return copies_; }

 private:
  struct Key {
    const Texture* texture = nullptr;
    std::uint64_t version = 0;
    std::int32_t x = 0, y = 0, w = 0, h = 0;  // sixteenths of a texel
    std::int32_t width = 0, height = 0;
    std::uint32_t tint = 0;  // packed RGBA of a tinted picture
    std::uint8_t flags = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    std::weak_ptr<const Texture> owner;
    Picture picture;
    std::uint64_t lastUse = 0;  // the age it was last drawn in
  };

  static Key keyOf(const Texture& texture, TexelRect source, int width, int height, bool flipX, bool flipY);
  // The picture kept under `key`, if it is still that of a live texture.
  const Picture* find(const Key& key);
  const Picture& keep(const Key& key, const Texture& texture, Picture picture);
  void trim();
  void dropOldest();

  std::size_t budget_;
  std::uint64_t maxAge_;
  std::uint64_t now_ = 0;
  std::size_t bytes_ = 0;
  std::int64_t builds_ = 0;
  std::int64_t copies_ = 0;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> map_;
  // Tinted pictures asked for but not yet kept, with the age they were first asked for in.
  std::unordered_map<Key, std::uint64_t, KeyHash> asked_;
};

}  // namespace eng::soft
