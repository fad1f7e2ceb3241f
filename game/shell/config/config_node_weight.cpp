/*
 * Reads a table of weighted grades and makes random draws from it. Parse validates the text but
 * leaves the totals at zero, so Init must run before a draw: the totals are the exclusive upper
 * bounds of the random numbers that walk maps to entries.
 */
#include "game/shell/config/config_node_weight.hpp"

#include <limits>

#include "engine/serial/record_file.hpp"
#include "game/shell/config/config_error.hpp"

namespace game {

// Finds the entry whose share of the running sum holds r. With weights 10, 20 and 5, r from 0 to 9
// gives the first, 10 to 29 the second and 30 to 34 the third; an entry of weight 0 is never hit.
const NodeWeight* NodeWeightInfo::walk(std::int32_t r, const std::int32_t* excludedGrade) const {
  std::int64_t sum = 0;
  for (const auto& w : ListWeightInfo) {
    if (excludedGrade && w.Grade == *excludedGrade) continue;
    sum += w.Weight;
    if (sum > r) return &w;
  }
  return nullptr;
}

const NodeWeight* NodeWeightInfo::Ran(eng::Random& random) const {
  if (ListWeightInfo.empty()) return nullptr;
  const NodeWeight* hit = walk(random.range(0, TotalWeight), nullptr);
  return hit ? hit : &ListWeightInfo.front();
}

const NodeWeight* NodeWeightInfo::Ran(eng::Random& random, std::int32_t excludedGrade) const {
  if (ListWeightInfo.empty()) return nullptr;
  // Excluding grade 2 from grades 1, 2 and 3 weighted 10, 20 and 5 lowers the maximum to 15; r =
  // 12 then passes grade 1 and lands on grade 3.
  std::int32_t maximum = TotalWeight;
  for (const auto& w : ListWeightInfo) {
    if (w.Grade == excludedGrade) {
      maximum -= w.Weight;
      break;
    }
  }
  const NodeWeight* hit = walk(random.range(0, maximum), &excludedGrade);
  return hit ? hit : &ListWeightInfo.front();
}

std::vector<const NodeWeight*> NodeWeightInfo::Rans(eng::Random& random, int count) const {
  std::vector<const NodeWeight*> out;
  // Draws are independent, so an entry can repeat. The pointers lead into ListWeightInfo and hold
  // only while that list is unchanged.
  for (int i = 0; i < count; ++i) out.push_back(walk(random.range(0, TotalWeight), nullptr));
  return out;
}

void ConfigNodeWeight::Init() {
  for (auto& info : ListWeightInfo) {
    // Sums from zero, so calling Init again gives the same totals.
    std::int32_t total = 0;
    for (const auto& w : info.ListWeightInfo) total += w.Weight;
    info.TotalWeight = total;
  }
}

const NodeWeightInfo* ConfigNodeWeight::GetNodeWeightInfo(std::int32_t condiGrade) const {
  for (const auto& info : ListWeightInfo)
    if (info.CondiGrade == condiGrade) return &info;
  return ListWeightInfo.empty() ? nullptr : &ListWeightInfo.front();
}

ConfigNodeWeight ConfigNodeWeight::Parse(std::string_view text) {
  ConfigNodeWeight table;
  if (auto read = eng::serial::readRecordFile(text, table); !read)
    throw ConfigError(std::string(kName) + ": " + read.error);
  // Init sums in 32 bits, and a negative weight has no meaning in a draw.
  for (std::size_t i = 0; i < table.ListWeightInfo.size(); ++i) {
    // Wide enough to see a total above 2147483647 instead of overflowing.
    std::int64_t sum = 0;
    for (const auto& w : table.ListWeightInfo[i].ListWeightInfo) {
      if (w.Weight < 0)
        throw ConfigError(std::string(kName) + ": entry " + std::to_string(i) + " has the negative weight " +
                          std::to_string(w.Weight));
      sum += w.Weight;
    }
    if (sum > std::numeric_limits<std::int32_t>::max())
      throw ConfigError(std::string(kName) + ": the weights of entry " + std::to_string(i) + " add up to more than " +
                        std::to_string(std::numeric_limits<std::int32_t>::max()));
  }
  return table;
}

}  // namespace game
