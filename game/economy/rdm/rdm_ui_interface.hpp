#pragma once
#include "game/economy/rdm/can_show_result.hpp"

namespace game::RdmNS {

// What a game may implement to be told by the redeem client about its screens: the client has
// opened, an offer wants its collect panel, the advertisement that pays an offer has finished.
// The client offers the contract; this game reacts to the same moments through its own events.
class RdmUIInterface {
 public:
  virtual ~RdmUIInterface() = default;
  virtual void OpenRdm() = 0;
  virtual void ShowCollectPanel(const CanShowResult& offer) = 0;
  virtual void CollectAdFinish(const CanShowResult& offer) = 0;
};

}  // namespace game::RdmNS
