#include "engine/io/data_folder.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace eng::io {
namespace {

std::filesystem::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // No HOME (a service account, a stripped environment): ask the user database.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

}  // namespace

std::filesystem::path desktopDataFolder(std::string_view appName) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / std::string(appName);
  }
  return homeFolder() / ".local" / "share" / std::string(appName);
}

}  // namespace eng::io
