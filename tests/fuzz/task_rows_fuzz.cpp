// fuzz-links: game
// The task list is a data asset read from storage: the reader must refuse a damaged list with a
// ConfigError, and what it accepts must write back to a list that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/record_writer.hpp"
#include "game/shell/config/config_error.hpp"
#include "game/shell/config/tasks.hpp"

namespace {

struct Rows {
  std::vector<game::Tasks> rows;
  static constexpr auto serialFields() { return eng::serial::fields(eng::serial::field("rows", &Rows::rows)); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<game::Tasks> rows;
  try {
    rows = game::ParseTaskRows(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const game::ConfigError&) {
    return 0;
  }
  // The writer gives the wrapper object; its one member is the list's own text.
  const std::string wrapped = eng::serial::writeJson(Rows{rows});
  const std::string list = wrapped.substr(std::string("{\"rows\":").size(), wrapped.size() - 9);
  if (game::ParseTaskRows(list) != rows) std::abort();
  return 0;
}
