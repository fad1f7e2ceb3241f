#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace eng {
class GameObject;
namespace ui {
class Label;
}
}  // namespace eng

namespace game {

// A prop button's count and its red point.
class BtnProp final : public eng::Component {
 public:
  eng::Handle<eng::GameObject> GMPoint;
  eng::Handle<eng::ui::Label> TxtNum;
  int Num = 0;

  bool CheckPoint() const { return Num > 0; }
  void RefreshNum(int) {}
};

}  // namespace game
