// fuzz-links: game
// The weighted grade table is a data asset read from storage: the reader must refuse a damaged one
// with a ConfigError, and every draw over a table it accepts must name an entry of the table (or
// nothing, where a draw may miss).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/random.hpp"
#include "game/shell/config/config_error.hpp"
#include "game/shell/config/config_node_weight.hpp"

using game::ConfigNodeWeight;
using game::NodeWeight;
using game::NodeWeightInfo;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool within(const NodeWeightInfo& info, const NodeWeight* w) {
  return w >= info.ListWeightInfo.data() && w < info.ListWeightInfo.data() + info.ListWeightInfo.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ConfigNodeWeight table;
  try {
    table = ConfigNodeWeight::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const game::ConfigError&) {
    return 0;
  }
  table.Init();
  eng::Random random(11);
  for (const auto& info : table.ListWeightInfo) {
    check(table.GetNodeWeightInfo(info.CondiGrade) != nullptr);
    check(info.TotalWeight >= 0);
    for (int i = 0; i < 4; ++i) {
      const NodeWeight* one = info.Ran(random);
      check(info.ListWeightInfo.empty() ? one == nullptr : within(info, one));
      for (const auto& w : info.ListWeightInfo) {
        const NodeWeight* other = info.Ran(random, w.Grade);
        check(within(info, other));
      }
    }
    for (const NodeWeight* w : info.Rans(random, 3)) check(w == nullptr || within(info, w));
  }
  return 0;
}
