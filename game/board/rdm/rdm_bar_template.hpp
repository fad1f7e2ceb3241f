#pragma once

namespace eng {
class Transform;
}

namespace game {

// The reward bar over the game screen's page, built into the game screen's template.
void buildRdmBar(eng::Transform* page);

}  // namespace game
