#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The run's settings: server base addresses, the body key, the SNTP hosts and port, the save-file
// password. Read from the assets folder's settings.json, then member by member from
// $XDG_CONFIG_HOME/tapmerge/settings.json when that exists; tests replace members directly.
class Settings {
 public:
  // Loads the two files; a damaged or unreadable file (or a folder in its place) is logged and
  // skipped, so the other's members stand.
  static void load(const std::string& assetRoot, const std::string& configFile);
  // Replaces members from a JSON object text (tests point every server at loopback this way).
  static bool merge(const std::string& jsonObjectText);
  static void clear();
  // Points every server, time host and SNTP host that is not on loopback at 127.0.0.1. Addresses
  // are judged by the host that the URL parser of the requests finds in them, not by their text.
  static void keepOnLoopback();
  static bool isLoopbackHost(const std::string& host);
  static bool isLoopbackUrl(const std::string& url);

  static std::optional<std::string> string(const std::string& key);
  static std::string string(const std::string& key, const std::string& fallback);
  static std::optional<std::int64_t> integer(const std::string& key);
  static std::vector<std::string> strings(const std::string& key);

  static std::string defaultConfigFile();
};

}  // namespace game
