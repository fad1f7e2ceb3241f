#pragma once
#include <cstdint>

#include "engine/async/task.hpp"
#include "game/services/core/service.hpp"
#include "game/services/time/date_time.hpp"

namespace game {

// Network time: asks time servers by SNTP, falls back to the device's UTC clock when none
// answers, and then keeps its own clock running a second per second.
class INTP {
 public:
  virtual ~INTP() = default;
  // A server answered the last query.
  virtual bool Synced() const = 0;
  // No server answered the last query (or the network was unreachable).
  virtual bool TimeOut() const = 0;
  // The service's current UTC date and time.
  virtual DateTime Time() const = 0;
  // Unix seconds of Time.
  virtual std::int64_t Timestamp() const = 0;
  // Queries the servers; true when one answered. A call while a query runs waits for that one.
  virtual eng::Task<bool> Sync() = 0;
};

class INTPInternal : public IServiceInternal {};

}  // namespace game
