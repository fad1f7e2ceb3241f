/*
 * Owns the one bridge the program calls, a simulated SDK built on first use; a caller holding the
 * shared pointer keeps its bridge alive after a replacement.
 */
#include "engine/native/java_bridge.hpp"

#include "engine/native/simulated_ad_sdk.hpp"

namespace eng::native {
namespace {
std::shared_ptr<JavaBridge>& slot() {
  static std::shared_ptr<JavaBridge> bridge = std::make_shared<SimulatedAdSdk>();
  return bridge;
}
}  // namespace

JavaBridge& platformJavaBridge() { return *slot(); }
std::shared_ptr<JavaBridge> platformJavaBridgePtr() { return slot(); }
void setPlatformJavaBridge(std::shared_ptr<JavaBridge> bridge) {
  slot() = bridge ? std::move(bridge) : std::make_shared<SimulatedAdSdk>();
}

}  // namespace eng::native
