/*
 * Defines the records sent over the event bus through KorvexEx, which uses each record's kName as
 * the event name and hands the record over inside a std::any. A handler gets the record only if
 * its registered type matches exactly. Records raised with CallEmpty carry an empty std::any, so
 * they reach handlers added with RegisterEmpty but not those added with the typed Register.
 * Payload records must stay copyable, since std::any requires it.
 */
#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "game/shell/events/game_status.hpp"

namespace fw {
class Localization;
}

namespace game {

// The records that travel on the event bus: the event's name is the record's class name, the
// group is "default". The first three are raised with no payload object.
struct EScoreChange { static constexpr const char* kName = "EScoreChange"; };
struct EDesBallCountChange { static constexpr const char* kName = "EDesBallCountChange"; };
struct ELevelUp { static constexpr const char* kName = "ELevelUp"; };
struct EventBoom2048 { static constexpr const char* kName = "EventBoom2048"; };
struct EventLottoNumbers { static constexpr const char* kName = "EventLottoNumbers"; };
struct EventRedeemAdNumberRefresh { static constexpr const char* kName = "EventRedeemAdNumberRefresh"; };
struct EventToUIAccountFilled { static constexpr const char* kName = "EventToUIAccountFilled"; };
struct EventToUIPPGuide { static constexpr const char* kName = "EventToUIPPGuide"; };
struct EThemeChange { static constexpr const char* kName = "EThemeChange"; };

struct EAppFocus {
  static constexpr const char* kName = "EAppFocus";
  bool Focus = false;
};

// One record serves both kinds of prop, so the sender must set PropType; the default ENone names
// neither.
struct EPropStausChange {
  static constexpr const char* kName = "EPropStausChange";
  EPropType PropType = EPropType::ENone;
  bool IsOpen = false;     // props left
  bool IsShowTip = false;  // show the aim tip at once
  int Count = 0;           // the change applied
};

// A status request to the game controller.
struct EventGameStausChange {
  static constexpr const char* kName = "EventGameStausChange";
  EventGameStausChange() = default;
  // Explicit, so a bare status does not silently turn into a request. AdditionInfo then stays
  // empty.
  explicit EventGameStausChange(EGameStatus status) : GameStatus(status) {}
  EventGameStausChange(EGameStatus status, std::any info) : GameStatus(status), AdditionInfo(std::move(info)) {}
  EGameStatus GameStatus = EGameStatus::Ready;
  // Optional extra data. The reader has to any_cast to the very type the sender stored: a string
  // literal put in here is a const char*, not a std::string.
  std::any AdditionInfo;
};

// The status the game controller has just handled.
struct EventGameStateAfter {
  static constexpr const char* kName = "EventGameStateAfter";
  EGameStatus GameStatus = EGameStatus::Ready;
};

struct EventGameFinishWarning {
  static constexpr const char* kName = "EventGameFinishWarning";
  EGameFinishWarningStaus Staus = EGameFinishWarningStaus::ENone;
};

struct EventMaskSwitch {
  static constexpr const char* kName = "EventMaskSwitch";
  EventMaskSwitch() = default;
  // Leaves Color at its default; a sender that wants another colour sets it afterwards.
  EventMaskSwitch(bool isFadeToZero, float duration) : Duration(duration), IsFadeToZero(isFadeToZero) {}
  eng::Color Color{0, 0, 0, 1};
  float Duration = 0;
  bool IsFadeToZero = false;
};

// A declaration is enough here because a shared_ptr can be copied and destroyed without the full
// type. Code that creates or reads the data needs the definition.
struct ServerTimeData;

struct EventServerCallBack {
  static constexpr const char* kName = "EventServerCallBack";
  // Copies of the record share this one object, so a handler that changes it changes it for the
  // others too. Null unless the sender sets it.
  std::shared_ptr<ServerTimeData> Data;
};

// A toast. Made without arguments it says the localised "NO ADS"; made with a text it says that.
struct EventTipMessage {
  static constexpr const char* kName = "EventTipMessage";
  enum class Staus { EStart = 0, EAutoKill = 1, EStop = 2 };

  EventTipMessage();
  // Does no lookup and leaves localization_ null, so a setter called on such a record stores its
  // English key untranslated.
  explicit EventTipMessage(std::string message) : Message(std::move(message)) {}

  EventTipMessage& SetNotEnoughMoney();
  EventTipMessage& SetFailLoadTime();
  EventTipMessage& SetFillIphoneInfoSuc();
  EventTipMessage& SetCheckUserInfo(const std::string& key);
  EventTipMessage& SetEmailError();
  EventTipMessage& SetSendReviewFail();
  EventTipMessage& SetPleasePatient();
  static EventTipMessage NetworkError();
  static EventTipMessage PlayIdNull();
  static EventTipMessage NotEnoughDiamond();

  // Neither constructor nor any of the setters touches this, so a toast is EAutoKill unless the
  // sender assigns another value.
  Staus TipStaus = Staus::EAutoKill;
  std::string Message;

 private:
  std::string text(const std::string& key) const;
  // Borrowed from the core's container, not owned, and copied along with the record. A record kept
  // for longer must not call its setters once the localisation is gone.
  fw::Localization* localization_ = nullptr;
};

struct EventToUIActiveLoading {
  static constexpr const char* kName = "EventToUIActiveLoading";
  bool Active = false;
};

struct EventToUIRedPoint {
  static constexpr const char* kName = "EventToUIRedPoint";
  EventToUIRedPoint() = default;
  // The flag comes first in the arguments although the key is declared first; the initialisers
  // follow the order of declaration.
  EventToUIRedPoint(bool isTip, std::string key) : RedPointKey(std::move(key)), IsTip(isTip) {}
  std::string RedPointKey;  // "onlinereward", "taskreward" or "lottoRoll"
  bool IsTip = false;
};

struct EventToUIResReward {
  static constexpr const char* kName = "EventToUIResReward";
  EventToUIResReward() = default;
  EventToUIResReward(std::string name, int count) : ResName(std::move(name)), RewardCount(count) {}
  std::string ResName;
  int RewardCount = 0;
};

// Shared by EventToUIFlyGift and EventFlyGift. The two have different event names and types, so a
// handler of one is not called for the other.
enum class EFlyGiftState { ENone = 0, EStartFly = 1, EGiftClick = 2, ETimeUp = 3, EEnterNextCycle = 4 };

struct EventToUIFlyGift {
  static constexpr const char* kName = "EventToUIFlyGift";
  EFlyGiftState State = EFlyGiftState::ENone;
};

struct EventFlyGift {
  static constexpr const char* kName = "EventFlyGift";
  EFlyGiftState State = EFlyGiftState::ENone;
};

struct EventRedeemOneItem {
  static constexpr const char* kName = "EventRedeemOneItem";
  std::string RdmName;
};

}  // namespace game
