#pragma once
#include <string>

#include "engine/core/component.hpp"

namespace game {

// Marks a picture of a theme by the name of its resource; nothing reads the marks yet.
class AThemeComponent : public eng::Component {
 public:
  std::string ResName;
};

class ThemeImage final : public AThemeComponent {};
class ThemeSpriteRender final : public AThemeComponent {};

}  // namespace game
