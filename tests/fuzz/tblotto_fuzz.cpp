// fuzz-links: game
// The prize table ships with the game, but it is read from storage like any other file: the reader
// must refuse a damaged table without crashing, reading out of bounds or sizing anything by a
// count it was given, and whatever it accepts must be a consistent table.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/shell/config/config_error.hpp"
#include "game/shell/config/tb_lotto.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::ByteBuf buf(std::vector<std::uint8_t>(data, data + size));
  try {
    game::TbLotto table(buf);
    if (table.DataMap().size() != table.DataList().size()) std::abort();
    for (const auto& row : table.DataList())
      if (table.GetOrDefault(row.Id) != &row) std::abort();
    // Every row took at least four bytes, and the count at least one.
    if (buf.Position() > size || (size > 0 && buf.Position() < 1 + 4 * table.DataList().size())) std::abort();
  } catch (const game::ConfigError&) {
  }
  return 0;
}
