#pragma once
#include <cstdint>

#include "game/shell/entity/base_entity_excute.hpp"

namespace game {

enum class ESignStaus { ESignSuc = 0, ESignFail = 1, ESignCannt = 2, ESignToday = 3 };

// Daily sign-in and online time.
struct DailyEntity : BaseEntity {
  static constexpr const char* kName = "DailyEntity";

  std::int32_t StartSignTimeStampDays = 0;
  std::int64_t LastSignTimeStamp = 0;     // Unix second of the last sign-in
  std::int32_t SignCount = 0;             // days signed in the current seven-day cycle
  std::int32_t TodayGainOnlineTimes = 0;  // online-time rewards claimed today
  std::int64_t OfflineTimeStamp = 0;      // Unix second of the last trip to the background, or day change
  std::int64_t TodayOnlineSec = 0;        // since the last claim or day change
  std::int32_t OnlineCanGainTimes = 0;    // earned and not yet claimed
  std::int64_t LastAutoShownTimestamp = 0;
  // The local day number (TimeUtil::TimeStampToDays) of the last day change. The offline
  // timestamp moves whenever the game leaves the foreground, so it cannot tell on its own whether
  // today's reset has happened; 0 in records written before this field existed.
  std::int64_t LastResetDay = 0;

  static constexpr auto serialFields() {
    using eng::serial::field;
    using E = DailyEntity;
    return eng::serial::fields(field("StartSignTimeStampDays", &E::StartSignTimeStampDays),
                               field("LastSignTimeStamp", &E::LastSignTimeStamp), field("SignCount", &E::SignCount),
                               field("TodayGainOnlineTimes", &E::TodayGainOnlineTimes),
                               field("OfflineTimeStamp", &E::OfflineTimeStamp),
                               field("TodayOnlineSec", &E::TodayOnlineSec),
                               field("OnlineCanGainTimes", &E::OnlineCanGainTimes),
                               field("LastAutoShownTimestamp", &E::LastAutoShownTimestamp),
                               field("LastResetDay", &E::LastResetDay), BaseEntity::serialFields());
  }
};

// The daily record's executor; "day" is the local day number of TimeUtil::TimeStampToDays.
class DailyEntityExcute final : public BaseEntityExcute<DailyEntity> {
 public:
  static constexpr std::int32_t kSignDays = 7;

  std::int32_t TodayGainOnlineTimes() const { return Entity.TodayGainOnlineTimes; }
  std::int32_t OnlineCanGainTimes() const { return Entity.OnlineCanGainTimes; }
  std::int64_t TodayOnlineSec() const { return Entity.TodayOnlineSec; }
  std::int64_t OfflineTimeStamp() const { return Entity.OfflineTimeStamp; }
  std::int64_t LastAutoShownTimestamp() const { return Entity.LastAutoShownTimestamp; }
  std::int64_t LastResetDay() const { return Entity.LastResetDay; }

  // The last sign-in was on an earlier day than `now`.
  bool CanPopSign(std::int64_t now) const;
  ESignStaus GetSignStatus(std::int64_t now, std::int32_t dayNo) const;
  void SureSignIn(std::int64_t timestamp);
  bool CheckBtnDailyShow() const { return true; }
  // Saves only when a reward was waiting.
  void OnlineRewardGainOnce();
  // Adds the whole seconds.
  void AddTodayOnlineSec(float seconds);
  void ClearOnlineSec();
  void SetOfflineTimeStamp(std::int64_t timestamp);
  // A new day: a finished seven-day cycle starts again and the online-time counters restart.
  void PassOneDay();
  // Memory only; the day change saves with its next operation.
  void SetLastResetDay(std::int64_t day) { Entity.LastResetDay = day; }
  void AddOnlineCanGainTimes();
  void SetLastAutoShownTimestamp(std::int64_t timestamp);
};

}  // namespace game
