/*
 * Checks the lottery's saved state when it loads and changes it afterwards. Load fills Entity
 * through the base class, then ValidateLottoEntity returns the first broken rule as text, or an
 * empty string when the record can be used. Setters change Entity in memory; SetLottoNums,
 * SetLottoMulti and AddRecord without autoSave leave saving to the caller, and the next
 * UpdateEntity covers their changes too.
 */
#include "game/lottery/records/lotto_entity.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "game/services/persist/persist_manager.hpp"
#include "game/shell/config/game_const.hpp"

namespace game {
namespace {

constexpr std::int32_t kNormalMax = 59;
constexpr std::int32_t kColorMax = 29;

// A result must hold five distinct normal numbers and a lucky number, all in range.
std::string checkResult(const LottoRecord& r) {
  for (std::size_t i = 0; i < r.NormalBalls.size(); ++i) {
    const auto n = r.NormalBalls[i];
    if (n < 0 || n > kNormalMax) return fmt::format("normal number {} out of range", n);
    // Comparing with the earlier numbers only is enough to test each pair once.
    for (std::size_t j = 0; j < i; ++j)
      if (r.NormalBalls[j] == n) return fmt::format("normal number {} drawn twice", n);
  }
  // The lucky number has its own range and may equal a normal number.
  if (r.ColorBall < 0 || r.ColorBall > kColorMax) return fmt::format("lucky number {} out of range", r.ColorBall);
  return {};
}

// A group may still hold unchosen numbers (-1); chosen ones are in range.
std::string checkGroup(const UserLotto& g) {
  // Unlike a drawn result, a group is not tested for repeated numbers.
  for (auto n : g.NormalBalls)
    if (n < -1 || n > kNormalMax) return fmt::format("group number {} out of range", n);
  if (g.ColorBall < -1 || g.ColorBall > kColorMax) return fmt::format("group lucky number {} out of range", g.ColorBall);
  if (g.Multi < 0) return fmt::format("group multiplier {} below zero", g.Multi);
  return {};
}

}  // namespace

std::string ValidateLottoEntity(const LottoEntity& e) {
  if (e.LottoRecords.size() > static_cast<std::size_t>(GameConst::LOTTO_RECORD_COUNT))
    return fmt::format("{} stored results, more than {}", e.LottoRecords.size(), GameConst::LOTTO_RECORD_COUNT);
  for (const auto& r : e.LottoRecords) {
    // Has to come before checkResult, which takes the dereferenced record.
    if (!r) return "a stored result is null";
    if (auto why = checkResult(*r); !why.empty()) return "stored result: " + why;
  }
  if (e.CurrentRecord) {
    if (auto why = checkResult(*e.CurrentRecord); !why.empty()) return "current result: " + why;
  }
  if (e.UserLottos.size() > LottoEntityExecute::kMaxGroups)
    return fmt::format("{} groups, more than {}", e.UserLottos.size(), LottoEntityExecute::kMaxGroups);
  for (const auto& g : e.UserLottos)
    if (auto why = checkGroup(g); !why.empty()) return why;
  const auto groups = static_cast<std::int32_t>(e.UserLottos.size());
  // With three groups the index may be 0 to 2; without groups only 0 passes.
  if (e.MainIndex < 0 || (groups > 0 && e.MainIndex >= groups) || (groups == 0 && e.MainIndex != 0))
    return fmt::format("selected group {} of {}", e.MainIndex, groups);
  if (e.PickIndex < 0 || e.PickIndex > static_cast<std::int32_t>(LottoEntityExecute::kMaxGroups))
    return fmt::format("bet count {} out of range", e.PickIndex);
  if (e.TutorialID < 0 || e.TutorialID > 2) return fmt::format("guide progress {} out of range", e.TutorialID);
  // Written as a negation so that NaN is refused too: every comparison with NaN is false, and a
  // plain "below zero" test would let it through.
  if (!(e.CurrentReward >= 0)) return "a negative or unreadable prize";
  return {};
}

void LottoEntityExecute::Load(IPersist& persist) {
  BaseEntityExcute<LottoEntity>::Load(persist);
  if (auto why = ValidateLottoEntity(Entity); !why.empty()) {
    // The record read as JSON but breaks its own rules: keep the file for a look and start over.
    const std::string reason = "record LottoEntity is invalid (" + why + ")";
    // Only PersistManager can name the file behind the record; with another store the reason is
    // just logged.
    if (auto* files = dynamic_cast<PersistManager*>(&persist)) {
      const auto path = files->PathOf(identifier(), persist.GetSavePath());
      if (!path.empty()) eng::io::moveAside(path, reason);
    } else {
      eng::Log::warning("{}; it starts again from its defaults", reason);
    }
    // Comes after the move, since UpdateEntity saves the defaults under the same record. The new
    // record gets a UUID of its own.
    Entity = LottoEntity{};
    Entity.UUID = NewGuid();
    UpdateEntity();
    return;
  }
  if (Entity.Given && !Entity.CurrentRecord) {
    eng::Log::warning("LottoEntity: a replay was pending without a result; the countdown shows instead");
    Entity.Given = false;
    UpdateEntity();
  }
}

void LottoEntityExecute::SetLastDrawTicks(std::int64_t ticks) {
  Entity.LastDrawTicks = ticks;
  UpdateEntity();
}

// The limit is applied after the append, so an eleventh result pushes out the first. Erasing only
// drops the list's share: a result that CurrentRecord also holds stays alive.
void LottoEntityExecute::AddRecord(std::shared_ptr<LottoRecord> record, bool autoSave) {
  Entity.LottoRecords.push_back(std::move(record));
  while (Entity.LottoRecords.size() > static_cast<std::size_t>(GameConst::LOTTO_RECORD_COUNT))
    Entity.LottoRecords.erase(Entity.LottoRecords.begin());
  if (autoSave) UpdateEntity();
}

void LottoEntityExecute::SetLastLottoTicks(std::int64_t ticks) {
  Entity.LastLottoTicks = ticks;
  UpdateEntity();
}

bool LottoEntityExecute::SetLottoNums(const std::array<std::int32_t, 5>& normals, std::int32_t color,
                                      std::int32_t multi, int index) {
  if (index < 0 || index >= static_cast<int>(Entity.UserLottos.size())) return false;
  // Built from a fresh group, so nothing of the old one at this position survives.
  UserLotto g;
  g.NormalBalls = normals;
  g.ColorBall = color;
  g.Multi = multi;
  g.Index = 0;
  Entity.UserLottos[static_cast<std::size_t>(index)] = g;
  Entity.Given = false;
  return true;
}

bool LottoEntityExecute::SetLottoMulti(int index, std::int32_t multi) {
  if (index < 0 || index >= static_cast<int>(Entity.UserLottos.size())) return false;
  Entity.UserLottos[static_cast<std::size_t>(index)].Multi = multi;
  return true;
}

// The count must stay within kMaxGroups until UserLottoClear resets it, because Load refuses a
// higher one.
void LottoEntityExecute::SetPickIndex() {
  ++Entity.PickIndex;
  UpdateEntity();
}

void LottoEntityExecute::SetGiven(bool given) {
  Entity.Given = given;
  UpdateEntity();
}

void LottoEntityExecute::UserLottoClear() {
  Entity.UserLottos.clear();
  // MainIndex goes back together with the groups: validation accepts only 0 when there are none.
  Entity.MainIndex = 0;
  Entity.PickIndex = 0;
  UpdateEntity();
}

void LottoEntityExecute::SetFirstLotto() {
  Entity.IsFirstLotto = true;
  UpdateEntity();
}

// The reward must not be negative or NaN, or the next Load rejects the whole record.
void LottoEntityExecute::SetRewardNum(float reward) {
  Entity.CurrentReward = reward;
  UpdateEntity();
}

// Load accepts 0 to 2 only.
void LottoEntityExecute::SaveTutorialID(std::int32_t id) {
  Entity.TutorialID = id;
  UpdateEntity();
}

// The pointer leads into the UserLottos vector, so clearing or growing that vector makes it
// invalid. Null when there are no groups.
UserLotto* LottoEntityExecute::MainGroup() {
  const auto i = Entity.MainIndex;
  if (i < 0 || i >= static_cast<std::int32_t>(Entity.UserLottos.size())) return nullptr;
  return &Entity.UserLottos[static_cast<std::size_t>(i)];
}

}  // namespace game
