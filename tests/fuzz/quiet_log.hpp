#pragma once
#include <string_view>

#include "engine/core/log.hpp"

namespace fuzz_support {

// The readers log every input they refuse; a fuzz run feeds millions of them, and writing each
// line would cost more than the reading. Silenced once, for the whole run.
inline void silenceLog() {
  static const bool quiet = [] {
    eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
}

}  // namespace fuzz_support
