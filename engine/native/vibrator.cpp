/*
 * Keeps one shared Vibrator for the whole process; references obtained before a replacement stay
 * valid only while someone else owns that object.
 */
#include "engine/native/vibrator.hpp"

namespace eng::native {
namespace {
std::shared_ptr<Vibrator>& slot() {
  static std::shared_ptr<Vibrator> v = std::make_shared<RecordingVibrator>();
  return v;
}
}  // namespace

Vibrator& platformVibrator() { return *slot(); }
void setPlatformVibrator(std::shared_ptr<Vibrator> v) { slot() = v ? std::move(v) : std::make_shared<RecordingVibrator>(); }

}  // namespace eng::native
