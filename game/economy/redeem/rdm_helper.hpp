#pragma once
#include <cstdint>
#include <string>

#include "game/economy/rdm/rdm_config.hpp"

namespace game {

struct RdmHelper {
  // The value of the item's first condition of that name ("show_ad_number": the advertisements
  // that activate a redeem order), else the default.
  static std::int32_t GetConditionNumber(const RdmNS::RdmItem& item, const std::string& conditionName,
                                         std::int32_t defaultValue) {
    for (const auto& c : item.conditions)
      if (c.name == conditionName) return c.value;
    return defaultValue;
  }
};

}  // namespace game
