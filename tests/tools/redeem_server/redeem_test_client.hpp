/*
 * Gives the tests a fixed server definition, two ready request bodies and a client that turns HTTP
 * results into an Answer. Key and clock are constants, so replies can be compared as exact text. A
 * caller starts the server, hands its port to TestClient and reads the raw and the deciphered body
 * side by side.
 */
#pragma once
// A small client of the redeem protocol for the server's tests: it speaks to the loopback server
// the way the game's client does (compact JSON, enciphered and sent as Base64 text).
#include "tools/redeem_server/body_cipher.hpp"
#include "tools/redeem_server/redeem_server.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace redeem::testing {

// Must stay 16 letters or digits, because BodyCipher throws for other keys.
inline constexpr const char* kTestKey = "0123456789ABCDEF";
// The last three digits are not zero, so a reply in seconds, 1700000000, can be told from one in
// milliseconds.
inline constexpr std::int64_t kTestNowMs = 1700000000123;

inline ServerDefinition testDefinition() {
  ServerDefinition def;
  def.bodyKey = kTestKey;
  def.clockMs = [] { return kTestNowMs; };
  return def;
}

// The ordered type keeps the members as written here, so two dumps are identical and can be
// compared with the server's log.
inline nlohmann::ordered_json configurationRequest() {
  return {{"gameId", "tapmerge"},  {"system", "android"}, {"packageName", "com.example.tapmerge"},
          {"deviceId", "dev-1"},   {"idfa", "idfa-1"},    {"channel", "organic"},
          {"appVersion", "1.0.0"}};
}

// The amount is the player's balance and itemValue the price. The account fills both paypalAccount
// and email.
inline nlohmann::ordered_json cashOutRequest(const std::string& currency, const std::string& item, double itemValue,
                                             double amount, const std::string& account = "player@example.com") {
  return {{"gameId", "tapmerge"},
          {"packageName", "com.example.tapmerge"},
          {"system", "android"},
          {"deviceId", "dev-1"},
          {"idfa", "idfa-1"},
          {"cashInfo",
           {{"amount", amount},
            {"paypalAccount", account},
            {"email", account},
            {"itemName", item},
            {"itemValue", itemValue},
            {"itemCurrency", currency}}},
          {"achievement", {{"RDM_open_times", "1"}}}};
}

struct Answer {
  bool connected = false;  // false: no reply at all (refused, dropped or reset)
  int status = 0;
  std::string body;                      // as received
  // Empty when the body does not decipher, which is also the normal case for the plain time reply.
  std::optional<std::string> plainBody;  // deciphered under the test key
};

class TestClient {
public:
  explicit TestClient(int port) : http_("127.0.0.1", port) {}

  Answer post(const std::string& path, const std::string& plainJson) {
    return answerOf(http_.Post(path.c_str(), cipher_.encipher(plainJson), "text/plain"));
  }
  // Writes compact JSON with characters outside ASCII escaped.
  Answer post(const std::string& path, const nlohmann::ordered_json& body) { return post(path, body.dump(-1, ' ', true)); }
  // Skips the cipher, for bodies the server must fail to decipher.
  Answer postRaw(const std::string& path, const std::string& rawBody) {
    return answerOf(http_.Post(path.c_str(), rawBody, "text/plain"));
  }
  Answer get(const std::string& path) { return answerOf(http_.Get(path.c_str())); }

private:
  Answer answerOf(const httplib::Result& r) {
    Answer a;
    // Without a reply the result must not be dereferenced; the default Answer already says not
    // connected.
    if (!r) return a;
    a.connected = true;
    a.status = r->status;
    a.body = r->body;
    a.plainBody = cipher_.decipher(r->body);
    return a;
  }

  httplib::Client http_;
  BodyCipher cipher_{kTestKey};
};

}  // namespace redeem::testing
