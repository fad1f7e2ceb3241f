#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng::native {
class Vibrator;
}

namespace game {

// The platform vibrator as the game drives it: from system API level 26 on through vibration
// effects, before that through the vibrator's plain calls. Does nothing until initialised.
class Vibration {
 public:
  static constexpr int kEffectsApiLevel = 26;

  // Takes the platform's vibrator and reads the API level from the system's description.
  void Init();
  bool initialised() const { return vibrator_ != nullptr; }
  int apiLevel() const { return apiLevel_; }

  void Vibrate();
  void Vibrate(std::int64_t milliseconds);
  void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
  bool HasVibrator() const;
  void Cancel();

  // The two digits after "API-" in a system description ("Android OS 14 / API-34 (...)" -> 34);
  // 0 when there are none.
  static int apiLevelOf(std::string_view operatingSystem);

 private:
  eng::native::Vibrator* vibrator_ = nullptr;
  int apiLevel_ = 0;
};

}  // namespace game
