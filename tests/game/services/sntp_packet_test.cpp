/*
 * Checks the bytes of the request, which replies are accepted, and how a transmit time becomes
 * Unix milliseconds. The replies come from the responder's static builder, so no socket is needed.
 */
#include "game/services/ntp/sntp_packet.hpp"

#include <gtest/gtest.h>

#include "tests/game/services/sntp_responder.hpp"

using game::SntpPacket;
using Reply = service_test::SntpResponder::Reply;

namespace {

constexpr std::int64_t kUnixMs = 1767270000250;

TEST(SntpPacket, TheRequestIsAVersionThreeClientMessage) {
  const auto r = SntpPacket::request();
  EXPECT_EQ(r.size(), 48u);
  // 0x1B is binary 00 011 011: leap indicator 0, version 3, mode 3 for a client.
  EXPECT_EQ(r[0], 0x1B);
  for (std::size_t i = 1; i < r.size(); ++i) EXPECT_EQ(r[i], 0) << i;
}

TEST(SntpPacket, OnlyAWholeSynchronisedServerReplyCounts) {
  struct Case {
    Reply kind;
    bool counts;
  };
  const Case cases[] = {{Reply::Good, true},         {Reply::Short, false},          {Reply::WrongMode, false},
                        {Reply::StratumZero, false}, {Reply::StratumSixteen, false}, {Reply::NoTransmitTime, false}};
  for (const auto& c : cases) {
    // The builder starts from a good reply and spoils one thing for each kind, so a refusal has a
    // single cause.
    const auto bytes = service_test::SntpResponder::reply(c.kind, kUnixMs);
    const auto r = SntpPacket::read(bytes);
    EXPECT_EQ(r.ok(), c.counts) << static_cast<int>(c.kind) << " " << r.problem;
    if (c.counts) {
      EXPECT_EQ(r.unixMilliseconds, kUnixMs);
    }
  }
  // One byte too many is refused as well, so the size must be exactly 48.
  auto longer = service_test::SntpResponder::reply(Reply::Good, kUnixMs);
  longer.push_back(0);
  EXPECT_FALSE(SntpPacket::read(longer).ok());
}

TEST(SntpPacket, TransmitTimeInSixtyFourBitArithmetic) {
  struct Case {
    std::uint32_t seconds, fraction;
    std::int64_t unixMs;
  };
  // The fraction counts parts of 2^32, so 0x40000000 is a quarter of a second, 250 ms. Seconds of
  // 0 are taken as 2^32, the start of the next era: 4294967296 - 2208988800 = 2085978496 seconds
  // after the Unix epoch.
  const Case cases[] = {
      {2208988800u, 0, 0},                       // the Unix epoch
      {2208988800u, 0x80000000u, 500},           // half a second
      {2208988800u, 0xFFFFFFFFu, 999},           // the fraction is truncated, not rounded
      {3976214400u, 0x40000000u, 1767225600250}, // 2026-01-01T00:00:00.250Z
      {0u, 0u, 2085978496000},                   // the era that begins in 2036
  };
  for (const auto& c : cases) EXPECT_EQ(SntpPacket::unixMillisecondsOf(c.seconds, c.fraction), c.unixMs) << c.seconds;
}

}  // namespace
