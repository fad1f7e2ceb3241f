/*
 * Lays text out in lines and draws each piece as a textured quad. Populating the mesh asks
 * fitted() for a block, which calls layOut() at the font size and, with best fit on, again at
 * smaller sizes. Text of a single look is laid out whole by the font library; mixed text is split
 * here into words, lines and pieces. Fonts are measured in device pixels and divided by the pixel
 * scale k, so boxes stay in UI units, with y growing upwards.
 */
#include "engine/ui/label.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/text_cache.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/rich_text.hpp"

namespace eng::ui {
namespace {
// DejaVu Sans: ascent 0.928 em of a line height of 1.164 em. Runs of several sizes on one line
// share a baseline at this fraction of each run's height.
constexpr float kAscent = 0.797f;
// Inline sprites are one em high and sit this far below the baseline.
constexpr float kSpriteDrop = 0.12f;

std::string rtrimSpaces(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
}  // namespace

// The two lists run in parallel: the style at an index belongs to the piece at that index. Each
// push to one therefore needs a push to the other, and sprites get an empty style to keep them in
// step.
struct Label::Block {
  std::vector<Piece> pieces;
  std::vector<TextStyle> styles;  // of each piece (unused for sprites)
  Vec2 size;
};

void Label::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  setDirty();
}
void Label::setFontSize(float s) {
  fontSize_ = s;
  setDirty();
}
void Label::setFontWeight(FontWeight w) {
  weight_ = w;
  setDirty();
}
void Label::setFontPath(std::string p) {
  fontPath_ = std::move(p);
  setDirty();
}
void Label::setAlignment(TextAlign a) {
  align_ = a;
  setDirty();
}
void Label::setVerticalAlignment(VerticalAlign a) {
  valign_ = a;
  setDirty();
}
void Label::setWrap(bool on) {
  wrap_ = on;
  setDirty();
}
void Label::setRichText(bool on) {
  rich_ = on;
  setDirty();
}
void Label::setLineSpacing(float s) {
  lineSpacing_ = s;
  setDirty();
}
void Label::setOutline(float width, Color c) {
  outlineWidth_ = std::max(0.0f, width);
  outlineColor_ = c;
  setDirty();
}
void Label::setBestFit(float minSize) {
  bestFitMin_ = std::max(0.0f, minSize);
  setDirty();
}

TextStyle Label::styleFor(float fontPx, bool bold, const std::optional<Color>& color) const {
  TextStyle s;
  s.weight = bold ? FontWeight::Bold : weight_;
  s.fontPath = fontPath_;
  s.size = std::max(1, static_cast<int>(std::lround(fontPx)));
  if (outlineWidth_ > 0) {
    Color c = color.value_or(this->color());
    // The alpha is fixed at 1, so colours that differ only in alpha give the same style and the
    // same rasterised text.
    s.color = {c.r, c.g, c.b, 1};
    s.outlineColor = outlineColor_;
  } else {
    // Plain text is rasterised white and coloured when drawn, so colour changes cost nothing.
    s.color = Color::white();
  }
  return s;
}

Label::Block Label::layOut(const MeshContext& ctx, Rect r, bool wrapToRect, float size) {
  Block block;
  if (!ctx.texts || text_.empty()) return block;
  TextCache& texts = *ctx.texts;
  FontLibrary& fonts = texts.fonts();
  const float k = ctx.pixelScale > 0 ? ctx.pixelScale : 1;
  const int outlinePx = static_cast<int>(std::lround(outlineWidth_ * k));
  std::vector<RichRun> runs = rich_ ? parseRichText(text_) : plainRuns(text_);
  // 0 means no wrapping. It is also used when the rectangle is less than a pixel wide, as with a
  // label that has no width yet.
  const float maxW = wrapToRect && wrap_ && r.w * k >= 1 ? r.w : 0;

  // Markup sizes follow the label's size when best fit shrinks it.
  const float shrink = fontSize_ > 0 ? size / fontSize_ : 1;
  // The result is in device pixels. For a label of size 36 shrunk to 18, a run tagged with size 20
  // becomes 10 units, or 20 pixels at a scale of 2.
  auto fontPx = [&](const RichRun& run) { return (run.size > 0 ? run.size * shrink : size) * run.sizeScale * k; };
  auto runStyle = [&](const RichRun& run) {
    TextStyle s = styleFor(fontPx(run), weight_ == FontWeight::Bold || run.bold, run.color);
    s.outlineWidth = outlinePx;
    return s;
  };

  // One look throughout: the font library lays the whole text out (the common case).
  bool uniform = std::all_of(runs.begin(), runs.end(), [&](const RichRun& run) {
    return run.kind == RichRun::Kind::LineBreak ||
           (run.kind == RichRun::Kind::Text && !run.color && run.size == 0 && run.sizeScale == 1 && !run.bold);
  });
  if (uniform) {
    std::string joined;
    for (auto& run : runs) joined += run.kind == RichRun::Kind::LineBreak ? std::string("\n") : run.text;
    TextStyle s = runStyle(RichRun{});
    s.align = align_;
    s.lineSpacing = lineSpacing_;
    // Rounded down so that a line cannot be a fraction of a pixel too wide. It cannot reach 0,
    // which would turn wrapping off, because maxW is set only for at least one whole pixel.
    s.maxWidth = maxW > 0 ? static_cast<int>(std::floor(maxW * k)) : 0;
    PixelSize px = texts.measure(s, joined);
    Vec2 extent{px.width / k, px.height / k};
    float x = align_ == TextAlign::Left     ? r.x
              : align_ == TextAlign::Center ? r.x + (r.w - extent.x) / 2
                                            : r.x + r.w - extent.x;
    // This is the upper edge of the text. In the middle of a rectangle 100 high, text 40 high has
    // its top 70 above the rectangle's lower edge.
    float top = valign_ == VerticalAlign::Top      ? r.y + r.h
                : valign_ == VerticalAlign::Middle ? r.y + (r.h + extent.y) / 2
                                                   : r.y + extent.y;
    block.pieces.push_back(
        {joined, nullptr, std::nullopt, size, weight_ == FontWeight::Bold, {x, top - extent.y, extent.x, extent.y}});
    block.styles.push_back(s);
    block.size = extent;
    return block;
  }

  // Rich text: words of each run fill lines greedily; on a line, neighbouring words of one run
  // become one piece.
  struct Atom {
    std::size_t run;
    std::string text;
    float width;
    SpritePtr sprite;
  };
  std::vector<std::vector<Atom>> lines(1);
  float x = 0;
  auto measure = [&](const TextStyle& s, const std::string& t) {
    return t.empty() ? 0.0f : texts.measure(s, t).width / k;
  };
  for (std::size_t ri = 0; ri < runs.size(); ++ri) {
    const RichRun& run = runs[ri];
    if (run.kind == RichRun::Kind::LineBreak) {
      lines.emplace_back();
      x = 0;
      continue;
    }
    if (run.kind == RichRun::Kind::Sprite) {
      SpritePtr sprite = ctx.canvas ? ctx.canvas->inlineSprite(run.atlas, run.spriteName) : nullptr;
      float em = fontPx(run) / k;
      // The sprite is one em high and keeps its proportions: at an em of 30, a 40 by 20 sprite is
      // 60 wide. One that cannot be found takes no width.
      float w = sprite && sprite->rect().h > 0 ? em * sprite->rect().w / sprite->rect().h : 0;
      // The x > 0 test lets an item wider than the whole line stay on an empty line instead of
      // leaving a blank line before it.
      if (maxW > 0 && x > 0 && x + w > maxW) {
        lines.emplace_back();
        x = 0;
      }
      lines.back().push_back({ri, {}, w, sprite});
      x += w;
      continue;
    }
    TextStyle s = runStyle(run);
    const std::string& t = run.text;
    std::size_t i = 0;
    while (i < t.size()) {
      // An atom is a word with the spaces around it, so joining the atoms gives back the run
      // exactly: " red  car" splits into " red  " and "car".
      std::size_t j = i;
      while (j < t.size() && t[j] == ' ') ++j;
      while (j < t.size() && t[j] != ' ') ++j;
      while (j < t.size() && t[j] == ' ') ++j;
      std::string word = t.substr(i, j - i);
      // Trailing spaces are left out when testing for a wrap, so a word that fits is not pushed
      // down by the space after it. The line position still advances by the full width.
      float trimmed = measure(s, rtrimSpaces(word));
      if (maxW > 0 && x > 0 && x + trimmed > maxW) {
        lines.emplace_back();
        x = 0;
      }
      float w = measure(s, word);
      lines.back().push_back({ri, word, w, nullptr});
      x += w;
      i = j;
    }
  }

  const TextStyle baseStyle = runStyle(RichRun{});
  const float baseHeight = fonts.lineHeight(baseStyle) / k;
  const float baseAdvance = fonts.lineAdvance(baseStyle) / k * lineSpacing_;
  struct LineOut {
    std::vector<Piece> pieces;
    std::vector<TextStyle> styles;
    float width = 0, height = 0, ascent = 0, advance = 0;
  };
  std::vector<LineOut> outLines;
  for (auto& atoms : lines) {
    LineOut lo;
    for (std::size_t a = 0; a < atoms.size(); ++a) {
      const RichRun& run = runs[atoms[a].run];
      if (atoms[a].sprite || run.kind == RichRun::Kind::Sprite) {
        // A sprite that was not found is dropped here, before it could be taken for a piece of
        // text.
        if (!atoms[a].sprite) continue;
        float em = fontPx(run) / k;
        lo.pieces.push_back({{}, atoms[a].sprite, std::nullopt, em, false, {0, 0, atoms[a].width, em}});
        lo.styles.push_back({});
        continue;
      }
      // Words are joined only when the atom just before came from the same run, so a piece has a
      // single style. Its width is measured again below from the joined text, not added up from
      // the words.
      if (!lo.pieces.empty() && !lo.pieces.back().sprite && lo.styles.size() == lo.pieces.size() && a > 0 &&
          atoms[a - 1].run == atoms[a].run && !atoms[a - 1].sprite) {
        lo.pieces.back().text += atoms[a].text;
        continue;
      }
      lo.pieces.push_back(
          {atoms[a].text, nullptr, run.color, fontPx(run) / k, weight_ == FontWeight::Bold || run.bold, {}});
      lo.styles.push_back(runStyle(run));
    }
    // Spaces at the end of a line would count towards its width and shift centred or right-aligned
    // text.
    if (!lo.pieces.empty() && !lo.pieces.back().sprite) lo.pieces.back().text = rtrimSpaces(lo.pieces.back().text);
    for (std::size_t p = 0; p < lo.pieces.size(); ++p) {
      Piece& pc = lo.pieces[p];
      float h, adv;
      if (pc.sprite) {
        h = pc.box.h;
        adv = h * 1.17f * lineSpacing_;
      } else {
        pc.box.w = measure(lo.styles[p], pc.text);
        h = fonts.lineHeight(lo.styles[p]) / k;
        adv = fonts.lineAdvance(lo.styles[p]) / k * lineSpacing_;
        pc.box.h = h;
      }
      // Positions are relative to the line's start for now; the left edge is added once the full
      // line width is known.
      pc.box.x = lo.width;
      lo.width += pc.box.w;
      lo.height = std::max(lo.height, h);
      // The piece reaching highest above the baseline sets it for the line: text 40 high reaches
      // 31.88, a sprite 40 high reaches 35.2.
      lo.ascent = std::max(lo.ascent, pc.sprite ? h * (1 - kSpriteDrop) : kAscent * h);
      lo.advance = std::max(lo.advance, adv);
    }
    // A line without pieces, such as one between two line breaks, takes the measures of the
    // label's own style and so keeps its space.
    if (lo.pieces.empty()) {
      lo.height = baseHeight;
      lo.ascent = kAscent * baseHeight;
      lo.advance = baseAdvance;
    }
    outLines.push_back(std::move(lo));
  }
  float total = 0, widest = 0;
  for (std::size_t i = 0; i < outLines.size(); ++i) {
    // The last line counts with its height, as no line follows it. Three lines of height 40 and
    // advance 44 make 44 + 44 + 40 = 128.
    total += i + 1 < outLines.size() ? outLines[i].advance : outLines[i].height;
    widest = std::max(widest, outLines[i].width);
  }
  block.size = {widest, total};
  float top = valign_ == VerticalAlign::Top      ? r.y + r.h
              : valign_ == VerticalAlign::Middle ? r.y + (r.h + total) / 2
                                                 : r.y + total;
  for (auto& lo : outLines) {
    float left = align_ == TextAlign::Left     ? r.x
                 : align_ == TextAlign::Center ? r.x + (r.w - lo.width) / 2
                                               : r.x + r.w - lo.width;
    float baseline = top - lo.ascent;
    for (std::size_t p = 0; p < lo.pieces.size(); ++p) {
      Piece pc = lo.pieces[p];
      pc.box.x += left;
      // The box is placed by its lower edge. Text 40 high starts 8.12 below the baseline, a sprite
      // 40 high 4.8 below it.
      pc.box.y = pc.sprite ? baseline - kSpriteDrop * pc.box.h : baseline + kAscent * pc.box.h - pc.box.h;
      block.pieces.push_back(std::move(pc));
      block.styles.push_back(lo.styles[p]);
    }
    top -= lo.advance;
  }
  return block;
}

Label::Block Label::fitted(const MeshContext& ctx, Rect r) {
  Block block = layOut(ctx, r, true, fontSize_);
  shownSize_ = fontSize_;
  // A rectangle without an area (a label sized by its text) has nothing to fit.
  if (bestFitMin_ <= 0 || r.w <= 0 || r.h <= 0 || block.pieces.empty()) return block;
  // Half a unit of slack: measured sizes are whole pixels.
  auto fits = [&](const Block& b) { return b.size.x <= r.w + 0.5f && b.size.y <= r.h + 0.5f; };
  if (fits(block)) return block;
  // The largest whole size that fits, by halving the range (a smaller text never needs more room).
  int lo = static_cast<int>(std::ceil(std::min(bestFitMin_, fontSize_)));
  // The full size has already failed, so the search starts at the next whole size below it: 35 for
  // 36, and 36 for 36.5.
  int hi = static_cast<int>(std::ceil(fontSize_)) - 1;
  Block best = layOut(ctx, r, true, static_cast<float>(lo));
  int bestSize = lo;
  // If even the smallest size is too large, the search is skipped and that layout is used as it
  // is.
  if (fits(best)) {
    while (lo < hi) {
      // Rounding up is what ends the loop: with 10 and 11 left, rounding down would try 10 again
      // and leave lo unchanged for ever.
      const int mid = (lo + hi + 1) / 2;
      Block b = layOut(ctx, r, true, static_cast<float>(mid));
      if (fits(b)) {
        lo = mid;
        best = std::move(b);
        bestSize = mid;
      } else {
        hi = mid - 1;
      }
    }
  }
  shownSize_ = static_cast<float>(bestSize);
  return best;
}

Vec2 Label::preferredSize() {
  RenderSystem* rs = RenderSystem::find(engine());
  if (!rs) return {};
  Canvas* c = canvas();
  MeshContext ctx{&rs->texts(), c ? c->scaleFactor() : 1, c};
  // An empty rectangle will do, since nothing is wrapped and only the block's size is read.
  return layOut(ctx, {0, 0, 0, 0}, false, fontSize_).size;
}

void Label::populateMesh(UiMesh& out, const MeshContext& ctx) {
  Block block = fitted(ctx, rectTransform().rect());
  // Stored before the check below, so that without fonts pieces() is empty and does not keep an
  // earlier layout.
  pieces_ = block.pieces;
  if (!ctx.texts) return;
  for (std::size_t i = 0; i < block.pieces.size(); ++i) {
    const Piece& p = block.pieces[i];
    if (p.sprite) {
      out.quad(p.sprite->texture(), p.box, p.sprite->uv(), Color::white(), false);
      continue;
    }
    if (p.text.empty()) continue;
    TexturePtr tex = ctx.texts->get(block.styles[i], p.text);
    if (!tex) continue;
    // The texture keeps its own pixel size (wider than the piece by its outline), from the top-left.
    const float k = ctx.pixelScale > 0 ? ctx.pixelScale : 1;
    float w = tex->width() / k, h = tex->height() / k;
    // The extra height of the texture hangs below the piece, because the upper edges are lined up.
    Rect box{p.box.x, p.box.y + p.box.h - h, w, h};
    // Outlined text has its colours baked in; tagged runs carry their own colour.
    bool tinted = outlineWidth_ <= 0 && !p.color;
    // Each text piece gets its colour in one way: baked in with an outline, multiplied onto white
    // glyphs for a tagged run, or through the tint for plain text.
    Color c = outlineWidth_ > 0 || !p.color ? Color::white() : *p.color;
    out.quad(tex, box, UvRect{}, c, tinted);
  }
}

}  // namespace eng::ui
