/*
 * Holds the run's settings in one process-wide JSON object, which loading and merging fill and the
 * typed getters search by top-level key. Text from files and from callers takes the same path:
 * checked, parsed, then copied in member by member. Getters treat a value of the wrong type like a
 * missing one. The loopback pass rewrites the stored members, so it affects only what was merged
 * before it; a later load or merge can bring outside addresses back.
 */
#include "game/services/settings/settings.hpp"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "engine/net/loopback.hpp"
#include "engine/serial/json_value.hpp"

namespace game {
namespace {
nlohmann::json& store() {
  static nlohmann::json s = nlohmann::json::object();
  return s;
}

bool mergeText(const std::string& text, const std::string& source) {
  // The checking parser says where and what is wrong without quoting the text, which holds the
  // body key and the save-file password.
  eng::serial::JsonValue checked;
  if (std::string damage; !eng::serial::parseJson(text, checked, damage)) {
    eng::Log::error("settings: {} is not JSON ({}); its members are ignored", source, damage);
    return false;
  }
  // With exceptions off, a failed parse yields a discarded value, which is no object and so ends
  // in the branch below.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    eng::Log::error("settings: {} is not a JSON object; its members are ignored", source);
    return false;
  }
  // Members are replaced whole, not merged deeply: {"a":{"x":1}} followed by {"a":{"y":2}} leaves
  // {"a":{"y":2}}.
  for (auto& [k, v] : doc.items()) store()[k] = v;
  return true;
}

// A settings file is small; anything near this is not one.
constexpr std::size_t kMaxSettingsBytes = 1u << 20;

void mergeFile(const std::string& path) {
  eng::io::FileRead file = eng::io::readWholeFile(path, kMaxSettingsBytes);
  // A missing file is normal and passes without a log line.
  if (file.status == eng::io::FileRead::Status::NotFound) return;
  if (!file.ok()) {
    eng::Log::warning("settings: {}; its members are ignored", file.error);
    return;
  }
  mergeText(file.bytes, path);
}
}  // namespace

std::string Settings::defaultConfigFile() {
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/tapmerge/settings.json";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.config/tapmerge/settings.json";
  return {};
}

void Settings::load(const std::string& assetRoot, const std::string& configFile) {
  clear();
  // The assets file goes first so that the user's file overrides it.
  mergeFile(assetRoot + "/settings.json");
  if (!configFile.empty()) mergeFile(configFile);
}

bool Settings::merge(const std::string& jsonObjectText) { return mergeText(jsonObjectText, "settings text"); }

void Settings::clear() { store() = nlohmann::json::object(); }

bool Settings::isLoopbackHost(const std::string& host) { return eng::isLoopbackHost(host); }

bool Settings::isLoopbackUrl(const std::string& url) { return eng::isLoopbackUrl(url); }

void Settings::keepOnLoopback() {
  for (const char* key : {"redeemServerBaseUrl", "timeServerBaseUrl"}) {
    auto url = string(key);
    if (url && !isLoopbackUrl(*url)) {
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
  // A number written with a fraction, such as 5.0, is stored as floating point and gives no value
  // here.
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
