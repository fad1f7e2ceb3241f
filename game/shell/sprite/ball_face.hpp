#pragma once
#include <string>

#include "engine/render/sprite.hpp"

namespace game {

// The face the board gives a ball of that sprite name ("2" to "2048", "gift", "pp", "am"), for the
// screens that show a ball or a currency's coin as the board draws it. It comes from the running
// sprite service, so a screen built before the service has loaded its atlases, or with none
// running, gets no face.
eng::SpritePtr BallFace(const std::string& name);

}  // namespace game
