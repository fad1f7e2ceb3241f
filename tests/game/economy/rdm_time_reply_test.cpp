// The redeem server's time reply as the client reads it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/economy/rdm/rdm_api.hpp"

using game::RdmNS::RdmApi;
using namespace std::string_literals;

namespace {

TEST(RdmTimeReply, GivesWholeSecondsThatFitThirtyTwoBits) {
  struct Case {
    std::string body;
    std::optional<std::int32_t> seconds;
  };
  // Milliseconds are cut toward zero to seconds and then range-checked: 2147483647999 gives
  // 2147483647, one millisecond more gives nothing, and -2147483648999 still gives -2147483648.
  // The member has to be a top-level JSON integer. The s suffix keeps the two NUL bytes, which a
  // plain literal would lose on its way into std::string.
  const Case cases[] = {
      {R"({"timestamp":1767261600999})", 1767261600},
      {"{\"timestamp\":1767261600000}\r\n\0\0"s, 1767261600},  // a peer's trailing line end and padding
      {R"({"timestamp":2147483647999})", 2147483647},
      {R"({"timestamp":2147483648000})", std::nullopt},
      {R"({"timestamp":-2147483648999})", -2147483648},
      {R"({"timestamp":-2147483649000})", std::nullopt},
      {R"({"timestamp":18446744073709551615})", std::nullopt},
      {R"({"timestamp":1767261600000.0})", std::nullopt},
      {R"({"timestamp":"1767261600000"})", std::nullopt},
      {R"({"data":{"timestamp":1767261600000}})", std::nullopt},
      {"<html>502 Bad Gateway</html>", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(RdmApi::ReadTimeReply(c.body), c.seconds) << c.body;
}

}  // namespace
