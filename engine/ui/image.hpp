#pragma once
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"

namespace eng::ui {

// The edges of a sprite that a sliced image keeps unstretched, in sprite pixels.
struct Borders {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool operator==(const Borders&) const = default;
};

// A sprite made to be sliced, with its borders (rounded panels, frames).
struct SlicedSprite {
  SpritePtr sprite;
  Borders border;
};

// A sprite (or a plain colour without one) drawn in its rectangle: stretched (simple), with its
// borders kept (sliced), or partly, by a fill amount along a side or round the centre (filled).
class Image final : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Where the fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
  // 1 right, 2 top, 3 left.
  using FillOrigin = int;

  const SpritePtr& sprite() const { return sprite_; }
  void setSprite(SpritePtr s);
  // The sprite with its borders, sliced.
  void setSprite(const SlicedSprite& s);
  Type type() const { return type_; }
  void setType(Type t);
  Borders border() const { return border_; }
  void setBorder(Borders b);
  // Sprite pixels per UI unit at the sliced borders (2 draws them at half size).
  float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
  void setPixelsPerUnitMultiplier(float m);

  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m);
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(FillOrigin o);
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float a);
  bool fillClockwise() const { return clockwise_; }
  void setFillClockwise(bool on);

  // The rectangle takes the sprite's size (a sprite pixel per UI unit).
  void setNativeSize();

  void populateMesh(UiMesh& out, const MeshContext& ctx) override;

 private:
  void sliced(UiMesh& out, Rect r) const;
  void filled(UiMesh& out, Rect r) const;

  SpritePtr sprite_;
  Type type_ = Type::Simple;
  Borders border_;
  float ppuMultiplier_ = 1;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool clockwise_ = true;
};

}  // namespace eng::ui
