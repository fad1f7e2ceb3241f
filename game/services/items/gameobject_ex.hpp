#pragma once
#include "framework/assets/asset_loader.hpp"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

struct Gameobject_Ex {
  // Makes `parent` show exactly `count` items: its first children are reused in order (new copies
  // of the item template are added under it while there are too few) and activated; every child
  // from `count` on is deactivated. No child is ever destroyed.
  static void MakeItems(eng::Transform& parent, const fw::TemplateBuilder& item, int count);
  static void MakeItems(eng::GameObject& parent, const fw::TemplateBuilder& item, int count);
};

}  // namespace game
