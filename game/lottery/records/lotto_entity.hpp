#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/serial/ordered_map.hpp"
#include "game/shell/entity/base_entity_excute.hpp"

namespace game {

// One drawn result. Times are the lottery's local seconds (see LottoClock).
struct LottoRecord {
  std::int64_t LottoTicks = 0;                // the draw slot
  std::array<std::int32_t, 5> NormalBalls{};  // distinct, 0..59, in the order drawn
  std::int32_t ColorBall = 0;                 // the lucky number, 0..29

  static constexpr auto serialFields() {
    using eng::serial::field;
    return eng::serial::fields(field("LottoTicks", &LottoRecord::LottoTicks),
                               field("NormalBalls", &LottoRecord::NormalBalls),
                               field("ColorBall", &LottoRecord::ColorBall));
  }
};

// One of the player's number groups; -1 marks a number not chosen yet.
struct UserLotto {
  std::int32_t Index = 0;  // the selected group when the picking screen opened; nothing reads it
  std::array<std::int32_t, 5> NormalBalls{-1, -1, -1, -1, -1};
  std::int32_t ColorBall = -1;
  std::int32_t Multi = 1;

  static constexpr auto serialFields() {
    using eng::serial::field;
    return eng::serial::fields(field("Index", &UserLotto::Index), field("NormalBalls", &UserLotto::NormalBalls),
                               field("ColorBall", &UserLotto::ColorBall), field("Multi", &UserLotto::Multi));
  }
};

// The lottery's saved record: stored results, the player's groups and the last settlement.
// `CurrentRecord` is the very object of a stored result while that result is still in
// `LottoRecords`, so the file writes it as a reference into the list.
struct LottoEntity : BaseEntity {
  static constexpr const char* kName = "LottoEntity";

  std::int64_t LastLottoTicks = 0;  // groups last replaced or re-weighted by the service
  std::int64_t LastDrawTicks = 0;   // slot of the latest result drawn
  std::vector<std::shared_ptr<LottoRecord>> LottoRecords;  // oldest first, at most 10
  std::vector<UserLotto> UserLottos;
  std::shared_ptr<LottoRecord> CurrentRecord;
  std::int32_t MainIndex = 0;
  bool Given = false;  // a settled result waits to be replayed
  float CurrentReward = 0;
  std::int32_t PickIndex = 0;  // groups bet since the groups were last cleared
  bool IsFirstLotto = false;   // the free first bet has been used
  std::int32_t TutorialID = 0;
  eng::serial::OrderedMap<std::string, std::int32_t> UserHistory;  // the marquee's fake winners

  static constexpr auto serialFields() {
    using eng::serial::field;
    return eng::serial::fields(
        field("LastLottoTicks", &LottoEntity::LastLottoTicks), field("LastDrawTicks", &LottoEntity::LastDrawTicks),
        field("LottoRecords", &LottoEntity::LottoRecords), field("UserLottos", &LottoEntity::UserLottos),
        field("CurrentRecord", &LottoEntity::CurrentRecord), field("MainIndex", &LottoEntity::MainIndex),
        field("Given", &LottoEntity::Given), field("CurrentReward", &LottoEntity::CurrentReward),
        field("PickIndex", &LottoEntity::PickIndex), field("IsFirstLotto", &LottoEntity::IsFirstLotto),
        field("TutorialID", &LottoEntity::TutorialID), field("UserHistory", &LottoEntity::UserHistory),
        BaseEntity::serialFields());
  }
};

// What is wrong with a loaded record, or empty when it can be used as it is.
std::string ValidateLottoEntity(const LottoEntity& entity);

// The lottery record's executor. The operations marked "saved" write the whole record.
class LottoEntityExecute final : public BaseEntityExcute<LottoEntity> {
 public:
  static constexpr std::size_t kMaxGroups = 6;

  // Loads, then checks the record; one that breaks its own rules is moved aside (logged) and
  // the record starts again from its defaults. A `Given` without a `CurrentRecord` has nothing
  // to replay and is cleared.
  void Load(IPersist& persist) override;

  std::int64_t LastLottoTicks() const { return Entity.LastLottoTicks; }
  std::int64_t LastDrawTicks() const { return Entity.LastDrawTicks; }
  const std::vector<std::shared_ptr<LottoRecord>>& LottoRecords() const { return Entity.LottoRecords; }
  std::vector<UserLotto>& UserLottos() { return Entity.UserLottos; }
  const std::shared_ptr<LottoRecord>& CurrentRecord() const { return Entity.CurrentRecord; }
  std::int32_t MainIndex() const { return Entity.MainIndex; }
  bool Given() const { return Entity.Given; }
  float CurrentReward() const { return Entity.CurrentReward; }
  std::int32_t PickIndex() const { return Entity.PickIndex; }
  bool IsFirstLotto() const { return Entity.IsFirstLotto; }
  std::int32_t TutorialID() const { return Entity.TutorialID; }
  auto& UserHistory() { return Entity.UserHistory; }

  void SetLastDrawTicks(std::int64_t ticks);  // saved
  // Appends; beyond ten results the oldest goes.
  void AddRecord(std::shared_ptr<LottoRecord> record, bool autoSave);
  void SetLastLottoTicks(std::int64_t ticks);  // saved
  // Replaces the group at `index` (a position that holds one) and clears `Given`. False, with
  // nothing changed, for a position that holds no group.
  bool SetLottoNums(const std::array<std::int32_t, 5>& normals, std::int32_t color, std::int32_t multi, int index);
  // False for a position that holds no group.
  bool SetLottoMulti(int index, std::int32_t multi);
  void SetMainIndex(int index) { Entity.MainIndex = index; }
  void SetPickIndex();  // + 1, saved
  void SetCurrentRecord(std::shared_ptr<LottoRecord> record) { Entity.CurrentRecord = std::move(record); }
  void SetGiven(bool given);  // saved
  // Empties the groups, MainIndex and PickIndex 0; saved.
  void UserLottoClear();
  void SetFirstLotto();               // saved
  void SetRewardNum(float reward);    // saved
  void SaveTutorialID(std::int32_t id);  // saved
  // The group at `MainIndex`, or none.
  UserLotto* MainGroup();
};

}  // namespace game
