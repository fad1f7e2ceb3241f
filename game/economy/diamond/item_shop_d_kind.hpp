#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui

namespace game {

class IAtlas;

// One cell of the diamond shop's kinds strip: items 1 to 6 show the kinds' pictures, the others
// are blank spacers.
class ItemShopDKind final : public eng::Component {
 public:
  static constexpr int kKinds = 6;
  static constexpr float SelScale = 1;
  static constexpr float UnselScale = 0.85f;

  eng::Handle<eng::ui::Button> BtnItem;
  eng::Handle<eng::ui::Image> ImgIcon, ImgLight;
  int Idx = 0;

  void OnRenderItem(int idx);
  // Raises "EventShopClick" for this cell; `click` is false for a stop of the strip.
  void Sel(bool click);

 protected:
  void awake() override;

 private:
  IAtlas* _atlas = nullptr;
  bool bound_ = false;
};

}  // namespace game
