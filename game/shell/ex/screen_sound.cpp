/*
 * Finds the audio service anew on each call and passes the name to it when present.
 */
#include "game/shell/ex/screen_sound.hpp"

#include "game/services/audio/audio.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/shell/ex/game_ex.hpp"

namespace game::lookup {

void playSound(const std::string& name) {
  if (auto* audio = service<IAudio>()) GameEx::SimplePlaySound_Mp3(*audio, name);
}

}  // namespace game::lookup
