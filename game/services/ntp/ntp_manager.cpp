#include "engine/core/engine.hpp"
#include "game/services/ntp/ntp.hpp"

namespace game {

void NTPManager::Quit() {}

std::int64_t NTPManager::GetNowTimeStamp() const { return eng::Engine::get().clock().unixMilliseconds() / 1000; }

}  // namespace game
