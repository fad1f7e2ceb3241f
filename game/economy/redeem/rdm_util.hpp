#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/economy/rdm/can_show_result.hpp"
#include "game/economy/rdm/rdm_config.hpp"

namespace game {

// Shortcuts of the reward screens to the catalogue, the offers, failure reports and toasts.
struct RdmUtil {
  static constexpr const char* kServerNotResponding = "Server not responding";

  // The first catalogue item of that currency with that name ("g1"); none while the redeem client
  // is not open.
  static std::optional<RdmNS::RdmItem> GetRdmItemByIndex(const std::string& currency, const std::string& itemId);
  // Asks the cash-event service for an offer; one that may show is remembered under a new unit id.
  static std::optional<RdmNS::CanShowResult> GetEventResult(const std::string& currency, const std::string& eventName);
  // The failure callback of cash-out requests: the loading mask goes, the code and message go to
  // the redeem client's log and the player sees "Server not responding".
  static void OnFailHandler(std::int64_t code, const std::string& errorMsg);
  static void ShowTipMsg(const std::string& msg);
  // Credits the value at once, as a fixed offer that needs no popup.
  static void LocalAddCash(const std::string& currency, float value);
};

}  // namespace game
