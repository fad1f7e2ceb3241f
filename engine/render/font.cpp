/*
 * Turns a text style and a UTF-8 string into line positions and then into an image, through
 * SDL_ttf fonts cached by path, size and outline. Rendering starts from the same layout that
 * measuring uses, so the picture has the measured size. Text is measured with the plain font and
 * the outline added as a margin; a separate outlined font is opened only to draw the stroke. A
 * font that cannot be opened gives zero sizes and empty images.
 */
#include "engine/render/font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"

namespace eng {

struct FontLibrary::Impl {
  // Stays false when SDL_ttf did not start; open then reads no file and returns null for fonts not
  // in the cache.
  bool ready = false;
  // Each font file's bytes, read once through the file reader and kept while fonts read from them
  // (the fonts load glyphs from these bytes as they are needed; they are closed before this goes).
  std::map<std::string, std::string> files;
  // The outline is state set on the font itself, so each width needs a font of its own. A null
  // entry records a failed open.
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;  // (path, size, outline)
  std::set<std::string> reportedMissing;

  // The bytes of the font file, or none (reported once) when it cannot be read.
  const std::string* file(const std::string& path) {
    // An empty string stands for a file that could not be read, so a failed read is not tried
    // again.
    if (auto it = files.find(path); it != files.end()) return it->second.empty() ? nullptr : &it->second;
    io::FileRead read = io::readWholeFile(path);
    if (!read.ok() && reportedMissing.insert(path).second) Log::error("font {} cannot be opened: {}", path, read.error);
    // Map entries do not move when others are added, so the returned pointer, and the fonts
    // reading these bytes, stay valid as more files are loaded.
    const std::string& kept = files.emplace(path, read.ok() ? std::move(read.bytes) : std::string()).first->second;
    return kept.empty() ? nullptr : &kept;
  }

  TTF_Font* open(const std::string& path, int size, int outline) {
    auto key = std::make_tuple(path, size, outline);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* f = nullptr;
    if (const std::string* bytes = ready ? file(path) : nullptr) {
      SDL_RWops* memory = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
      // The 1 makes SDL_ttf close the memory stream along with the font; the bytes stay in
      // `files`.
      f = memory ? TTF_OpenFontRW(memory, 1, size) : nullptr;
    }
    if (!f) {
      // When file has already reported this path, the insert fails and no second error is logged.
      if (reportedMissing.insert(path).second)
        Log::error("font {} cannot be opened: {}", path, ready ? TTF_GetError() : "SDL_ttf did not start");
    } else if (outline > 0) {
      TTF_SetFontOutline(f, outline);
    }
    // Failures are cached too, so a missing font costs one map lookup per later call.
    fonts[key] = f;
    return f;
  }
};

namespace {
// The result refers either to the style's own path or to `scratch`, so both must outlive its use.
const std::string& pathOf(const FontLibrary& fonts, const TextStyle& s, std::string& scratch) {
  if (!s.fontPath.empty()) return s.fontPath;
  scratch = fonts.defaultPath(s.weight);
  return scratch;
}

int textWidth(TTF_Font* f, const std::string& text) {
  if (text.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Copies a rendered line's coverage into `out`, tinted with `color`, at (x, y).
void compositeCoverage(Image& out, SDL_Surface* s, int x, int y, Color color) {
  // RGBA32 puts alpha in the fourth byte on any byte order. Only that byte is used; the colour
  // comes from `color`.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!argb) return;
  SDL_LockSurface(argb);
  for (int yy = 0; yy < argb->h; ++yy) {
    const auto* row = static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(yy) * argb->pitch;
    for (int xx = 0; xx < argb->w; ++xx) {
      std::uint8_t a = row[xx * 4 + 3];
      if (a) out.blend(x + xx, y + yy, color, a / 255.0f);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
}
}  // namespace

namespace {
std::string& defaultFolderStore() {
  // Set up on the first call. Each library copies the folder when constructed, so a later change
  // affects only libraries made afterwards.
  static std::string folder = FontLibrary::buildFolder();
  return folder;
}
}  // namespace

std::string FontLibrary::buildFolder() { return std::string(TAPMERGE_SOURCE_ASSETS) + "/Fonts"; }
std::string FontLibrary::defaultFolder() { return defaultFolderStore(); }
void FontLibrary::setDefaultFolder(std::string folder) { defaultFolderStore() = std::move(folder); }

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()), folder_(defaultFolder()) {
  impl_->ready = TTF_Init() == 0;
  if (!impl_->ready) Log::error("SDL_ttf cannot start: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed before TTF_Quit and while the file bytes they read from still exist.
  for (auto& [key, f] : impl_->fonts)
    if (f) TTF_CloseFont(f);
  impl_->fonts.clear();
  if (impl_->ready) TTF_Quit();
}

std::string FontLibrary::defaultPath(FontWeight weight) const {
  return folder_ + (weight == FontWeight::Bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

bool FontLibrary::available(const TextStyle& style) {
  std::string scratch;
  return impl_->open(pathOf(*this, style, scratch), std::max(1, style.size), 0) != nullptr;
}

int FontLibrary::lineHeight(const TextStyle& style) {
  std::string scratch;
  TTF_Font* f = impl_->open(pathOf(*this, style, scratch), std::max(1, style.size), 0);
  return f ? TTF_FontHeight(f) + 2 * std::max(0, style.outlineWidth) : 0;
}

int FontLibrary::lineAdvance(const TextStyle& style) {
  std::string scratch;
  TTF_Font* f = impl_->open(pathOf(*this, style, scratch), std::max(1, style.size), 0);
  // The outline is not part of the advance, so it makes lines taller but does not move them apart.
  return f ? static_cast<int>(std::lround(TTF_FontLineSkip(f) * style.lineSpacing)) : 0;
}

TextLayout FontLibrary::layout(const TextStyle& style, std::string_view text) {
  TextLayout out;
  std::string scratch;
  TTF_Font* f = impl_->open(pathOf(*this, style, scratch), std::max(1, style.size), 0);
  if (!f) return out;
  const int outline = std::max(0, style.outlineWidth);

  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    // Empty text gives one empty line, and a trailing newline adds an empty line after it.
    std::string paragraph(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (style.maxWidth <= 0) {
      lines.push_back(paragraph);
    } else {
      // Greedy wrapping at spaces; a word wider than the limit keeps a line of its own.
      std::string current;
      std::size_t i = 0;
      bool any = false;
      while (i <= paragraph.size()) {
        std::size_t sp = paragraph.find(' ', i);
        std::string word = paragraph.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        std::string candidate = current.empty() ? word : current + " " + word;
        // The outline counts towards the limit on both sides: with maxWidth 100 and outline 3, a
        // candidate may measure 94 pixels at most. The first word of a line is not tested, which
        // is how a too wide word gets through.
        if (!current.empty() && textWidth(f, candidate) + 2 * outline > style.maxWidth) {
          lines.push_back(current);
          current = word;
        } else {
          current = candidate;
        }
        any = true;
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      if (any) lines.push_back(current);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }

  const int height = TTF_FontHeight(f) + 2 * outline;
  const int advance = static_cast<int>(std::lround(TTF_FontLineSkip(f) * style.lineSpacing));
  int blockWidth = 0;
  for (auto& l : lines) {
    int w = l.empty() ? 0 : textWidth(f, l) + 2 * outline;
    out.lines.push_back({l, 0, 0, w});
    blockWidth = std::max(blockWidth, w);
  }
  for (std::size_t i = 0; i < out.lines.size(); ++i) {
    auto& l = out.lines[i];
    l.y = static_cast<int>(i) * advance;
    // A 61 pixel line in a 100 pixel block starts at 19, the half pixel being dropped.
    if (style.align == TextAlign::Center) l.x = (blockWidth - l.width) / 2;
    if (style.align == TextAlign::Right) l.x = blockWidth - l.width;
  }
  // The last line counts with its full height, not its advance: three lines with advance 40 and
  // height 44 make 2 * 40 + 44 = 124.
  int blockHeight = out.lines.empty() ? 0 : static_cast<int>(out.lines.size() - 1) * advance + height;
  out.size = {blockWidth, blockHeight};
  return out;
}

Image FontLibrary::render(const TextStyle& style, std::string_view text) {
  TextLayout lay = layout(style, text);
  if (lay.size.width <= 0 || lay.size.height <= 0) return {};
  std::string scratch;
  const std::string& path = pathOf(*this, style, scratch);
  const int size = std::max(1, style.size);
  const int outline = std::max(0, style.outlineWidth);
  // Not null here: layout opened the same cache key, and a failure there would have left the size
  // at 0.
  TTF_Font* fill = impl_->open(path, size, 0);
  TTF_Font* stroke = outline > 0 ? impl_->open(path, size, outline) : nullptr;
  Image out(lay.size.width, lay.size.height);
  const SDL_Color white{255, 255, 255, 255};
  for (auto& line : lay.lines) {
    if (line.text.empty()) continue;
    // The stroke goes down first so that the fill covers its inside. If the outlined font failed
    // to open, the line is drawn without a stroke.
    if (stroke) {
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(stroke, line.text.c_str(), white)) {
        compositeCoverage(out, s, line.x, line.y, style.outlineColor);
        SDL_FreeSurface(s);
      }
    }
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(fill, line.text.c_str(), white)) {
      // The outlined glyphs extend `outline` pixels further on each side, so the fill moves in by
      // that much to sit in their middle.
      compositeCoverage(out, s, line.x + outline, line.y + outline, style.color);
      SDL_FreeSurface(s);
    }
  }
  return out;
}

}  // namespace eng
