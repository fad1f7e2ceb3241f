#pragma once
#include "tools/redeem_server/cash_out_desk.hpp"
#include "tools/redeem_server/reply_script.hpp"
#include "tools/redeem_server/request_log.hpp"
#include "tools/redeem_server/reward_config.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace redeem {

struct ServerDefinition {
  // The 16-character body key; it comes from the settings file or a flag, never from code.
  std::string bodyKey;
  // The configuration served on "/mulitConfigV2_1"; none serves the shipped file.
  std::optional<RewardConfig> rewardConfig;
  // Port on 127.0.0.1; 0 picks a free one.
  int port = 0;
  // Unix time in milliseconds for "/timestamp" and the cash-out replies; tests pass a fixed clock.
  std::function<std::int64_t()> clockMs;
  // Also serve the "/control/..." routes that script replies over HTTP (for the desktop run).
  bool controlRoutes = false;
  // One line per answered request (never the key); nothing when empty.
  std::function<void(const std::string&)> log;
};

// The loopback redeem server: the configuration, cash-out and time endpoints with the game's
// enciphered bodies, a request log, and scripted replies for tests. Requests are answered on the
// HTTP library's worker threads; every method here may be called from any thread.
class RedeemServer {
public:
  // Throws std::invalid_argument for a body key that cannot encipher.
  explicit RedeemServer(ServerDefinition definition);
  ~RedeemServer();
  RedeemServer(const RedeemServer&) = delete;
  RedeemServer& operator=(const RedeemServer&) = delete;

  // Binds 127.0.0.1 and starts answering on a thread of its own; returns the port.
  // Throws std::runtime_error when the port cannot be bound; a stopped server does not restart.
  int start();
  // Stops answering; held and delayed replies end with a dropped connection. Idempotent.
  void stop();

  int port() const;
  std::string baseUrl() const;  // "http://127.0.0.1:<port>"

  // The next `times` requests of the endpoint get this reply instead of the normal one.
  void script(Endpoint endpoint, const ScriptedReply& reply, int times = 1);
  void clearScripts();
  std::size_t pendingScripts(Endpoint endpoint) const;
  // Serves this text as the configuration from now on (sent as it is, so tests may also serve a
  // configuration that does not read). Cash-outs are judged against its catalogue when it reads
  // as a configuration; otherwise the previous catalogue stays.
  void replaceRewardConfig(const std::string& text);
  // Lets every reply held so far go out.
  void releaseHeld();

  std::vector<ReceivedRequest> requests() const;
  std::vector<Review> reviews() const;
  // Bounded waits for requests handled on the server's threads; false when the limit passed.
  bool waitForRequests(std::size_t count, std::chrono::milliseconds limit) const;
  bool waitForHeld(std::size_t count, std::chrono::milliseconds limit) const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace redeem
