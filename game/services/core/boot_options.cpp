/*
 * Holds one process-wide set of boot options, default-constructed until setCurrent() replaces it
 * whole.
 */
#include "game/services/core/boot_options.hpp"

#include <utility>

namespace game {
namespace {
BootOptions gOptions;
}

const BootOptions& BootOptions::current() { return gOptions; }
void BootOptions::setCurrent(BootOptions options) { gOptions = std::move(options); }

}  // namespace game
