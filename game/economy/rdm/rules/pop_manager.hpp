#pragma once
#include <cstdint>

#include "game/economy/rdm/can_show_result.hpp"

namespace game::RdmNS {

// A decision keyed by a number alone, beside the event rules that the client builds from its
// configuration. The client offers the contract and builds nothing on it.
class PopManager {
 public:
  virtual ~PopManager() = default;
  // Decides one request and advances whatever counters the rule keeps.
  virtual CanShowResult CanShowAndCount(std::int32_t value) = 0;
};

}  // namespace game::RdmNS
