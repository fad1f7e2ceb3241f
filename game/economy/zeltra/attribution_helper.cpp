/*
 * Lets the attribution and its listener arrive in either order: both setters store their value and
 * then try CallOnce, which waits until it has both.
 */
#include "game/economy/zeltra/attribution_helper.hpp"

namespace game::ZeltraSDKNS {

AttributionHelper& AttributionHelper::instance() {
  static AttributionHelper helper;
  return helper;
}

void AttributionHelper::SetAttributionInfo(AttributionInfo i) {
  info = std::move(i);
  CallOnce();
}

void AttributionHelper::SetListener(Listener listener) {
  attributionInfoDelegate = std::move(listener);
  if (info) CallOnce();
}

void AttributionHelper::CallOnce() {
  if (!attributionInfoDelegate || hasCall || !info) return;
  // Set before the call, so a listener that calls a setter from inside is not entered again.
  hasCall = true;
  // The listener may replace itself; call a copy.
  auto listener = attributionInfoDelegate;
  listener(*info);
}

void AttributionHelper::Reset() {
  info.reset();
  attributionInfoDelegate = nullptr;
  hasCall = false;
}

}  // namespace game::ZeltraSDKNS
