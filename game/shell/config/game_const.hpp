#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {
namespace RdmNS {
struct RdmItem;
}

// Game-wide constants. Durations are seconds unless the name says otherwise.
struct GameConst {
  // --- durations and counts
  static constexpr int GameFinishWarningCountDown = 5;  // finish countdown of the board
  static constexpr int LevelUpBallCount = 30;           // destroyed balls per level
  static constexpr int MaxGrade = 11;                   // the "2048" ball
  static constexpr int InitPPBallCount = 1;
  static constexpr int FreePPTimes = 2;
  static constexpr int GIFT_FREE_CLICK_COUNT = 4;  // trophy gift openings per cycle without an advertisement
  static constexpr int LOTTO_RECORD_COUNT = 10;    // stored lottery results
  static constexpr int DRAW_INTERVAL = 28800;      // between lottery draws
  static constexpr int MaxSignDays = 7;
  static constexpr int DailyBtnDelayDur = 60;  // the daily button's delay after start-up
  static constexpr std::array<int, 4> OnlineDuration{180, 420, 720, 1200};  // online-time reward thresholds
  static constexpr float FlyGiftInterval = 30.0f;
  static constexpr int NoAdReloadMS = 3000;  // milliseconds
  static constexpr int RedemDuration = 259200;
  static constexpr int RedemCompleteDuration = 1296000;
  static constexpr int RedemWatchAdSubSec = 1800;
  static constexpr int RdmWalletPreDurPP = 86400;   // PayPal waiting period
  static constexpr int RdmWalletAmPreDur = 172800;  // Amazon waiting period
  static constexpr int RedeemCondiDuration = 86400;         // a redeem order's advertisement-condition period
  static constexpr int RedeemActiveOrderDuration = 259200;  // a redeem order's active period
  static constexpr int RedeemActiveOrderEveryAdDur = 1800;
  static constexpr int RedeemFassterAdNumber = 80;          // speed-up advertisements of a redeem order
  static constexpr int RedeemDisappearDuration = 1296000;   // a redeem order's delivery wait
  static constexpr int ReCanRedeemDur = 1296000;
  static constexpr float CollectDragTimesForClickPP = 10.0f;
  static constexpr int CollectUpgradeForLevelPP = 3;
  static constexpr float PPLimitPanel_Day = 1.0f;
  static constexpr float AmaLimitPanel_Day = 1.0f;
  static constexpr float PPFadeDuration = 1.0f;
  static constexpr int NodeP_PP = -1;
  static constexpr int NodeP_DA = -2;

  // --- board and drawing
  static constexpr float YDev = 0.0f;
  static constexpr float BallScaleMin = 0.7f;
  static constexpr float BallScaleFactor = 0.1f;
  static constexpr float BallStopFactor = 0.02f;
  static constexpr float TopOffset = 50.0f;
  static constexpr float BottomOffset = 50.0f;
  static constexpr int LayerMask_GameBall = 10;         // layer number
  static constexpr int LayerMask_GameBallTrigger = 11;  // layer number
  static constexpr const char* SortingLayer_BallNormal = "Middle";
  static constexpr const char* SortingLayer_BallReturning = "Default";
  static constexpr const char* Tag_Ball = "Ball";
  static constexpr const char* Tag_BoardEdgeTop = "BoardEdgeTop";
  static constexpr const char* ColorScoreBest = "#FFFF00";
  static constexpr const char* ColorScoreCur = "#FFFF00";
  static constexpr const char* PATH_GameBoard = "Assets/Asset/Prefabs/Game/GameBoard.prefab";
  static constexpr const char* PATH_DynamicTexFloder = "Assets/Asset/Textures/Atlas/";

  // --- currencies and catalogue names
  static constexpr const char* CURRENCY_PP = "PayPal";
  static constexpr const char* CURRENCY_AM = "Amazon";
  static constexpr const char* CURRENCY_DA = "Diamond";
  static constexpr const char* RdmItemNameAll = "AllAmount";
  static constexpr const char* Condi_Ad = "show_ad_number";  // the catalogue condition that counts advertisements

  // --- advertisement placements
  static constexpr const char* AD_PropAbsorb = "AD_PropAbsorb";
  static constexpr const char* AD_PropHammer = "AD_PropHammer";
  static constexpr const char* AD_GiftBall = "AD_GiftBall";
  static constexpr const char* Ad_Daily = "Ad_Daily";
  static constexpr const char* Ad_Ins_CloseRdmPanel = "Ad_Ins_CloseRdmPanel";  // interstitial
  static constexpr const char* Ad_Task = "Ad_Task";
  static constexpr const char* Ad_Spin = "Ad_Spin";
  static constexpr const char* Ad_Filing = "Ad_Filing";
  static constexpr const char* Ad_Add_Group = "Ad_Add_Group";
  static constexpr const char* AdUnit_Rain = "AdUnit_Rain";
  static constexpr const char* RedeemAD = "RedeemAD";
  static constexpr const char* Ad_Revive = "Ad_Revive";
  static constexpr const char* Ad_GameSuc = "Ad_GameSuc";

  // --- cash events (the event argument of the cash-event service)
  static constexpr const char* FxEvent_PP_LevelPP = "LevelPP";
  static constexpr const char* FxEvent_PP_SignPP = "SignPP";
  static constexpr const char* FxEvent_PP_FreePP = "FreePP";
  static constexpr const char* FxEvent_PP_ComboPP = "ComboPP";
  static constexpr const char* FxEvent_PP_WheelPP = "WheelPP";
  static constexpr const char* FxEvent_PP_SpinPP1 = "SpinPP1";
  static constexpr const char* FxEvent_PP_SpinPP2 = "SpinPP2";
  static constexpr const char* FxEvent_PP_BoxPP = "BoxPP";
  static constexpr const char* FxEvent_PP_FlyPP1 = "FlyPP1";
  static constexpr const char* FxEvent_PP_FlyPP2 = "FlyPP2";
  static constexpr const char* FxEvent_PP_BigNumberPP = "BigNumberPP";
  static constexpr const char* FxEvent_PP_RatePP = "RatePP";
  static constexpr const char* FxEvent_AM_LevelAM = "LevelAM";
  static constexpr const char* FxEvent_AM_ComboAM = "ComboAM";
  static constexpr const char* FxEvent_AM_MergeAM = "MergeAM";
  static constexpr const char* FxEvent_AM_FreeAM = "FreeAM";
  static constexpr const char* FxEvent_AM_OnlineAM = "OnlineAM";
  static constexpr const char* FxEvent_AM_WheelAM = "WheelAM";
  static constexpr const char* FxEvent_AM_SpinAM1 = "SpinAM1";
  static constexpr const char* FxEvent_AM_TaskPP1 = "TaskPP1";
  static constexpr const char* FxEvent_AM_TaskAM1 = "TaskAM1";
  static constexpr const char* FxEvent_AM_TaskPP2 = "TaskPP2";
  static constexpr const char* FxEvent_AM_TaskAM2 = "TaskAM2";
  static constexpr const char* FxEvent_AM_TaskPP3 = "TaskPP3";
  static constexpr const char* FxEvent_AM_FlyAM1 = "FlyAM1";
  static constexpr const char* FxEvent_AM_FlyAM2 = "FlyAM2";

  // --- red points and resources
  static constexpr const char* RedpointKey_onlinereward = "onlinereward";
  static constexpr const char* RedpointKey_taskreward = "taskreward";
  static constexpr const char* RedpointKey_lottoRoll = "lottoRoll";
  static constexpr const char* ResName_Tick = "Tick";

  // Set by the lottery screen while its drum replays a draw; draws that come meanwhile are stored
  // but not settled.
  static inline bool Rolling = false;

  // --- the items the cash shops offer, per currency
  // Built at the first call of either list of the currency from the redeem client's catalogue
  // and kept for the rest of the run: the may-show list is the whole-balance item followed by the
  // catalogue items named "AllAmount" or "g1" to "g4" in catalogue order; the must-show list holds
  // those catalogue items only. Call them while the redeem client is open. They are built from the
  // redeem client's catalogue, so they live with it (game/economy/rdm/shop_item_lists.cpp).
  static const std::vector<RdmNS::RdmItem>& GetShopPPMayShowItems();
  static const std::vector<RdmNS::RdmItem>& GetShopPPMustShowItems();
  static const std::vector<RdmNS::RdmItem>& GetShopAMMayShowItems();
  static const std::vector<RdmNS::RdmItem>& GetShopAMMustShowItems();
  // A whole-balance item "AllAmount" worth `amount`, with the conditions of the currency's first
  // catalogue item (none when the catalogue cannot be read).
  static RdmNS::RdmItem CreateRedeemAllItemInfo(const std::string& currency, float amount);
  // Forgets the built lists, for a new run in the same process (tests run many).
  static void ResetShopItemLists();
};

}  // namespace game
