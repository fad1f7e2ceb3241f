#pragma once
#include <stdexcept>

namespace game {

// A configuration asset that is missing or cannot be read; the preload fails with it.
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace game
