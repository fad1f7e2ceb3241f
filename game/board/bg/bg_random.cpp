/*
 * Keeps the background's random stream in an engine system that is added at the first request;
 * later calls find that system and continue its sequence.
 */
#include "game/board/bg/bg_random.hpp"

#include <memory>

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/core/system.hpp"

namespace game {

namespace {

class BgRandomSystem final : public eng::EngineSystem {
 public:
  eng::Random random{0xB6C0};
};

}  // namespace

eng::Random& BgRandom(eng::Engine& engine) {
  auto* sys = engine.system<BgRandomSystem>();
  if (!sys) sys = &engine.addSystem(std::make_unique<BgRandomSystem>());
  return sys->random;
}

}  // namespace game
