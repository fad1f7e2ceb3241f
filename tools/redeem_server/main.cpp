// The loopback redeem server for the desktop run: the configuration, cash-out and time endpoints
// on 127.0.0.1, answered until SIGINT or SIGTERM.
#include "tools/redeem_server/redeem_server.hpp"
#include "tools/redeem_server/server_settings.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: redeem_server [--port N] [--settings FILE] [--config FILE] [--key KEY] [--control]\n"
    "  --port N         port on 127.0.0.1; 0 picks a free one (default: the port of the settings'\n"
    "                   redeem server base address)\n"
    "  --settings FILE  settings file with the base address and the body key (default: assets/settings.json)\n"
    "  --config FILE    reward configuration to serve (default: tools/redeem_server/reward_config.json)\n"
    "  --key KEY        the 16-character body key instead of the settings file's\n"
    "  --control        also serve the /control/... routes that script replies\n";

// Port and key are optional so that a flag that was not given can be told from one that was;
// `--port 0` is a given value.
struct Options {
  std::optional<int> port;
  std::string settingsPath = redeem::defaultSettingsPath();
  std::string configPath = redeem::shippedRewardConfigPath();
  std::optional<std::string> key;
  bool control = false;
};

// Returns the exit code as well as printing, so main can report and leave in one statement.
int fail(const std::string& message) {
  std::cerr << "redeem_server: " << message << "\n";
  return 2;
}

// Takes digits only, so a sign or a space gives no port. The five-character limit keeps the sum at
// 99999 or less, far from overflowing an int; "8080" builds up as 8, 80, 808, 8080, while "70000"
// passes the loop and fails the range check.
std::optional<int> readPort(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int port = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port > 65535) return std::nullopt;
  return port;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A flag that needs a value but comes last matches none of the branches below and ends in the
    // final else, hence "incomplete" in its message.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--control") {
      opt.control = true;
    } else if (arg == "--port" && hasValue) {
      opt.port = readPort(argv[++i]);
      if (!opt.port) return fail("--port needs a number from 0 to 65535");
    } else if (arg == "--settings" && hasValue) {
      opt.settingsPath = argv[++i];
    } else if (arg == "--config" && hasValue) {
      opt.configPath = argv[++i];
    } else if (arg == "--key" && hasValue) {
      opt.key = argv[++i];
    } else {
      std::cerr << kUsage;
      return fail("unknown or incomplete argument " + std::string(arg));
    }
  }

  try {
    // Read even when both --port and --key are given, since the flags only override single values
    // from it.
    const redeem::ServerSettings settings = redeem::readServerSettings(opt.settingsPath);
    redeem::ServerDefinition def;
    def.bodyKey = opt.key ? *opt.key : settings.bodyKey;
    if (def.bodyKey.empty()) {
      return fail("no body key: set \"" + std::string(redeem::kRedeemBodyKeyMember) + "\" in " + opt.settingsPath +
                  " or pass --key");
    }
    // An explicit 0 counts as present here, so it is not replaced by the settings' port and
    // reaches the server as "pick a free one".
    if (!opt.port) opt.port = redeem::portOfBaseUrl(settings.redeemBaseUrl);
    if (!opt.port) return fail("no port: pass --port or give the settings' redeem server base address a port");
    def.port = *opt.port;
    def.rewardConfig = redeem::RewardConfig::load(opt.configPath);
    def.controlRoutes = opt.control;
    // Called from the threads that handle requests. Log lines go to standard error, which leaves
    // standard output to the usage text and the listening line.
    def.log = [](const std::string& line) { std::cerr << "redeem_server: " << line << std::endl; };

    // Blocked before any thread starts, so that only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    redeem::RedeemServer server(std::move(def));
    server.start();
    // Printed only after start has bound the port, so the address carries the real number even
    // when 0 was asked for; endl flushes it at once for a process reading the pipe.
    std::cout << "redeem_server listening on " << server.baseUrl() << std::endl;
    int signal = 0;
    // Parks the main thread while the server answers on its own threads.
    sigwait(&stopSignals, &signal);
    // Stopped explicitly so that the line below is true when printed; the destructor's second stop
    // then finds nothing to join.
    server.stop();
    std::cerr << "redeem_server: stopped" << std::endl;
    return 0;
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}
