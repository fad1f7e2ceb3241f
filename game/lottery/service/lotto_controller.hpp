#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/async/subscription.hpp"
#include "engine/core/cancellation.hpp"
#include "game/lottery/records/lotto_entity.hpp"

namespace game {

class IConfigRead;
class IEntityManager;
class IFX;
class TbLotto;

// The lottery service: three draws a day on the server clock, stored as results of the lottery
// record and settled by position against the player's groups through the prize table. The prize
// is shown, never credited.
class ILotto {
 public:
  virtual ~ILotto() = default;
  virtual const std::vector<std::shared_ptr<LottoRecord>>& LottoRecords() const = 0;
  virtual std::vector<UserLotto>& UserLottos() = 0;
  virtual std::shared_ptr<LottoRecord> CurrentRecord() const = 0;
  // Once, from the game scene's start-up: the per-second check, the back-fill of missed slots.
  virtual void Init() = 0;
  virtual void SetLottoNums(const std::array<std::int32_t, 5>& normals, std::int32_t color, int index,
                            std::int32_t multi) = 0;
  virtual void SetMulti(int index, std::int32_t multi) = 0;
  virtual void SetMainIndex(int index) = 0;
  // Six empty groups (numbers -1, multiplier 0), not saved.
  virtual void ClearUserLottos() = 0;
  // The prize of one group: multi times the reward of the last prize row with these counts.
  virtual float CalcReward(int normal, int color, int multi) = 0;
  // Settles a stored result that came while the drum was replaying, once the replay is over.
  virtual void SettlePending() = 0;
};

class LottoController final : public ILotto {
 public:
  ~LottoController() override;

  const std::vector<std::shared_ptr<LottoRecord>>& LottoRecords() const override;
  std::vector<UserLotto>& UserLottos() override;
  std::shared_ptr<LottoRecord> CurrentRecord() const override;
  void Init() override;
  void SetLottoNums(const std::array<std::int32_t, 5>& normals, std::int32_t color, int index,
                    std::int32_t multi) override;
  void SetMulti(int index, std::int32_t multi) override;
  void SetMainIndex(int index) override;
  void ClearUserLottos() override;
  float CalcReward(int normal, int color, int multi) override;
  void SettlePending() override;

  // The per-second check (the timer calls it; tests may too).
  void OnTimeTick();
  // Six sample groups when there are none (for trying the screens), unsaved.
  void FillSampleLottos();
  // The slot of the current draw on the server clock.
  static std::int64_t GetRecordTicks();
  // The random source of the draws, seeded per installation and launch.
  std::mt19937_64& Random() { return rng_; }
  bool BackFilled() const { return backFilled_; }
  // The draw's last step: the groups against the result, by position, into CurrentRecord,
  // CurrentReward and Given.
  void Settle(const std::shared_ptr<LottoRecord>& record);

 private:
  LottoEntityExecute& exec() const;
  // Start-up: the ten slots up to the current one, then the catch-up of stored results.
  void InitLottoRecord();
  // Every slot of the last ten that is later than the latest draw gets its draw, oldest first.
  void DrawMissedSlots(std::int64_t currentSlot);
  std::shared_ptr<LottoRecord> InsertRecord(std::int64_t slot);
  void DrawLotto(std::int64_t slot);

  IEntityManager* entities_ = nullptr;
  IConfigRead* config_ = nullptr;
  IFX* fx_ = nullptr;  // taken as the others are; the lottery credits nothing
  LottoEntityExecute* exec_ = nullptr;
  const TbLotto* table_ = nullptr;
  std::array<std::int32_t, 60> normalPool_{};
  std::array<std::int32_t, 30> colorPool_{};
  std::mt19937_64 rng_;
  std::unique_ptr<eng::CancellationSource> cancel_;
  std::shared_ptr<LottoRecord> pending_;  // drawn during a replay, settled when it ends
  eng::Subscription timer_;
  bool inited_ = false;
  bool backFilled_ = false;
};

}  // namespace game
