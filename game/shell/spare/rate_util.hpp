#pragma once
#include <cstdint>
#include <memory>

namespace eng::io {
class Preferences;
}

namespace game {

// A counter of rating occasions in a player-preference store under "key_rate_times"; -1 there
// means counting has ended.
class RateUtil {
 public:
  static constexpr int MaxTimes = 3;
  static constexpr const char* kKey = "key_rate_times";

  // The store it counts in; the count is read from it at the first use after this.
  static void Use(std::shared_ptr<eng::io::Preferences> store);
  static std::int32_t Times();
  // Adds one, unless counting has ended; the store is written only when the count changed.
  static void Count();
  static void CountAndCheckShow();
  static void CheckShow() {}

 private:
  static void load();
};

}  // namespace game
