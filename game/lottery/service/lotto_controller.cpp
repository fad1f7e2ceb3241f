#include "game/lottery/service/lotto_controller.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "framework/core/core.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/lottery/service/lotto_clock.hpp"
#include "game/lottery/service/lotto_draw.hpp"
#include "game/services/time/date_time.hpp"
#include "game/shell/config/config_read.hpp"
#include "game/shell/config/game_const.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/time/time_util.hpp"
#include "game/lottery/records/lotto_entity.hpp"

namespace game {
namespace {

constexpr int kBackFillSlots = 10;

}  // namespace

LottoController::~LottoController() {
  timer_.dispose();
  if (cancel_) cancel_->cancel();
}

LottoEntityExecute& LottoController::exec() const {
  if (exec_) return *exec_;
  return fw::Core::main()->container().resolve<IEntityManager>().Get<game::LottoEntityExecute>();
}

const std::vector<std::shared_ptr<LottoRecord>>& LottoController::LottoRecords() const { return exec().LottoRecords(); }
std::vector<UserLotto>& LottoController::UserLottos() { return exec().UserLottos(); }
std::shared_ptr<LottoRecord> LottoController::CurrentRecord() const { return exec().CurrentRecord(); }

std::int64_t LottoController::GetRecordTicks() { return LottoClock::CurrentSlot(); }

void LottoController::Init() {
  if (inited_) return;
  inited_ = true;
  timer_ = eng::interval(1.0, eng::TimeBase::Real, [this] { OnTimeTick(); });
  TimeUtil::LodingServerTime();
  auto& c = fw::Core::main()->container();
  entities_ = &c.resolve<IEntityManager>();
  config_ = &c.resolve<IConfigRead>();
  fx_ = c.tryResolve<IFX>();
  cancel_ = std::make_unique<eng::CancellationSource>();
  table_ = &config_->LottoTable();
  exec_ = &entities_->Get<game::LottoEntityExecute>();
  std::iota(normalPool_.begin(), normalPool_.end(), 0);
  std::iota(colorPool_.begin(), colorPool_.end(), 0);
  // A new sequence on every launch (the engine's source) and on every installation (the record's
  // GUID), so two devices never share their draws.
  std::uint64_t seed = 0x9e3779b97f4a7c15ull;
  if (auto* e = eng::Engine::current()) seed ^= e->random().next();
  seed ^= std::hash<std::string>{}(exec_->Entity.UUID) * 0x100000001b3ull;
  rng_.seed(seed);
  // Draws are taken on the server clock only; without it the tick keeps asking and fills in
  // the missed slots as soon as the answer is there.
  if (LottoClock::ServerTimeKnown()) InitLottoRecord();
}

void LottoController::InitLottoRecord() {
  backFilled_ = true;
  const std::int64_t slot = GetRecordTicks();
  DrawMissedSlots(slot);
  // Catch-up for a record whose newest result is older than its last draw time: results only,
  // no settlement. Only the last ten slots matter (no more are kept), which also bounds the work
  // for a record with a very old result.
  auto& records = exec().LottoRecords();
  if (records.empty()) return;
  const std::int64_t newest = records.back()->LottoTicks;
  for (int k = kBackFillSlots - 1; k >= 0; --k) {
    const std::int64_t t = slot - static_cast<std::int64_t>(k) * LottoClock::kInterval;
    if (t > newest) InsertRecord(t);
  }
}

void LottoController::DrawMissedSlots(std::int64_t currentSlot) {
  for (int k = kBackFillSlots - 1; k >= 0; --k) {
    const std::int64_t t = currentSlot - static_cast<std::int64_t>(k) * LottoClock::kInterval;
    if (exec().LastDrawTicks() < t) DrawLotto(t);
  }
}

void LottoController::OnTimeTick() {
  if (!exec_) return;
  if (!LottoClock::ServerTimeKnown()) return;
  if (!backFilled_) {
    InitLottoRecord();
    return;
  }
  SettlePending();
  const std::int64_t now = LottoClock::Now();
  if (exec().LastDrawTicks() + LottoClock::kInterval < now) DrawMissedSlots(LottoClock::SlotAt(now));
}

std::shared_ptr<LottoRecord> LottoController::InsertRecord(std::int64_t slot) {
  const LottoNumbers n = LottoDraw::Born(rng_);
  auto record = std::make_shared<LottoRecord>();
  record->LottoTicks = slot;
  record->NormalBalls = n.normals;
  record->ColorBall = n.color;
  exec().SetLastDrawTicks(slot);
  exec().AddRecord(record, true);
  return record;
}

void LottoController::DrawLotto(std::int64_t slot) {
  eng::Log::info("DrawLotto : {} tick {}", DateTime::localNow(deviceClock()).toString(), slot);
  auto record = InsertRecord(slot);
  exec().UserHistory().clear();
  if (exec().LastLottoTicks() >= slot) return;
  // A draw during a replay waits for the replay's end (SettlePending), so it is never lost.
  if (GameConst::Rolling) {
    pending_ = record;
    return;
  }
  pending_.reset();
  Settle(record);
}

void LottoController::SettlePending() {
  if (!exec_ || GameConst::Rolling || !pending_) return;
  auto pending = std::move(pending_);
  pending_.reset();
  // Only while it is still the latest result and no group was bet after its slot.
  const auto& records = exec().LottoRecords();
  if (records.empty() || records.back() != pending || exec().LastLottoTicks() >= pending->LottoTicks) return;
  Settle(pending);
}

void LottoController::Settle(const std::shared_ptr<LottoRecord>& record) {
  auto& e = exec();
  e.SetGiven(e.TutorialID() > 0);
  e.SetCurrentRecord(record);
  float total = 0;
  for (const auto& group : e.UserLottos()) {
    int normal = 0;
    for (std::size_t i = 0; i < record->NormalBalls.size(); ++i) normal += record->NormalBalls[i] == group.NormalBalls[i];
    const int color = record->ColorBall == group.ColorBall ? 1 : 0;
    eng::Log::info("---> normalCount :{}, colorCount : {} multi : {}", normal, color, group.Multi);
    total += CalcReward(normal, color, group.Multi);
    eng::Log::info("reward \xEF\xBC\x9A{}", total);
  }
  e.SetRewardNum(total);
}

float LottoController::CalcReward(int normal, int color, int multi) {
  const TbLotto* table = table_ ? table_ : &fw::Core::main()->container().resolve<IConfigRead>().LottoTable();
  std::int64_t reward = 0;
  for (const auto& row : table->DataList())
    if (row.NormalBall == normal && row.ColorBall == color) reward = row.Reward;
  // Wide enough for any multiplier a player can collect.
  return static_cast<float>(static_cast<std::int64_t>(multi) * reward);
}

void LottoController::SetLottoNums(const std::array<std::int32_t, 5>& normals, std::int32_t color, int index,
                                   std::int32_t multi) {
  exec().SetLottoNums(normals, color, multi, index);
  exec().SetLastLottoTicks(LottoClock::Now());
}

void LottoController::SetMulti(int index, std::int32_t multi) {
  const std::int64_t now = LottoClock::Now();
  exec().SetLottoMulti(index, multi);
  exec().SetLastLottoTicks(now);
}

void LottoController::SetMainIndex(int index) { exec().SetMainIndex(index); }

void LottoController::ClearUserLottos() {
  auto& groups = exec().UserLottos();
  groups.clear();
  for (std::size_t i = 0; i < LottoEntityExecute::kMaxGroups; ++i) {
    UserLotto g;
    g.Multi = 0;
    groups.push_back(g);
  }
}

void LottoController::FillSampleLottos() {
  auto& groups = exec().UserLottos();
  if (!groups.empty()) return;
  for (int i = 0; i < static_cast<int>(LottoEntityExecute::kMaxGroups); ++i) {
    UserLotto g;
    g.Index = i + 1;
    g.ColorBall = i;
    for (int j = 0; j < 5; ++j) g.NormalBalls[static_cast<std::size_t>(j)] = 6 * i + j;
    g.Multi = 1;
    groups.push_back(g);
  }
}

}  // namespace game
