#pragma once
// The loopback redeem server as the tests of the whole program run it: its definition, and the
// settings that point every server of the program at it, so that nothing leaves the machine.
#include <string>

#include "tests/game/economy/client_rig.hpp"
#include "tools/redeem_server/redeem_server.hpp"

namespace economy_test {

// The server with the test body key, its clock standing at kServerNowMs.
inline redeem::ServerDefinition loopbackServerDefinition() {
  redeem::ServerDefinition def;
  def.bodyKey = kBodyKey;
  def.clockMs = [] { return kServerNowMs; };
  return def;
}

// The redeem and time servers at `baseUrl`; the time hosts at a closed loopback port.
inline std::string loopbackSettings(const std::string& baseUrl) {
  return std::string(R"({"redeemServerBaseUrl":")") + baseUrl + R"(","timeServerBaseUrl":")" + baseUrl +
         R"(","redeemBodyKey":")" + kBodyKey + R"(","sntpHosts":["127.0.0.1"],"sntpPort":9,"saveFilePassword":"test-password"})";
}

}  // namespace economy_test
