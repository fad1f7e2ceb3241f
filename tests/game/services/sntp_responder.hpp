#pragma once
// A time server on a loopback UDP port for tests: it answers each request it finds when polled,
// by a script of reply kinds, with a time the test sets.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/net/udp_socket.hpp"
#include "game/services/ntp/sntp_packet.hpp"

namespace service_test {

class SntpResponder {
 public:
  enum class Reply { Good, Short, WrongMode, StratumZero, StratumSixteen, NoTransmitTime, Silent };

  SntpResponder() {
    EXPECT_TRUE(socket_.bind({eng::IpAddress::loopback(eng::AddressFamily::IPv4), 0}).ok());
    port = socket_.localEndpoint()->port;
  }

  // The reply of one kind carrying `unixMs` (with `fraction` replacing the milliseconds when set).
  static std::vector<std::uint8_t> reply(Reply kind, std::int64_t unixMs, std::int64_t fraction = -1) {
    std::vector<std::uint8_t> r(game::SntpPacket::kSize, 0);
    r[0] = 0x1C;  // leap indicator 0, version 3, server mode
    r[1] = 2;     // stratum
    const auto seconds = static_cast<std::uint32_t>(unixMs / 1000 + game::SntpPacket::kEpochOffsetSeconds);
    const auto frac = fraction >= 0 ? static_cast<std::uint32_t>(fraction)
                                    : static_cast<std::uint32_t>(((unixMs % 1000) << 32) / 1000 + 1);
    for (int i = 0; i < 4; ++i) {
      r[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
      r[44 + i] = static_cast<std::uint8_t>(frac >> (24 - 8 * i));
    }
    switch (kind) {
      case Reply::Short: r.resize(40); break;
      case Reply::WrongMode: r[0] = 0x1B; break;
      case Reply::StratumZero: r[1] = 0; break;
      case Reply::StratumSixteen: r[1] = 16; break;
      case Reply::NoTransmitTime: std::fill(r.begin() + 40, r.end(), 0); break;
      default: break;
    }
    return r;
  }

  // Answers every request waiting now.
  void poll() {
    while (true) {
      eng::UdpReceive got = socket_.receive();
      if (!got.datagram) return;
      requests.push_back(got.datagram->data);
      Reply kind = otherwise;
      if (!script.empty()) {
        kind = script.front();
        script.pop_front();
      }
      if (kind != Reply::Silent) socket_.sendTo(got.datagram->from, reply(kind, unixMs, fraction));
    }
  }

  std::uint16_t port = 0;
  std::deque<Reply> script;
  Reply otherwise = Reply::Good;
  std::int64_t unixMs = 1767270000250;  // 2026-01-01T12:20:00.250Z
  std::int64_t fraction = -1;
  std::vector<std::vector<std::uint8_t>> requests;

 private:
  eng::UdpSocket socket_;
};

}  // namespace service_test
