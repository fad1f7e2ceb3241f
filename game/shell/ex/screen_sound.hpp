#pragma once
#include <string>

namespace game::lookup {

// Plays a sound effect (an mp3 of the sound folder) on the running core's audio service; without
// one, nothing sounds.
void playSound(const std::string& name);

}  // namespace game::lookup
