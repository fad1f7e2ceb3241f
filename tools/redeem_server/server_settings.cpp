/*
 * Reads the server's settings from a JSON file and extracts port numbers from base addresses.
 * Absent members become empty strings, while malformed ones throw with the file's path in the
 * message.
 */
#include "tools/redeem_server/server_settings.hpp"

#include "tools/redeem_server/body_cipher.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace redeem {

namespace {

// An absent member is allowed, but one that is present with another type, null included, throws.
std::string textMember(const nlohmann::json& doc, const char* name, const std::string& path) {
  const auto it = doc.find(name);
  if (it == doc.end()) return {};
  if (!it->is_string()) throw std::runtime_error(path + ": \"" + name + "\" must be a text");
  return it->get<std::string>();
}

}  // namespace

ServerSettings readServerSettings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the settings file " + path);
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions turned off, bad syntax yields a discarded value, which is not an object, so
  // the next test covers both cases.
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (!doc.is_object()) throw std::runtime_error(path + ": the settings file must hold one JSON object");
  ServerSettings s;
  s.redeemBaseUrl = textMember(doc, kRedeemBaseUrlMember, path);
  s.bodyKey = textMember(doc, kRedeemBodyKeyMember, path);
  s.timeBaseUrl = textMember(doc, kTimeBaseUrlMember, path);
  // An empty key means none is configured and skips the form check.
  if (!s.bodyKey.empty() && !BodyCipher::isValidKey(s.bodyKey)) {
    throw std::runtime_error(path + ": \"" + kRedeemBodyKeyMember + "\" must be exactly 16 ASCII letters and digits");
  }
  return s;
}

std::optional<int> portOfBaseUrl(std::string_view baseUrl) {
  const std::size_t scheme = baseUrl.find("://");
  std::string_view rest = scheme == std::string_view::npos ? baseUrl : baseUrl.substr(scheme + 3);
  // Dropping the path first keeps a colon in it from being taken for the port separator.
  rest = rest.substr(0, rest.find('/'));
  const std::size_t colon = rest.rfind(':');
  if (colon == std::string_view::npos || rest.find(']', colon) != std::string_view::npos) return std::nullopt;
  const std::string_view digits = rest.substr(colon + 1);
  int port = 0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  if (digits.empty() || r.ec != std::errc{} || r.ptr != digits.data() + digits.size() || port < 1 || port > 65535) {
    return std::nullopt;
  }
  return port;
}

std::string defaultSettingsPath() { return std::string(REDEEM_SERVER_SOURCE_ROOT) + "/assets/settings.json"; }

}  // namespace redeem
