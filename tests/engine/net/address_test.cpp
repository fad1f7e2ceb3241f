/*
 * Checks the value types for IP addresses and endpoints: parsing, printing, loopback detection and
 * building from raw bytes. Parsing takes numeric text only and gives an empty optional for
 * anything else, so host names are never looked up here.
 */
#include "engine/net/address.hpp"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// One row of the parse table. The last three columns count only when numeric is true.
struct ParseCase {
  const char* text;
  bool numeric;
  AddressFamily family;
  const char* printed;
  bool loopback;
};

TEST(IpAddress, ParsesNumericFormsOnly) {
  // The long form of ::1 must print in its short form. An IPv4-mapped address stays IPv6 but is
  // loopback if the IPv4 part is, and 256 is refused because a part ends at 255.
  const ParseCase cases[] = {
      {"127.0.0.1", true, AddressFamily::IPv4, "127.0.0.1", true},
      {"10.1.2.3", true, AddressFamily::IPv4, "10.1.2.3", false},
      {"::1", true, AddressFamily::IPv6, "::1", true},
      {"0:0:0:0:0:0:0:1", true, AddressFamily::IPv6, "::1", true},
      {"::ffff:127.0.0.2", true, AddressFamily::IPv6, "::ffff:127.0.0.2", true},
      {"2001:db8::5", true, AddressFamily::IPv6, "2001:db8::5", false},
      {"localhost", false, AddressFamily::IPv4, "", false},
      {"pool.ntp.org", false, AddressFamily::IPv4, "", false},
      {"256.0.0.1", false, AddressFamily::IPv4, "", false},
      {"", false, AddressFamily::IPv4, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto a = IpAddress::parse(c.text);
    ASSERT_EQ(a.has_value(), c.numeric);
    if (!a) continue;
    EXPECT_EQ(a->family(), c.family);
    EXPECT_EQ(a->toString(), c.printed);
    EXPECT_EQ(a->isLoopback(), c.loopback);
  }
}

TEST(IpAddress, LoopbackAndWildcardAddresses) {
  EXPECT_EQ(IpAddress::loopback(AddressFamily::IPv4), IpAddress::v4(127, 0, 0, 1));
  EXPECT_EQ(IpAddress::loopback(AddressFamily::IPv6).toString(), "::1");
  EXPECT_EQ(IpAddress::any(AddressFamily::IPv4).toString(), "0.0.0.0");
  EXPECT_EQ(IpAddress::any(AddressFamily::IPv6).toString(), "::");
  EXPECT_EQ(IpAddress().family(), AddressFamily::IPv4);
  EXPECT_EQ(IpAddress::v4(1, 2, 3, 4).bytes().size(), 4u);
  EXPECT_EQ(IpAddress::loopback(AddressFamily::IPv6).bytes().size(), 16u);
}

TEST(IpAddress, FromBytesWantsTheFamilysLength) {
  const std::uint8_t four[4] = {192, 168, 0, 1};
  EXPECT_EQ(IpAddress::fromBytes(AddressFamily::IPv4, four)->toString(), "192.168.0.1");
  // Four bytes cannot make an IPv6 address, which needs sixteen.
  EXPECT_FALSE(IpAddress::fromBytes(AddressFamily::IPv6, four));
}

TEST(Endpoint, PrintsIPv6InBrackets) {
  EXPECT_EQ((Endpoint{IpAddress::v4(127, 0, 0, 1), 123}).toString(), "127.0.0.1:123");
  // Without brackets the colon before the port could not be told from those of the address.
  EXPECT_EQ((Endpoint{IpAddress::loopback(AddressFamily::IPv6), 123}).toString(), "[::1]:123");
}

}  // namespace
