/*
 * Gets the UTC time from SNTP servers and keeps it running with a one-second tick. Sync starts a
 * query, which resolves each host in turn and asks its addresses one after another until one gives
 * a usable time; startClock then takes that time, or the device's clock when none did. The queries
 * share one socket and one cancellation source, so only one query runs at a time and Quit can end
 * it.
 */
#include "game/services/ntp/ntp_manager.hpp"

#include <functional>
#include <memory>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/native/device_info.hpp"
#include "engine/net/name_resolver.hpp"
#include "game/services/ntp/sntp_packet.hpp"
#include "game/services/settings/settings.hpp"
#include "game/services/time/time.hpp"

namespace game {

std::vector<std::string> NTPManager::defaultHosts() { return {"0.pool.ntp.org", "1.pool.ntp.org", "2.pool.ntp.org"}; }

std::vector<std::string> NTPManager::ServiceList() {
  auto hosts = Settings::strings("sntpHosts");
  return hosts.empty() ? defaultHosts() : hosts;
}

std::uint16_t NTPManager::ServicePort() {
  const auto port = Settings::integer("sntpPort");
  // The range is checked before the narrowing cast: 70000 would otherwise wrap to 4464. An unset
  // or out-of-range port gives 123.
  if (!port || *port < 1 || *port > 65535) return kDefaultPort;
  return static_cast<std::uint16_t>(*port);
}

NTPManager::~NTPManager() { life_.cancel(); }

void NTPManager::Quit() {
  // Ends a query under way: its waits end as cancelled and it touches nothing afterwards.
  life_.cancel();
  // A cancelled source stays cancelled, so a fresh one is needed for a Sync after the quit.
  life_ = eng::CancellationSource();
  running_.reset();
  socket_.close();
  tick_.dispose();
}

eng::Task<bool> NTPManager::Sync() {
  // Callers during a query share its task, which keeps two queries off the one socket. Once it is
  // done, the next call starts a new query.
  if (running_ && !running_->isDone()) return *running_;
  running_ = query(life_.token());
  return *running_;
}

eng::Task<bool> NTPManager::query(eng::CancellationToken token) {
  if (eng::native::platformDeviceInfo().internetReachable()) {
    const std::uint16_t port = ServicePort();
    // The loop keeps the returned list alive in the coroutine frame, so `host` stays valid across
    // the waits below.
    for (const std::string& host : ServiceList()) {
      const std::vector<eng::IpAddress> addresses = co_await resolve(host, token);
      for (const eng::IpAddress& address : addresses) {
        std::optional<DateTime> time = co_await ask(host, address, port, token);
        if (!time) continue;
        eng::Log::info("[NTP] SyncTime end --- {0} time:{1}", host, time->toString());
        startClock(*time, true);
        co_return true;
      }
    }
  }
  // Reached when the network is unreachable or no address gave a time. Silent addresses add up:
  // three hosts with two each take about 18 seconds of game time to get here.
  startClock(DateTime::utcNow(deviceClock()), false);
  co_return false;
}

eng::Task<std::vector<eng::IpAddress>> NTPManager::resolve(const std::string& host, eng::CancellationToken token) {
  // The callback may run inside resolve (a numeric address) or in a later frame's poll.
  auto done = std::make_shared<eng::TaskCompletionSource<eng::ResolveResult>>();
  eng::NameResolver::get().resolve(
      host, [done](const eng::ResolveResult& r) { done->setResult(r); }, token, eng::AddressFamily::IPv4);
  const eng::ResolveResult result = co_await done->task();
  // Tested before the ordinary failure, because an empty list would send the query on to the next
  // host; the exception ends the whole query without touching the clock.
  if (result.cancelled) throw eng::OperationCanceled();
  if (!result.ok()) {
    eng::Log::warning("[NTP] cannot resolve {}: {}", host, result.error.empty() ? "no address" : result.error);
    co_return std::vector<eng::IpAddress>{};
  }
  co_return result.addresses;
}

eng::Task<std::optional<DateTime>> NTPManager::ask(const std::string& host, const eng::IpAddress& address,
                                                    std::uint16_t port, eng::CancellationToken token) {
  eng::Log::info("[NTP] SyncTime start --- {0} Ip:{1}", host, address.toString());
  std::optional<DateTime> time;
  std::string failure;
  std::optional<std::vector<std::uint8_t>> reply;
  if (auto s = socket_.open(eng::AddressFamily::IPv4); !s)
    failure = s.error;
  else if (auto c = socket_.connect({address, port}); !c)
    failure = c.error;
  else if (auto sent = socket_.send(SntpPacket::request()); !sent)
    failure = sent.error;
  if (failure.empty()) {
    // The reply races the time-out; the socket is read once a frame.
    const double deadline = eng::Engine::get().now(eng::TimeBase::Game) + REQUEST_TIMEOUT / 1000.0;
    // Named: a capturing closure made inside a co_await expression is destroyed twice by g++ 12.
    std::function<bool()> settled = [&] {
      // A socket closed during the wait settles it at once, with neither a reply nor a failure.
      if (!socket_.isOpen()) return true;
      eng::UdpReceive r = socket_.receive();
      if (r.datagram) {
        reply = std::move(r.datagram->data);
        return true;
      }
      if (r.failed()) {
        failure = r.error;
        return true;
      }
      // Checked after the socket has been read, so a reply that is there in the deadline frame
      // still counts. A time-out leaves `reply` and `failure` both empty, and the result is then
      // no time, without a warning.
      return eng::Engine::get().now(eng::TimeBase::Game) >= deadline;
    };
    co_await eng::waitUntil(std::move(settled), token);
  }
  if (!failure.empty()) {
    eng::Log::warning("[NTP] SyncTime end --- {} false", host);
    eng::Log::debug("[NTP] {} Ip:{}: {}", host, address.toString(), failure);
  } else if (reply) {
    const SntpPacket::Reply r = SntpPacket::read(*reply);
    // A reply that does not count leaves `time` empty, so the query moves on to the next address.
    if (r.ok())
      time = DateTime(r.unixMilliseconds, DateTimeKind::Utc);
    else
      eng::Log::warning("[NTP] reply of {} Ip:{} ignored: {}", host, address.toString(), r.problem);
  }
  // The next address opens this same socket again.
  socket_.close();
  co_return time;
}

void NTPManager::startClock(DateTime time, bool synced) {
  time_ = time;
  synced_ = synced;
  timeOut_ = !synced;
  // The date and the Unix seconds are held separately, so the tick has to advance both together.
  timestamp_ = game::Time::GetUTCTimeStamp(time, true);
  // A new query restarts the clock from its own answer.
  tick_ = eng::interval(1.0, eng::TimeBase::Real, [this] {
    time_ = time_.addSeconds(1);
    ++timestamp_;
  });
}

}  // namespace game
