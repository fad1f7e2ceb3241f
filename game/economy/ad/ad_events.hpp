#pragma once
#include <optional>
#include <string>

#include "game/economy/zeltra/zeltra_records.hpp"

namespace game {

enum class ADStatus { SHOW = 0, OPEN = 1, CLOSE = 2, CLICK = 3, GIVEN = 4, FAIL = 5 };

// Every advertisement callback, raised as "ADEvent". `UnitID` is the placement of the last rewarded
// request, whatever kind of advertisement the callback is about (empty before the first request).
struct ADEvent {
  static constexpr const char* kName = "ADEvent";
  std::string UnitID;
  ADStatus Status = ADStatus::SHOW;
  std::optional<ZeltraSDKNS::CallbackInfo> CallbackInfo;
  std::optional<std::string> FailCode;     // failures only
  std::optional<std::string> FailMessage;  // failures only
};

}  // namespace game
