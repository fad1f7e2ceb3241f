#pragma once
#include <functional>
#include <optional>

#include "game/economy/zeltra/zeltra_records.hpp"

namespace game::ZeltraSDKNS {

// Holds the install attribution and hands the first one to its listener, once per run, whichever
// of the two arrives first.
class AttributionHelper {
 public:
  using Listener = std::function<void(const AttributionInfo&)>;
  static AttributionHelper& instance();

  // A later attribution replaces the held one but never reaches the listener again.
  void SetAttributionInfo(AttributionInfo info);
  // Called at once when the attribution is already there. An empty listener takes the old one away.
  void SetListener(Listener listener);
  const std::optional<AttributionInfo>& GetAttributionInfo() const { return info; }
  // A new run starts from nothing.
  void Reset();

  std::optional<AttributionInfo> info;
  Listener attributionInfoDelegate;
  bool hasCall = false;

 private:
  void CallOnce();
};

}  // namespace game::ZeltraSDKNS
