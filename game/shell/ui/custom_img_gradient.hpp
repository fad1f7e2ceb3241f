#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphic.hpp"

namespace game {

enum class E_DrawDirection { Vertical = 0, Horizontal = 1 };

// Bands of colour, one between each two neighbours of its list, drawn through the shape of a
// sprite: the sprite's texture times the band's colour times the graphic's colour. The texture
// covers the first band; further bands take the colour of its last row or column. After
// changing Sprite, TapeDirection or m_Colors, call setDirty().
class CustomImgGradient final : public eng::ui::Graphic {
 public:
  static constexpr const char* kShaderName = "Custom/CustomGradientImage";
  static constexpr const char* kMaterialName = "CustomGradientImage";

  // What the gradient draws with, made on the first drawing.
  struct Material {
    std::string name;
    std::string shader;
    eng::TexturePtr ShapTex;
    eng::Color Color;
  };

  eng::SpritePtr Sprite;
  // 0 (E_DrawDirection::Vertical): bands from top to bottom; anything else: from left to right.
  int TapeDirection = 0;
  std::vector<eng::Color> m_Colors{eng::Color{1, 0, 0, 1}, eng::Color{1, 0, 1, 1}};

  void SetNativeSize();
  // The first band's texture coordinates (0..1 from its lower-left corner) of a local point.
  eng::Vec2 GetUV(eng::Vec2 point) const;
  const std::optional<Material>& material() const { return material_; }
  eng::Vec2 LB() const { return LB_; }
  eng::Vec2 RT() const { return RT_; }

  void populateMesh(eng::ui::UiMesh& out, const eng::ui::MeshContext& ctx) override;

 private:
  std::optional<Material> material_;
  eng::Vec2 _rectSize{}, _pivot{};
  eng::Vec2 LB_{}, RT_{};
};

}  // namespace game
