/*
 * Decodes the prize table from bytes and answers lookups by Id. Tables asks its loader for
 * "tblotto", builds a TbLotto from the buffer and then resolves it. Each row is read and checked
 * before the next, and the Id map is filled last with pointers into the row list. Rows may
 * therefore change in place later, but the list must not grow or shrink.
 */
#include "game/shell/config/tb_lotto.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "game/shell/config/config_error.hpp"

namespace game {

// One statement per field fixes the order of the reads; swapping two would put values into the
// wrong fields without an error.
LottoConfig LottoConfig::Read(ByteBuf& buf) {
  LottoConfig row;
  row.Id = buf.ReadInt();
  row.NormalBall = buf.ReadInt();
  row.ColorBall = buf.ReadInt();
  row.Reward = buf.ReadInt();
  return row;
}

std::string LottoConfig::ToString() const {
  return "{ Id:" + std::to_string(Id) + ",NormalBall:" + std::to_string(NormalBall) + ",ColorBall:" +
         std::to_string(ColorBall) + ",Reward:" + std::to_string(Reward) + ",}";
}

TbLotto::TbLotto(ByteBuf& buf) {
  const std::uint32_t count = buf.ReadCompactUint();
  // A row takes at least four bytes; the count of a damaged file must not size the list.
  list_.reserve(std::min<std::size_t>(count, buf.Remaining() / 4));
  std::map<std::int32_t, std::size_t> positions;
  for (std::uint32_t i = 0; i < count; ++i) {
    const LottoConfig row = LottoConfig::Read(buf);
    // A negative count or prize would settle groups for a negative amount.
    if (row.NormalBall < 0 || row.ColorBall < 0 || row.Reward < 0)
      throw ConfigError("the prize table row " + std::to_string(row.Id) + " holds a negative field: " + row.ToString());
    // The size before the push is the row's own index, 0 for the first; emplace refuses an Id
    // already present.
    if (!positions.emplace(row.Id, list_.size()).second)
      throw ConfigError("the prize table holds the Id " + std::to_string(row.Id) + " twice");
    list_.push_back(row);
  }
  // Pointers only once the list has stopped growing.
  for (const auto& [id, at] : positions) map_.emplace(id, &list_[at]);
}

const LottoConfig& TbLotto::Get(std::int32_t id) const {
  if (const LottoConfig* row = GetOrDefault(id)) return *row;
  throw std::out_of_range("the prize table has no row with the Id " + std::to_string(id));
}

const LottoConfig* TbLotto::GetOrDefault(std::int32_t id) const {
  auto it = map_.find(id);
  return it == map_.end() ? nullptr : it->second;
}

void TbLotto::Resolve(const TableMap& tables) {
  for (auto& row : list_) row.Resolve(tables);
}

void TbLotto::TranslateText(const TextTranslator& translator) {
  for (auto& row : list_) row.TranslateText(translator);
}

Tables::Tables(const Loader& loader) {
  ByteBuf buf = loader("tblotto");
  try {
    tbLotto_ = TbLotto(buf);
  } catch (const ConfigError& e) {
    // Adds the file name to the message; exceptions of other types pass through unchanged.
    throw ConfigError(std::string("tblotto: ") + e.what());
  }
  TableMap tables;
  tables.emplace("TbLotto", &tbLotto_);
  tbLotto_.Resolve(tables);
}

}  // namespace game
