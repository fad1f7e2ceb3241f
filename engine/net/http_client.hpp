#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/cancellation.hpp"
#include "engine/core/system.hpp"
#include "engine/net/connect_guard.hpp"
#include "engine/net/http_request.hpp"

namespace eng {

class Engine;

// Web requests, all on the main thread: transfers advance only in `poll`, which the frame loop
// calls once per frame (the update phase, when installed in an engine), so a request never blocks
// a frame and nothing needs a lock. Name lookups of numeric and loopback hosts take no thread;
// other names use the transport's own resolver thread.
//
// When callbacks run (each exactly once):
// - a finished request (response, HTTP error status or transport failure): inside `poll`, in the
//   order the requests finished;
// - a cancelled one (its token, `abort`, `shutdown`): inside the cancelling call, with
//   HttpError::Cancelled, and never again; the transfer is stopped at once.
// An awaitable form is a thin wrapper over that: a shared completion source set from the callback,
// failed as cancelled when `response.cancelled()`.
//
// Proxies that the environment names are used as the transport uses them, except for hosts on
// this machine (every loopback address and "localhost"), which are always reached directly.
// With a connect guard (headless runs, tests), no proxy is used at all, and every connection a
// request opens, redirects included, goes only to an address the guard accepts; a refused one
// ends the request with HttpError::Refused and a log line before anything is sent there.
class HttpClient final : public EngineSystem {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  using RequestId = std::uint64_t;  // 0 is never a request

  HttpClient();
  // Drops whatever is still running without calling back: an engine calls `shutdown` first.
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The engine's client, installed on first use.
  static HttpClient& of(Engine& engine);
  static HttpClient& get();

  // Applies to the requests sent from now on; none (the default) lets them connect anywhere.
  void setConnectGuard(std::optional<ConnectGuard> guard);
  bool guarded() const;

  // Starts the request at the next poll. A token that has already cancelled calls back at once.
  RequestId send(HttpRequest request, Callback done, CancellationToken token = {});
  // Stops a request that has not called back yet, calling it back as cancelled. False when there was none.
  bool abort(RequestId id);
  bool isActive(RequestId id) const;
  std::size_t activeCount() const;

  // Advances every transfer without waiting and delivers the finished ones.
  void poll();
  // Blocks up to `max` until a transfer has something for `poll` (data, a time-out, a finish);
  // false at once when no request is active. For tools and tests, never the frame loop.
  bool wait(std::chrono::milliseconds max);

  void update() override { poll(); }
  // Aborts every active request (their callbacks run as cancelled).
  void shutdown() override;

 private:
  struct Core;
  std::shared_ptr<Core> core_;
};

}  // namespace eng
