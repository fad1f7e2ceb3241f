#pragma once
// Shared pieces of the activity screens' templates (tasks, lucky spin, daily): a dialog panel with
// a title and a close button, drawn like the other reward popups.
#include "engine/core/math.hpp"
#include "game/shell/ui/ui_build.hpp"

namespace game::activity_art {

// A dimmed page with a rounded panel "Panel" and its title; the close button is `closeName`
// at the panel's upper-right corner.
eng::GameObject* dialog(eng::Transform* page, eng::Vec2 size, const char* title, const char* closeName);
// An image of a ball face ("pp", "am", "gift") without raycasts.
eng::ui::Image* face(eng::Transform* parent, const char* name, const char* sprite, eng::Vec2 size, eng::Vec2 position);
// A horizontal bar: its background, a filled image "Fill" and, when `text`, a label "TxtProg".
eng::ui::Image* bar(eng::Transform* parent, const char* name, const eng::ui::RectDef& def, eng::Color fill,
                    bool text);

}  // namespace game::activity_art
