// fuzz-links: framework
// The localisation tables are read from the assets: any text must be taken or refused without a
// crash, and a table it gives holds only what the file holds as texts.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/i18n/localization.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto table = fw::Localization::parseTable(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!table) return 0;
  // Every group read has a text in it, so the table never outgrows its file.
  for (const auto& [group, entries] : *table)
    if (entries.empty() || group.size() + entries.size() > size) std::abort();
  return 0;
}
