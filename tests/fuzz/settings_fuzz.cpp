// fuzz-links: game
// The settings file and the override read over it come from the user's folders: any text must be
// taken or ignored without a crash, the time client must find a port and hosts in it, and the
// loopback guard of headless runs must leave only addresses and time hosts that it takes for this
// machine, so that a second pass changes nothing.
// The first byte says where the input splits into the file and its override.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/services/ntp/ntp_manager.hpp"
#include "game/services/settings/settings.hpp"
#include "tests/fuzz/quiet_log.hpp"

using game::Settings;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

const char* const kUrlKeys[] = {"redeemServerBaseUrl", "timeServerBaseUrl"};

struct Snapshot {
  std::vector<std::optional<std::string>> urls;
  std::vector<std::string> hosts;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot() {
  Snapshot s;
  for (const char* key : kUrlKeys) s.urls.push_back(Settings::string(key));
  s.hosts = Settings::strings("sntpHosts");
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::silenceLog();
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = data[0] % (rest.size() + 1);
  Settings::clear();
  Settings::merge(rest.substr(0, split));
  Settings::merge(rest.substr(split));
  // What the program reads of it.
  for (const char* key : {"redeemServerBaseUrl", "timeServerBaseUrl", "redeemBodyKey", "saveFilePassword"})
    (void)Settings::string(key, "");
  const std::uint16_t port = game::NTPManager::ServicePort();
  check(port >= 1);
  check(!game::NTPManager::ServiceList().empty());

  Settings::keepOnLoopback();
  const Snapshot guarded = snapshot();
  check(!guarded.hosts.empty());
  for (const auto& h : guarded.hosts) check(Settings::isLoopbackHost(h));
  for (const auto& h : game::NTPManager::ServiceList()) check(Settings::isLoopbackHost(h));
  Settings::keepOnLoopback();
  check(snapshot() == guarded);
  return 0;
}
