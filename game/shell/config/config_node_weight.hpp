#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/serial/fields.hpp"

namespace game {

struct NodeWeight {
  std::int32_t Grade = 0;
  std::int32_t Weight = 0;

  static constexpr auto serialFields() {
    using eng::serial::field;
    return eng::serial::fields(field("Grade", &NodeWeight::Grade), field("Weight", &NodeWeight::Weight));
  }
};

// The grade weights that apply while the condition grade holds. Draws take integers r with
// 0 <= r < maximum from the given random source.
struct NodeWeightInfo {
  std::int32_t CondiGrade = 0;
  std::vector<NodeWeight> ListWeightInfo;
  std::int32_t TotalWeight = 0;  // computed by ConfigNodeWeight::Init, not stored

  // The first entry at which the running sum of weights exceeds r; the first entry when none
  // does; null for an empty list.
  const NodeWeight* Ran(eng::Random& random) const;
  // The same over the entries of other grades, r below TotalWeight less the first excluded
  // entry's weight; the first entry of the list when none is reached.
  const NodeWeight* Ran(eng::Random& random, std::int32_t excludedGrade) const;
  // That many draws like Ran, except that a slot stays null when no entry is reached.
  std::vector<const NodeWeight*> Rans(eng::Random& random, int count) const;

  static constexpr auto serialFields() {
    using eng::serial::field;
    return eng::serial::fields(field("CondiGrade", &NodeWeightInfo::CondiGrade),
                               field("ListWeightInfo", &NodeWeightInfo::ListWeightInfo));
  }

 private:
  const NodeWeight* walk(std::int32_t r, const std::int32_t* excludedGrade) const;
};

// The weighted grade table, a data asset. Its file is the JSON form of this record:
//   {"ListWeightInfo":[{"CondiGrade":1,"ListWeightInfo":[{"Grade":1,"Weight":10},...]},...]}
struct ConfigNodeWeight {
  static constexpr const char* kName = "ConfigNodeWeight";

  std::vector<NodeWeightInfo> ListWeightInfo;

  // Sets every entry's TotalWeight to the sum of its weights.
  void Init();
  // The first entry of that condition grade, else the first entry; null for an empty table.
  const NodeWeightInfo* GetNodeWeightInfo(std::int32_t condiGrade) const;

  // Reads the asset's text. Throws ConfigError when it is not such a record, when a weight is
  // negative or when an entry's weights add up to more than a 32-bit integer holds.
  static ConfigNodeWeight Parse(std::string_view text);

  static constexpr auto serialFields() {
    using eng::serial::field;
    return eng::serial::fields(field("ListWeightInfo", &ConfigNodeWeight::ListWeightInfo));
  }
};

}  // namespace game
