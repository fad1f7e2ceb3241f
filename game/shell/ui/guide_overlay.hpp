#pragma once

namespace eng {
class Transform;
}

namespace game::ui_build {

// The page's guide: the mask "Guide" with its target area, text bubble and hand, and the
// invisible "GuideButton" beside it (a button below the mask would be refused by the mask's own
// filter). Both start hidden; the screen's guide moves the button over the control it points at.
void guideOverlay(eng::Transform* page);

}  // namespace game::ui_build
