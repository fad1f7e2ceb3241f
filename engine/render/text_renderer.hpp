#pragma once
#include <string>

#include "engine/render/font.hpp"
#include "engine/render/renderer.hpp"

namespace eng {

// A text label in the world: the text is rasterised through the render system's text cache and
// drawn as a quad, `pixelsPerUnit` text pixels to a world unit, placed by its pivot.
class TextRenderer final : public Renderer {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  const TextStyle& style() const { return style_; }
  void setStyle(TextStyle s) { style_ = std::move(s); }
  // Multiplies the rendered text; change its alpha here rather than in the style, which would
  // rasterise the text again.
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 p) { pivot_ = p; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  void setPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }

 protected:
  void draw(DrawContext& ctx) override;

 private:
  std::string text_;
  TextStyle style_;
  Color color_ = Color::white();
  Vec2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100;
};

}  // namespace eng
