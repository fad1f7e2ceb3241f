#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/async/subscription.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/net/address.hpp"
#include "engine/net/udp_socket.hpp"
#include "game/services/ntp/ntp.hpp"

namespace game {

// The SNTP client. Nothing blocks the frame: host names are looked up off the main thread and
// handed back in a frame, and the socket is non-blocking and read once a frame until the reply
// comes or the time-out passes. The servers are the settings "sntpHosts" (tried in order, each
// address of each) at the port "sntpPort".
class NTPManager final : public INTP, public INTPInternal {
 public:
  static constexpr int REQUEST_TIMEOUT = 3000;  // ms of game time per address
  static constexpr int OFF_TIME = 40;
  static constexpr std::uint16_t kDefaultPort = 123;
  static std::vector<std::string> defaultHosts();

  NTPManager() = default;
  ~NTPManager() override;

  eng::Task<fw::MaybeError> Start() override { return startedOk(); }
  void Quit() override;

  bool Synced() const override { return synced_; }
  bool TimeOut() const override { return timeOut_; }
  DateTime Time() const override { return time_; }
  std::int64_t Timestamp() const override { return timestamp_; }
  eng::Task<bool> Sync() override;

  // The servers the next query asks, from the settings.
  static std::vector<std::string> ServiceList();
  static std::uint16_t ServicePort();
  bool clockRunning() const { return tick_.active(); }

 private:
  eng::Task<bool> query(eng::CancellationToken token);
  eng::Task<std::vector<eng::IpAddress>> resolve(const std::string& host, eng::CancellationToken token);
  // The server's time from one address, or none (no answer in time, a refusal, a reply that does
  // not count).
  eng::Task<std::optional<DateTime>> ask(const std::string& host, const eng::IpAddress& address, std::uint16_t port,
                                         eng::CancellationToken token);
  void startClock(DateTime time, bool synced);

  std::optional<eng::Task<bool>> running_;
  eng::CancellationSource life_;
  eng::UdpSocket socket_;
  eng::Subscription tick_;
  bool synced_ = false;
  bool timeOut_ = false;
  DateTime time_;
  std::int64_t timestamp_ = 0;
};

class NTPProvider final : public ServiceProvider<INTP, INTPInternal, NTPManager> {
 public:
  std::string serviceName() const override { return "Korvex.NTPManager"; }
};

}  // namespace game
