/*
 * Changes the saved record of the reward economy: e-mails, waiting periods, tickets, trophy gifts
 * and one-time flags. Most setters change one field and then call UpdateEntity to save. Flag
 * setters without an argument only ever set true, so repeating them leaves the flag as it is.
 * Counters go through clampedAdd or stop at zero, and the trophy fields are reset together by
 * FlushTrophy.
 */
#include "game/economy/records/rdm_gaming_entity.hpp"

#include <limits>

namespace game {
namespace {
// The counters come from a file that may hold anything; they stop at their type's bounds.
std::int32_t clampedAdd(std::int32_t value, std::int64_t delta) {
  // The sum is made in 64 bits, where two 32-bit values cannot overflow, and is then cut to range:
  // 2147483647 plus 1 stays 2147483647.
  const std::int64_t v = static_cast<std::int64_t>(value) + delta;
  if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}
}  // namespace

// Zero means not started, so the first non-zero timestamp stays and later calls neither move it
// nor save. This lets callers repeat the call freely.
void RdmGlobalEntityExcute::trySet(std::int64_t& field, std::int64_t timestamp) {
  if (field != 0) return;
  field = timestamp;
  UpdateEntity();
}

void RdmGlobalEntityExcute::TryWalletPreFinishTimeStamp(std::int64_t t) { trySet(Entity.WalletPreFinishTimeStamp, t); }
void RdmGlobalEntityExcute::TryWalletAmPreFinishTimeStamp(std::int64_t t) { trySet(Entity.WalletAmPreFinishTimeStamp, t); }
void RdmGlobalEntityExcute::TryWalletPpPreFinishTimeStamp(std::int64_t t) { trySet(Entity.WalletPpPreFinishTimeStamp, t); }

void RdmGlobalEntityExcute::UpdatePPEmail(std::string email) {
  Entity.PPEmail = std::move(email);
  UpdateEntity();
}

void RdmGlobalEntityExcute::UpdateAMEmail(std::string email) {
  Entity.AMEmail = std::move(email);
  UpdateEntity();
}

void RdmGlobalEntityExcute::SetUsedCashoutAMAll() {
  Entity.IsUsedCashoutAMAll = true;
  UpdateEntity();
}

void RdmGlobalEntityExcute::SetUsedCashoutPPAll() {
  Entity.IsUsedCashoutPPAll = true;
  UpdateEntity();
}

void RdmGlobalEntityExcute::SetFirstPP() {
  Entity.IsFirstPP = true;
  // The count rises on every call, even when the flag was already true, so it counts calls since
  // SetFreeCount last cleared it.
  Entity.FreeCount = clampedAdd(Entity.FreeCount, 1);
  UpdateEntity();
}

void RdmGlobalEntityExcute::SetFirsAM() {
  Entity.IsFirstAmz = true;
  Entity.FreeCount = clampedAdd(Entity.FreeCount, 1);
  UpdateEntity();
}

void RdmGlobalEntityExcute::SetInitiactiveShowPPCashout() {
  Entity.InitiactiveShowPPCashout = true;
  UpdateEntity();
}

void RdmGlobalEntityExcute::SetDiamondShopTutorial() {
  Entity.DiamondShopTutorial = true;
  UpdateEntity();
}

void RdmGlobalEntityExcute::SetPPShopTutorial() {
  Entity.PPShopTutorial = true;
  UpdateEntity();
}

void RdmGlobalEntityExcute::SetOpenedShopPPOnce() {
  Entity.OpenedShopPPOnce = true;
  UpdateEntity();
}

void RdmGlobalEntityExcute::SetAMTip(bool status) {
  Entity.AMCompleteTip = status;
  UpdateEntity();
}

void RdmGlobalEntityExcute::SetPPTip(bool status) {
  Entity.PPCompleteTip = status;
  UpdateEntity();
}

void RdmGlobalEntityExcute::SetFreeCount() {
  Entity.FreeCount = 0;
  UpdateEntity();
}

void RdmGlobalEntityExcute::ModifyTrophyPPClickCount(std::int32_t count) {
  // The argument is a change, not a new total. A negative count lowers the value, and the limits
  // are those of the 32-bit type, not zero.
  Entity.TrophyPPClickCount = clampedAdd(Entity.TrophyPPClickCount, count);
  UpdateEntity();
}

// eventName is written only when the gift is found; on false the caller's string keeps its old
// content.
bool RdmGlobalEntityExcute::TryGetGainPP(std::int32_t index, std::string& eventName) const {
  auto it = Entity.TrophyPPMoney.find(index);
  if (it == Entity.TrophyPPMoney.end()) return false;
  eventName = it->second;
  return true;
}

void RdmGlobalEntityExcute::GainPP(std::int32_t index, std::string eventName) {
  // A second name for the same index replaces the first.
  Entity.TrophyPPMoney[index] = std::move(eventName);
  UpdateEntity();
}

void RdmGlobalEntityExcute::SetNetTrophyMoneyTicks(std::int64_t ticks, bool store) {
  // The new value is in memory at once whatever store says; with store false it is not saved by
  // this call, so a restart before a later save can bring back the older value.
  Entity.NextMoneyRemainTicks = ticks;
  if (store) UpdateEntity();
}

// Clicks, given gifts and the countdown belong to one cycle, so they change together before the
// single save; a gift index can then be given a name again.
void RdmGlobalEntityExcute::FlushTrophy() {
  Entity.TrophyPPClickCount = 0;
  Entity.TrophyPPMoney.clear();
  Entity.NextMoneyRemainTicks = kTrophyMoneySeconds;
  UpdateEntity();
}

void RdmGlobalEntityExcute::AddTick() {
  Entity.RedeemTickCount = clampedAdd(Entity.RedeemTickCount, 1);
  UpdateEntity();
}

void RdmGlobalEntityExcute::SubTick() {
  // The first test takes one ticket when there is one, and the second repairs a negative count
  // loaded from the file: 1 becomes 0, 0 stays 0, and -3 becomes 0.
  if (Entity.RedeemTickCount > 0) --Entity.RedeemTickCount;
  if (Entity.RedeemTickCount < 0) Entity.RedeemTickCount = 0;
  UpdateEntity();
}

}  // namespace game
