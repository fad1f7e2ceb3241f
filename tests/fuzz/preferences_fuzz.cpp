// fuzz-links: engine_io
// The preference file is read from the device's storage: the reader must refuse what is not a
// store with a reason, and what it accepts must write a text that reads back to the same store.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "engine/io/preferences.hpp"

using eng::io::Preferences;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, Preferences::Value, std::less<>> first;
  std::string error;
  if (!Preferences::parse(text, first, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  // Compared as texts: a NaN value never equals itself.
  const std::string once = Preferences::serialize(first);
  std::map<std::string, Preferences::Value, std::less<>> second;
  if (!Preferences::parse(once, second, error)) std::abort();
  if (second.size() != first.size() || Preferences::serialize(second) != once) std::abort();
  return 0;
}
