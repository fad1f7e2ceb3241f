#include "engine/net/udp_socket.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

using namespace eng;
using namespace std::chrono_literals;

namespace {

constexpr int kMaxRounds = 500;  // each round waits at most 20 ms

std::optional<Datagram> receiveWithin(UdpSocket& s) {
  for (int i = 0; i < kMaxRounds; ++i) {
    s.waitReadable(20ms);
    UdpReceive r = s.receive();
    if (r.datagram || r.failed()) return r.datagram;
  }
  return std::nullopt;
}

const std::vector<std::uint8_t> kRequest = [] {
  std::vector<std::uint8_t> v(48, 0);
  v[0] = 0x1B;
  return v;
}();

void echoRoundTrip(AddressFamily family) {
  UdpSocket server, client;
  ASSERT_TRUE(server.bind({IpAddress::loopback(family), 0}).ok());
  ASSERT_TRUE(client.bind({IpAddress::loopback(family), 0}).ok());
  const Endpoint serverAt = *server.localEndpoint();
  const Endpoint clientAt = *client.localEndpoint();
  ASSERT_NE(serverAt.port, 0);

  ASSERT_TRUE(client.sendTo(serverAt, kRequest).ok());
  auto request = receiveWithin(server);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->data, kRequest);
  EXPECT_EQ(request->from, clientAt);

  std::vector<std::uint8_t> reply = request->data;
  reply[40] = 0xE9;
  ASSERT_TRUE(server.sendTo(request->from, reply).ok());
  auto echoed = receiveWithin(client);
  ASSERT_TRUE(echoed);
  EXPECT_EQ(echoed->data, reply);
  EXPECT_EQ(echoed->from, serverAt);
}

TEST(UdpSocket, EchoesADatagramOverIPv4Loopback) { echoRoundTrip(AddressFamily::IPv4); }

TEST(UdpSocket, EchoesADatagramOverIPv6Loopback) {
  UdpSocket probe;
  if (!probe.bind({IpAddress::loopback(AddressFamily::IPv6), 0}).ok()) GTEST_SKIP() << "no IPv6 loopback here";
  echoRoundTrip(AddressFamily::IPv6);
}

TEST(UdpSocket, ReceivingWithNothingWaitingReturnsAtOnceWithoutFailing) {
  UdpSocket s;
  ASSERT_TRUE(s.bind({IpAddress::loopback(AddressFamily::IPv4), 0}).ok());

  UdpReceive r = s.receive();

  EXPECT_FALSE(r.datagram);
  EXPECT_FALSE(r.failed());
  EXPECT_EQ(s.pendingBytes(), 0u);
  EXPECT_FALSE(s.waitReadable(0ms));
}

TEST(UdpSocket, PendingBytesTellsTheSizeOfTheNextDatagram) {
  UdpSocket server, client;
  ASSERT_TRUE(server.bind({IpAddress::loopback(AddressFamily::IPv4), 0}).ok());
  ASSERT_TRUE(client.open(AddressFamily::IPv4).ok());

  ASSERT_TRUE(client.sendTo(*server.localEndpoint(), kRequest).ok());
  ASSERT_TRUE(server.waitReadable(10s));

  EXPECT_EQ(server.pendingBytes(), kRequest.size());
  ASSERT_TRUE(server.receive().datagram);
  EXPECT_EQ(server.pendingBytes(), 0u);
}

TEST(UdpSocket, AConnectedSocketSendsToItsPeerAndHearsARefusal) {
  Endpoint nobody;
  {
    UdpSocket gone;
    ASSERT_TRUE(gone.bind({IpAddress::loopback(AddressFamily::IPv4), 0}).ok());
    nobody = *gone.localEndpoint();
  }  // closed: nothing listens at that port any more
  UdpSocket s;
  ASSERT_TRUE(s.open(AddressFamily::IPv4).ok());
  ASSERT_TRUE(s.connect(nobody).ok());

  ASSERT_TRUE(s.send(kRequest).ok());
  UdpReceive r;
  for (int i = 0; i < kMaxRounds && !r.failed() && !r.datagram; ++i) {
    s.waitReadable(20ms);
    r = s.receive();
  }

  EXPECT_TRUE(r.failed());
  EXPECT_FALSE(r.datagram);
}

TEST(UdpSocket, TheDestructorClosesTheSocketAndFreesItsPort) {
  Endpoint at;
  {
    UdpSocket first;
    ASSERT_TRUE(first.bind({IpAddress::loopback(AddressFamily::IPv4), 0}).ok());
    at = *first.localEndpoint();
    UdpSocket clash;
    EXPECT_FALSE(clash.bind(at).ok());
    EXPECT_FALSE(clash.isOpen());
  }
  UdpSocket again;
  EXPECT_TRUE(again.bind(at).ok());
}

TEST(UdpSocket, AMovedSocketKeepsItsDescriptorAndTheSourceIsClosed) {
  UdpSocket a;
  ASSERT_TRUE(a.bind({IpAddress::loopback(AddressFamily::IPv4), 0}).ok());
  const Endpoint at = *a.localEndpoint();

  UdpSocket b = std::move(a);

  EXPECT_FALSE(a.isOpen());  // NOLINT(bugprone-use-after-move): the moved-from state is specified
  ASSERT_TRUE(b.isOpen());
  EXPECT_EQ(*b.localEndpoint(), at);
}

TEST(UdpSocket, UsingAClosedSocketReportsAnError) {
  UdpSocket s;

  EXPECT_FALSE(s.sendTo({IpAddress::loopback(AddressFamily::IPv4), 9}, kRequest).ok());
  EXPECT_TRUE(s.receive().failed());
  EXPECT_FALSE(s.localEndpoint());
}

TEST(UdpSocket, SendingToAnAddressOfTheOtherFamilyFails) {
  UdpSocket s;
  ASSERT_TRUE(s.open(AddressFamily::IPv4).ok());

  NetStatus st = s.sendTo({IpAddress::loopback(AddressFamily::IPv6), 9}, kRequest);

  EXPECT_FALSE(st.ok());
  EXPECT_FALSE(st.error.empty());
}

}  // namespace
