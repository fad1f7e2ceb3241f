/*
 * Writes the prefixed text at info level, or nothing without debug.
 */
#include "game/economy/zeltra/zeltra_sdk_base.hpp"

#include "engine/core/log.hpp"

namespace game::ZeltraSDKNS {

void ZeltraSDKBase::Log(const std::string& text) {
  if (debug) eng::Log::info("{}{}", prefix, text);
}

}  // namespace game::ZeltraSDKNS
