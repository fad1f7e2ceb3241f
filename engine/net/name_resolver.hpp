#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/cancellation.hpp"
#include "engine/core/system.hpp"
#include "engine/net/address.hpp"

namespace eng {

class Engine;

struct ResolveResult {
  std::string host;
  // In the order the system gave them, without repeats.
  std::vector<IpAddress> addresses;
  // Why the lookup failed; empty when it gave addresses or was cancelled.
  std::string error;
  bool cancelled = false;
  bool ok() const { return !cancelled && error.empty() && !addresses.empty(); }
};

// Host-name lookups off the main thread. One worker thread runs the system's getaddrinfo, one
// lookup at a time; its results wait until `poll` (each frame's update, when installed in an engine)
// hands them to their callbacks on the main thread.
//
// When callbacks run:
// - numeric forms ("127.0.0.1", "::1") need no lookup: the callback runs inside `resolve`;
// - a finished lookup: inside `poll`;
// - a cancelled one (its token, `cancel`, `shutdown`): inside the cancelling call, with
//   `cancelled` set, and never again; the worker's late answer is dropped.
// That makes an awaitable form a thin wrapper: complete the task from the callback, and fail it as
// cancelled when `cancelled` is set.
class NameResolver final : public EngineSystem {
 public:
  using Callback = std::function<void(const ResolveResult&)>;
  using LookupId = std::uint64_t;  // 0 is never a lookup

  NameResolver();
  ~NameResolver() override;
  NameResolver(const NameResolver&) = delete;
  NameResolver& operator=(const NameResolver&) = delete;

  // The engine's resolver, installed on first use.
  static NameResolver& of(Engine& engine);
  static NameResolver& get();

  // `family` keeps only addresses of that family; none keeps both.
  LookupId resolve(std::string host, Callback done, CancellationToken token = {},
                   std::optional<AddressFamily> family = std::nullopt);
  // Ends a lookup that has not delivered yet, calling its callback as cancelled. False when there was none.
  bool cancel(LookupId id);
  bool isPending(LookupId id) const;
  std::size_t pendingCount() const;

  // Delivers the finished lookups, in the order they finished.
  void poll();
  // Blocks up to `max` until a finished lookup waits for `poll`; false at once when none is pending.
  // For tools and tests, never the frame loop.
  bool waitForResult(std::chrono::milliseconds max);

  void update() override { poll(); }
  // Cancels every pending lookup (their callbacks run as cancelled).
  void shutdown() override;

 private:
  struct Core;
  std::shared_ptr<Core> core_;
};

}  // namespace eng
