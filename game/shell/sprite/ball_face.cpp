/*
 * Finds the running sprite service anew on each call; without one, the face is null.
 */
#include "game/shell/sprite/ball_face.hpp"

#include "game/services/core/service_lookup.hpp"
#include "game/shell/sprite/spr_con.hpp"

namespace game {

eng::SpritePtr BallFace(const std::string& name) {
  auto* sprites = lookup::service<ISprCon>();
  return sprites ? sprites->GetBallSprByName(name) : nullptr;
}

}  // namespace game
