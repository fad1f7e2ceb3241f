#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace redeem {

// Members of the shared settings file (assets/settings.json) that concern the redeem server and
// the time endpoint. The file holds other members too; this code only reads.
inline constexpr const char* kRedeemBaseUrlMember = "redeemServerBaseUrl";
inline constexpr const char* kRedeemBodyKeyMember = "redeemBodyKey";
inline constexpr const char* kTimeBaseUrlMember = "timeServerBaseUrl";

struct ServerSettings {
  std::string redeemBaseUrl;  // empty when the file has none
  std::string bodyKey;        // empty when the file has none
  std::string timeBaseUrl;    // empty when the file has none
};

// Throws std::runtime_error when the file cannot be read, is not a JSON object, or holds one of
// the members above with a value that is not a text. A key of the wrong form is reported without
// its value.
ServerSettings readServerSettings(const std::string& path);

// The port of a base address such as "http://127.0.0.1:38217"; nothing when it names none.
std::optional<int> portOfBaseUrl(std::string_view baseUrl);

// assets/settings.json of this source tree.
std::string defaultSettingsPath();

}  // namespace redeem
