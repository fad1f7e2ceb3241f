/*
 * Drives NTPManager against a loopback SNTP responder, with time supplied by a virtual clock. A
 * test writes hosts and port into the settings, starts Sync, then alternates responder polls and
 * engine frames until the task ends. It then checks the task's result, the manager's clock, the
 * requests received and the log. Settings and platform device info are reached through static or
 * free functions, so the fixture resets both when it is torn down.
 */
#include "game/services/ntp/ntp_manager.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/native/device_info.hpp"
#include "game/services/settings/settings.hpp"
#include "game/services/time/time.hpp"
#include "tests/game/services/service_fixture.hpp"
#include "tests/game/services/sntp_responder.hpp"
#include "tests/support/log_capture.hpp"

using game::DateTime;
using Reply = service_test::SntpResponder::Reply;

namespace {

struct NtpTest : ::testing::Test, service_test::ServiceWorld {
  service_test::SntpResponder server;
  std::shared_ptr<eng::native::DesktopDeviceInfo> device = std::make_shared<eng::native::DesktopDeviceInfo>();
  test_support::LogCapture log;
  game::NTPManager ntp;

  NtpTest() { eng::native::setPlatformDeviceInfo(device); }
  ~NtpTest() override {
    // Quit comes first, so no query or clock is still running when the settings and device info
    // are taken away.
    ntp.Quit();
    game::Settings::clear();
    eng::native::setPlatformDeviceInfo(nullptr);
  }
  // Every host on the loopback responder's port.
  void hosts(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += std::string(i ? "," : "") + "\"127.0.0.1\"";
    game::Settings::merge(R"({"sntpHosts": [)" + list + R"(], "sntpPort": )" + std::to_string(server.port) + "}");
  }
  // Frames (the responder answering between them) until the task is done.
  bool settle(const eng::Task<bool>& task, int maxFrames = 600, double dt = 1.0 / 60.0) {
    // The frame limit keeps a task that never ends from hanging the test; 600 frames of 1/60 s are
    // 10 s of game time.
    for (int i = 0; i < maxFrames && !task.isDone(); ++i) {
      server.poll();
      frame(dt);
    }
    return task.isDone();
  }
  std::int64_t deviceSeconds() const { return clock->unixMilliseconds() / 1000; }
};

TEST_F(NtpTest, AGoodReplyStartsTheClockOnTheServersTime) {
  hosts(1);
  auto sync = ntp.Sync();
  ASSERT_TRUE(settle(sync));
  EXPECT_TRUE(sync.result());
  EXPECT_TRUE(ntp.Synced());
  EXPECT_FALSE(ntp.TimeOut());
  // This can be exact to the millisecond because the clock starts at the reply's time and has not
  // yet ticked.
  EXPECT_EQ(ntp.Time(), DateTime(server.unixMs, game::DateTimeKind::Utc));
  EXPECT_EQ(ntp.Timestamp(), server.unixMs / 1000);
  ASSERT_EQ(server.requests.size(), 1u);
  const auto request = game::SntpPacket::request();
  EXPECT_EQ(server.requests[0], std::vector<std::uint8_t>(request.begin(), request.end()));
  EXPECT_TRUE(log.contains("[NTP] SyncTime start --- 127.0.0.1 Ip:127.0.0.1"));
  EXPECT_TRUE(log.contains("[NTP] SyncTime end --- 127.0.0.1 time:2026-01-01 12:20:00.250"));

  // The clock then runs a second per second.
  const std::int64_t at = ntp.Timestamp();
  // After 3.05 s the expected time is 3000 ms later, not 3050: the clock moves in whole-second
  // steps and keeps its starting milliseconds.
  advance(3.05);
  EXPECT_EQ(ntp.Timestamp(), at + 3);
  EXPECT_EQ(ntp.Time(), DateTime(server.unixMs + 3000, game::DateTimeKind::Utc));
}

TEST_F(NtpTest, HalfASecondRoundsTheTimestampToTheEvenSecond) {
  hosts(1);
  server.unixMs = 1767270001000;  // an odd second
  // The fraction counts in units of 1/2^32 s, so 0x80000000 is exactly 0.5 s. The time is then
  // 1767270001.5, a tie that goes to the even 1767270002, where cutting off would give 1767270001.
  server.fraction = 0x80000000;
  ASSERT_TRUE(settle(ntp.Sync()));
  EXPECT_EQ(ntp.Time().millisecond(), 500);
  EXPECT_EQ(ntp.Timestamp(), 1767270002);
}

TEST_F(NtpTest, AReplyThatDoesNotCountMovesOnToTheNextAddress) {
  const Reply bad[] = {Reply::Short, Reply::WrongMode, Reply::StratumZero, Reply::StratumSixteen, Reply::NoTransmitTime};
  hosts(2);
  for (Reply kind : bad) {
    server.requests.clear();
    // The first address gets the unusable reply and the second a good one, so a successful sync
    // must have sent exactly two requests.
    server.script = {kind, Reply::Good};
    auto sync = ntp.Sync();
    ASSERT_TRUE(settle(sync));
    EXPECT_TRUE(sync.result()) << static_cast<int>(kind);
    EXPECT_EQ(server.requests.size(), 2u) << static_cast<int>(kind);
    EXPECT_EQ(ntp.Timestamp(), server.unixMs / 1000);
  }
}

TEST_F(NtpTest, NoAnswerWithinTheTimeOutFallsBackToTheDeviceClock) {
  hosts(1);
  server.otherwise = Reply::Silent;
  auto sync = ntp.Sync();
  // 11 frames of 0.25 s stay below the limit of 3 s. The up to 10 frames allowed afterwards add
  // 2.5 s, enough to cross it.
  for (int i = 0; i < 11; ++i) {  // 2.75 s of game time
    server.poll();
    frame(0.25);
  }
  EXPECT_FALSE(sync.isDone()) << "still within the 3 s of the address";
  ASSERT_TRUE(settle(sync, 10, 0.25));
  EXPECT_FALSE(sync.result());
  EXPECT_FALSE(ntp.Synced());
  EXPECT_TRUE(ntp.TimeOut());
  EXPECT_EQ(ntp.Timestamp(), deviceSeconds());
  EXPECT_FALSE(log.contains("false")) << "a time-out is not logged as a failure";
}

TEST_F(NtpTest, ARefusalIsLoggedAndTheNextAddressTried) {
  std::uint16_t closedPort = 0;
  {
    eng::UdpSocket gone;
    // Binding to port 0 lets the system choose a free port. The socket is gone at the end of the
    // block, which leaves a port number with no listener to send to.
    ASSERT_TRUE(gone.bind({eng::IpAddress::loopback(eng::AddressFamily::IPv4), 0}).ok());
    closedPort = gone.localEndpoint()->port;
  }
  game::Settings::merge(R"({"sntpHosts": ["127.0.0.1"], "sntpPort": )" + std::to_string(closedPort) + "}");
  auto sync = ntp.Sync();
  ASSERT_TRUE(settle(sync, 400));
  EXPECT_FALSE(sync.result());
  EXPECT_TRUE(log.contains("warning: [NTP] SyncTime end --- 127.0.0.1 false"));
  EXPECT_TRUE(ntp.TimeOut());
}

TEST_F(NtpTest, AnUnreachableNetworkUsesTheDeviceClockAtOnce) {
  hosts(1);
  device->reachable = false;
  auto sync = ntp.Sync();
  // No frame has run since Sync was called, so the fallback must complete inside the call itself.
  ASSERT_TRUE(sync.isDone());
  EXPECT_FALSE(sync.result());
  EXPECT_TRUE(ntp.TimeOut());
  EXPECT_EQ(ntp.Timestamp(), deviceSeconds());
  EXPECT_EQ(ntp.Time().kind(), game::DateTimeKind::Utc);
  EXPECT_TRUE(server.requests.empty());
  // A failed sync still leaves a ticking clock, here one started from device time.
  EXPECT_TRUE(ntp.clockRunning());
}

TEST_F(NtpTest, ASecondSyncDuringAQueryWaitsForIt) {
  hosts(1);
  auto first = ntp.Sync();
  // The second call joins the query in flight: both tasks end with the same answer, and the
  // responder sees one request.
  auto second = ntp.Sync();
  EXPECT_FALSE(second.isDone()) << "it does not claim success before the answer";
  ASSERT_TRUE(settle(first));
  ASSERT_TRUE(second.isDone());
  EXPECT_TRUE(second.result());
  EXPECT_EQ(server.requests.size(), 1u);
  // After it ended a new query is made, and the clock starts again from the new answer.
  server.unixMs += 60000;
  // The server is now 60000 ms ahead, so a clock still based on the first answer would miss the
  // expected timestamp by a minute.
  auto third = ntp.Sync();
  ASSERT_TRUE(settle(third));
  EXPECT_EQ(server.requests.size(), 2u);
  EXPECT_EQ(ntp.Timestamp(), server.unixMs / 1000);
}

TEST_F(NtpTest, QuitEndsAQueryAndTheClock) {
  hosts(1);
  server.otherwise = Reply::Silent;
  auto sync = ntp.Sync();
  // Two frames let the query get under way; the silent responder keeps it pending.
  frames(2);
  ntp.Quit();
  // Quit completes the task without another frame and marks it canceled, which a waiter can tell
  // apart from a sync that returned false.
  ASSERT_TRUE(sync.isDone());
  EXPECT_TRUE(sync.isCanceled());
  EXPECT_FALSE(ntp.clockRunning());
  game::NTPManager never;
  never.Quit();  // nothing to close
}

TEST(NTPManager, DefaultsAreThreePublicPoolHostsAtPort123) {
  game::Settings::clear();
  EXPECT_EQ(game::NTPManager::ServiceList().size(), 3u);
  EXPECT_EQ(game::NTPManager::ServicePort(), 123);
  // 70000 is above 65535, the highest UDP port. The two settings are judged separately: the host
  // list is taken while the port falls back to 123.
  game::Settings::merge(R"({"sntpHosts": ["127.0.0.1"], "sntpPort": 70000})");
  EXPECT_EQ(game::NTPManager::ServiceList(), std::vector<std::string>{"127.0.0.1"});
  EXPECT_EQ(game::NTPManager::ServicePort(), 123) << "a port out of range is not used";
  game::Settings::clear();
}

}  // namespace
