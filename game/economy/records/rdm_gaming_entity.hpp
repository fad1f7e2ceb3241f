#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/shell/entity/base_entity_excute.hpp"

namespace game {

// Account e-mails, waiting periods, redeem tickets, trophy gifts and one-time flags of the reward
// economy.
struct RdmGamingEntity : BaseEntity {
  static constexpr const char* kName = "RdmGamingEntity";

  std::optional<std::string> AMEmail;
  std::optional<std::string> PPEmail;
  std::int64_t WalletPreFinishTimeStamp = 0;
  bool IsFirstPP = false;                      // a free PayPal offer has been collected
  std::int64_t WalletAmPreFinishTimeStamp = 0;  // Unix second; 0 = not started
  std::int64_t WalletPpPreFinishTimeStamp = 0;  // Unix second; 0 = not started
  bool IsFirstAmz = false;                     // a free Amazon offer has been collected
  std::int32_t RedeemTickCount = 0;
  std::int32_t TrophyPPClickCount = 0;
  std::int64_t NextMoneyRemainTicks = 0;  // seconds until the timed money gift
  bool IsUsedCashoutAMAll = false;
  bool IsUsedCashoutPPAll = false;
  std::map<std::int32_t, std::string> TrophyPPMoney;  // trophy gift index -> cash-event name
  bool DiamondShopTutorial = false;
  bool PPShopTutorial = false;
  bool OpenedShopPPOnce = false;
  bool AMCompleteTip = false;
  bool PPCompleteTip = false;            // the PayPal completion notice has been shown
  bool InitiactiveShowPPCashout = false;  // the coordinator opened the PayPal cash-out once
  std::int32_t FreeCount = 0;

  static constexpr auto serialFields() {
    using eng::serial::field;
    using E = RdmGamingEntity;
    return eng::serial::fields(
        field("AMEmail", &E::AMEmail), field("PPEmail", &E::PPEmail),
        field("WalletPreFinishTimeStamp", &E::WalletPreFinishTimeStamp), field("IsFirstPP", &E::IsFirstPP),
        field("WalletAmPreFinishTimeStamp", &E::WalletAmPreFinishTimeStamp),
        field("WalletPpPreFinishTimeStamp", &E::WalletPpPreFinishTimeStamp), field("IsFirstAmz", &E::IsFirstAmz),
        field("RedeemTickCount", &E::RedeemTickCount), field("TrophyPPClickCount", &E::TrophyPPClickCount),
        field("NextMoneyRemainTicks", &E::NextMoneyRemainTicks), field("IsUsedCashoutAMAll", &E::IsUsedCashoutAMAll),
        field("IsUsedCashoutPPAll", &E::IsUsedCashoutPPAll), field("TrophyPPMoney", &E::TrophyPPMoney),
        field("DiamondShopTutorial", &E::DiamondShopTutorial), field("PPShopTutorial", &E::PPShopTutorial),
        field("OpenedShopPPOnce", &E::OpenedShopPPOnce), field("AMCompleteTip", &E::AMCompleteTip),
        field("PPCompleteTip", &E::PPCompleteTip), field("InitiactiveShowPPCashout", &E::InitiactiveShowPPCashout),
        field("FreeCount", &E::FreeCount), BaseEntity::serialFields());
  }
};

// The reward-currency global record's executor. Setters save unless their comment says otherwise.
// The e-mails are the player's own: they are stored but never written to the log.
class RdmGlobalEntityExcute final : public BaseEntityExcute<RdmGamingEntity> {
 public:
  static constexpr std::int64_t kTrophyMoneySeconds = 480;

  bool OpenedShopPPOnce() const { return Entity.OpenedShopPPOnce; }
  std::int32_t TrophyPPClickCount() const { return Entity.TrophyPPClickCount; }
  const std::optional<std::string>& PPEmail() const { return Entity.PPEmail; }
  const std::optional<std::string>& AMEmail() const { return Entity.AMEmail; }
  bool IsFirstPP() const { return Entity.IsFirstPP; }
  bool IsFirstAM() const { return Entity.IsFirstAmz; }
  bool InitiactiveShowPPCashout() const { return Entity.InitiactiveShowPPCashout; }
  std::int64_t NextMoneyRemainTicks() const { return Entity.NextMoneyRemainTicks; }
  std::int64_t WalletPreFinishTimeStamp() const { return Entity.WalletPreFinishTimeStamp; }
  std::int32_t RedeemTickCount() const { return Entity.RedeemTickCount; }
  bool DiamondShopTutorial() const { return Entity.DiamondShopTutorial; }
  bool PPShopTutorial() const { return Entity.PPShopTutorial; }
  bool IsUsedCashoutAllAM() const { return Entity.IsUsedCashoutAMAll; }
  bool IsUsedCashoutAllPP() const { return Entity.IsUsedCashoutPPAll; }
  std::int64_t WalletAmPreFinishTimeStamp() const { return Entity.WalletAmPreFinishTimeStamp; }
  std::int64_t WalletPpPreFinishTimeStamp() const { return Entity.WalletPpPreFinishTimeStamp; }
  bool AMCompleteTip() const { return Entity.AMCompleteTip; }
  bool PPCompleteTip() const { return Entity.PPCompleteTip; }
  std::int32_t FreeCount() const { return Entity.FreeCount; }
  bool IsFilledPPEmail() const { return Entity.PPEmail && !Entity.PPEmail->empty(); }

  // Each sets its waiting-period end only while it is 0 (and saves only then).
  void TryWalletPreFinishTimeStamp(std::int64_t timestamp);
  void TryWalletAmPreFinishTimeStamp(std::int64_t timestamp);
  void TryWalletPpPreFinishTimeStamp(std::int64_t timestamp);
  void UpdatePPEmail(std::string email);
  void UpdateAMEmail(std::string email);
  void SetUsedCashoutAMAll();
  void SetUsedCashoutPPAll();
  // Each also counts one more free offer in FreeCount.
  void SetFirstPP();
  void SetFirsAM();
  void SetInitiactiveShowPPCashout();
  void SetDiamondShopTutorial();
  void SetPPShopTutorial();
  void SetOpenedShopPPOnce();
  void SetAMTip(bool status);
  void SetPPTip(bool status);
  // FreeCount = 0.
  void SetFreeCount();
  void ModifyTrophyPPClickCount(std::int32_t count);
  // The cash-event name the trophy gift of that index was given, when it was.
  bool TryGetGainPP(std::int32_t index, std::string& eventName) const;
  void GainPP(std::int32_t index, std::string eventName);
  // Saves only when `store` is true.
  void SetNetTrophyMoneyTicks(std::int64_t ticks, bool store);
  // A new trophy cycle: no gift opened, none given, the money gift 480 s away; one save.
  void FlushTrophy();
  void AddTick();
  // Never below 0; saves also when there was no ticket.
  void SubTick();

 private:
  void trySet(std::int64_t& field, std::int64_t timestamp);
};

}  // namespace game
