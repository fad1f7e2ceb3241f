#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/render/font.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"

namespace eng::ui {

enum class VerticalAlign { Top, Middle, Bottom };

// Text in its rectangle: DejaVu at a size in UI units, aligned as a block (horizontally line by
// line), wrapped at spaces to the rectangle's width, with the rich-text markup of parseRichText
// (colour and size tags, bold, inline sprites from its canvas's atlases). Text is rasterised at
// the canvas's pixel scale. An outline bakes the label's colour into the rasterised text, so
// changing the colour rasterises it again (changing only the alpha does not). With best fit the
// text shrinks, never below its minimum size, until it fits its rectangle.
class Label final : public Graphic {
 public:
  // One rasterised stretch of the last layout, in local space.
  struct Piece {
    std::string text;
    SpritePtr sprite;            // an inline sprite (its text is empty)
    std::optional<Color> color;  // from markup; none: the label's colour
    float fontSize = 0;          // UI units
    bool bold = false;
    Rect box;
  };

  const std::string& text() const { return text_; }
  void setText(std::string t);
  float fontSize() const { return fontSize_; }
  void setFontSize(float s);
  FontWeight fontWeight() const { return weight_; }
  void setFontWeight(FontWeight w);
  // A TrueType file in place of DejaVu (it overrides the weight).
  const std::string& fontPath() const { return fontPath_; }
  void setFontPath(std::string p);
  TextAlign alignment() const { return align_; }
  void setAlignment(TextAlign a);
  VerticalAlign verticalAlignment() const { return valign_; }
  void setVerticalAlignment(VerticalAlign a);
  bool wrap() const { return wrap_; }
  void setWrap(bool on);
  bool richText() const { return rich_; }
  void setRichText(bool on);
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float s);
  float outlineWidth() const { return outlineWidth_; }
  Color outlineColor() const { return outlineColor_; }
  void setOutline(float width, Color color = Color::black());
  // Best fit: when the text at its font size does not fit the rectangle (wider, or with its lines
  // taller), the largest whole size down to `minSize` that fits is used (the smallest when none
  // does). Markup sizes shrink in proportion. 0 turns it off (the default): the text keeps its
  // size and may run past the rectangle.
  float bestFitMinSize() const { return bestFitMin_; }
  void setBestFit(float minSize);
  // The font size of the last layout (below fontSize when best fit shrank the text).
  float shownFontSize() const { return shownSize_; }

  // The size of the text laid out without wrapping (for size fitters); zero without fonts.
  Vec2 preferredSize();
  const std::vector<Piece>& pieces() const { return pieces_; }

  void populateMesh(UiMesh& out, const MeshContext& ctx) override;

 protected:
  bool meshUsesColor() const override { return outlineWidth_ > 0; }

 private:
  struct Block;
  Block layOut(const MeshContext& ctx, Rect r, bool wrapToRect, float size);
  Block fitted(const MeshContext& ctx, Rect r);
  TextStyle styleFor(float fontPx, bool bold, const std::optional<Color>& color) const;

  std::string text_;
  float fontSize_ = 36;
  FontWeight weight_ = FontWeight::Regular;
  std::string fontPath_;
  TextAlign align_ = TextAlign::Left;
  VerticalAlign valign_ = VerticalAlign::Top;
  bool wrap_ = true;
  bool rich_ = true;
  float lineSpacing_ = 1;
  float outlineWidth_ = 0;
  Color outlineColor_ = Color::black();
  float bestFitMin_ = 0;
  float shownSize_ = 0;
  std::vector<Piece> pieces_;
};

}  // namespace eng::ui
