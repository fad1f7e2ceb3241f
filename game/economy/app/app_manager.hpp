#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/async/subscription.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/system.hpp"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace game {

namespace RdmNS {
struct RdmItem;
}

struct ADEvent;
struct FXPanel;
struct FXMoney;
struct EventServerCallBack;
struct ServerTimeData;
class IFX;
class IEntityManager;
class ShopEntityExecute;

// The application coordinator: keeps the pause set of the screens that cover the board, counts
// online time toward the online-time rewards, changes the day on server time, saves the online
// seconds and the offline timestamp when the application leaves the foreground, opens one collect
// popup for each waiting cash offer, advances redeem orders on every watched rewarded
// advertisement and once opens the PayPal cash-out screen by itself. There is one instance per
// engine, made the first time any code reaches it, so that every test's engine starts afresh.
class AppManager final : public eng::EngineSystem {
 public:
  static constexpr double kTickSeconds = 1.0;
  static constexpr const char* kCashoutScreen = "UIRdmCashoutPP";
  static constexpr const char* kDeliveryTip = "The order will be finished within 3～15 working days.";

  AppManager();
  ~AppManager() override;
  AppManager(const AppManager&) = delete;
  AppManager& operator=(const AppManager&) = delete;

  // The instance of the current engine, made on first use.
  static AppManager& Ins();
  // True once the instance exists (it is never taken away while its engine runs).
  static bool GameRunning();

  // The pause set counts names: every Pause adds one and raises "EventGameStausChange" Pause;
  // a Resume takes one away and raises ToResume when that left the set empty. A Resume of a name
  // that is not there changes nothing and raises nothing, so one screen closing cannot resume
  // the board under another, and two screens of one class hold the pause twice.
  static void Pause(const std::string& uiName);
  static void Resume(const std::string& uiName);
  template <class T>
  static void Pause() {
    Pause(simpleName<T>());
  }
  template <class T>
  static void Resume() {
    Resume(simpleName<T>());
  }
  // By an object's class; names (texts) take the forms above.
  template <class T>
  requires(!std::is_convertible_v<const T&, std::string>) static void Pause(const T&) {
    Pause<T>();
  }
  template <class T>
  requires(!std::is_convertible_v<const T&, std::string>) static void Resume(const T&) {
    Resume<T>();
  }

  const std::multiset<std::string>& PauseSet() const { return pauseSet_; }
  void Init() {}

  // The daily record's stored online seconds plus those counted since the last save.
  std::int64_t OnlineTotalDuration();
  std::int32_t UnsavedOnlineSeconds() const { return unsavedOnline_; }
  // An online-time reward was claimed: the count starts again.
  void ClearOnlineDuration();
  // Runs the day change when the clock knows the server time and the last day change was on an
  // earlier local day; tells whether it ran.
  bool CheckPassOneDay(ServerTimeData& clock);

  IFX* Fx();

 private:
  template <class T>
  static std::string simpleName() {
    if constexpr (requires { T::kClassName; })
      return T::kClassName;
    else
      return typeid(T).name();
  }
  void pause(const std::string& uiName);
  void resume(const std::string& uiName);

  IEntityManager* entities();
  void tick();
  void saveOffline();
  void checkInitiativeCashoutPP();
  bool rewardScreenOpen() const;
  void onAdEvent(const ADEvent& e);
  void onPanel(const FXPanel& panel);
  void onMoney(const FXMoney& money);
  void onServerTime(const EventServerCallBack& e);
  bool updateRedeemData(const std::string& currency, const std::vector<RdmNS::RdmItem>& items,
                        ShopEntityExecute& shop, std::int64_t now);

  std::multiset<std::string> pauseSet_;
  std::int32_t unsavedOnline_ = 0;
  IFX* fx_ = nullptr;
  std::vector<std::uint64_t> handlers_;
  eng::Subscription interval_;
  eng::Handle<eng::GameObject> listener_;
  // The cash-out screen could not be opened in this run (it is tried once per run).
  bool cashoutOpenFailed_ = false;
};

}  // namespace game
