#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/image.hpp"

namespace eng {

enum class FontWeight { Regular, Bold };
enum class TextAlign { Left, Center, Right };

// How a text is drawn. Sizes are pixels (the font's em height); the outline grows every line by
// `outlineWidth` pixels on each side.
struct TextStyle {
  FontWeight weight = FontWeight::Regular;
  std::string fontPath;  // overrides `weight` when set
  int size = 32;
  Color color = Color::white();
  int outlineWidth = 0;
  Color outlineColor = Color::black();
  TextAlign align = TextAlign::Left;  // of the lines within the text block
  int maxWidth = 0;                   // > 0: wrap at spaces so that lines fit this many pixels
  float lineSpacing = 1;              // times the font's line advance
  bool operator==(const TextStyle&) const = default;
};

// A measured layout: the block size and each line's text and horizontal offset in it.
struct TextLayout {
  struct Line {
    std::string text;
    int x = 0, y = 0, width = 0;
  };
  PixelSize size;
  std::vector<Line> lines;
};

// Rasterises text with SDL_ttf from TrueType files, by default DejaVu Sans from the font folder
// the program ships (DejaVuSans.ttf and DejaVuSans-Bold.ttf), so text never depends on what the
// machine has installed. Fonts are opened on first use and kept until the library is destroyed. A
// missing font file logs an error once and yields empty results.
class FontLibrary {
 public:
  // The fonts folder of the source tree's assets.
  static std::string buildFolder();
  // The folder a new library reads its default fonts from: the build's folder until the program
  // names the one it ships with.
  static std::string defaultFolder();
  static void setDefaultFolder(std::string folder);

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The folder this library's default fonts are read from; set it before the first text is drawn
  // (fonts already opened stay open).
  const std::string& folder() const { return folder_; }
  void setFolder(std::string folder) { folder_ = std::move(folder); }
  std::string defaultPath(FontWeight weight) const;

  bool available(const TextStyle& style);
  // Height of one line with the outline; the advance between lines is `lineAdvance`.
  int lineHeight(const TextStyle& style);
  int lineAdvance(const TextStyle& style);
  TextLayout layout(const TextStyle& style, std::string_view text);
  PixelSize measure(const TextStyle& style, std::string_view text) { return layout(style, text).size; }
  // The text block as a picture of exactly `measure` pixels (straight alpha, transparent ground).
  Image render(const TextStyle& style, std::string_view text);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string folder_;
};

}  // namespace eng
