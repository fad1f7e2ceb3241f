/*
 * Ties the IPersist interface to PersistManager for the service system and names the service.
 */
#pragma once
#include "game/services/persist/persist_manager.hpp"

namespace game {

class PersistProvider final : public ServiceProvider<IPersist, IPersistInternal, PersistManager> {
 public:
  std::string serviceName() const override { return "Korvex.PersistManager"; }
};

}  // namespace game
