#include "game/services/settings/settings.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"

namespace game {
namespace {
nlohmann::json& store() {
  static nlohmann::json s = nlohmann::json::object();
  return s;
}

bool mergeText(const std::string& text, const std::string& source) {
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    eng::Log::error("settings: {} is not a JSON object; its members are ignored", source);
    return false;
  }
  for (auto& [k, v] : doc.items()) store()[k] = v;
  return true;
}

void mergeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  mergeText(text, path);
}
}  // namespace

std::string Settings::defaultConfigFile() {
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/tapmerge/settings.json";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/tapmerge/settings.json";
  return {};
}

void Settings::load(const std::string& assetRoot, const std::string& configFile) {
  clear();
  mergeFile(assetRoot + "/settings.json");
  if (!configFile.empty()) mergeFile(configFile);
}

bool Settings::merge(const std::string& jsonObjectText) { return mergeText(jsonObjectText, "settings text"); }

void Settings::clear() { store() = nlohmann::json::object(); }

bool Settings::isLoopbackHost(const std::string& host) {
  return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

namespace {
// The host of "scheme://host:port/path".
std::string hostOf(const std::string& url) {
  auto start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  auto end = url.find_first_of(":/", url[start] == '[' ? url.find(']', start) : start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
}  // namespace

void Settings::keepOnLoopback() {
  for (const char* key : {"redeemServerBaseUrl", "timeServerBaseUrl"}) {
    auto url = string(key);
    if (url && !isLoopbackHost(hostOf(*url))) {
      eng::Log::info("settings: {} leaves this machine; using loopback instead", key);
      store()[key] = "http://127.0.0.1:18620";
    }
  }
  auto hosts = strings("sntpHosts");
  bool allLocal = !hosts.empty();
  for (auto& h : hosts) allLocal = allLocal && isLoopbackHost(h);
  if (!allLocal) store()["sntpHosts"] = nlohmann::json::array({"127.0.0.1"});
}

std::optional<std::string> Settings::string(const std::string& key) {
  auto it = store().find(key);
  if (it == store().end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::string Settings::string(const std::string& key, const std::string& fallback) {
  return string(key).value_or(fallback);
}

std::optional<std::int64_t> Settings::integer(const std::string& key) {
  auto it = store().find(key);
  if (it == store().end() || !it->is_number_integer()) return std::nullopt;
  return it->get<std::int64_t>();
}

std::vector<std::string> Settings::strings(const std::string& key) {
  std::vector<std::string> out;
  auto it = store().find(key);
  if (it == store().end() || !it->is_array()) return out;
  for (auto& v : *it)
    if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

}  // namespace game
