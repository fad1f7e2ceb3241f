#include "game/economy/app/app_manager.hpp"

#include <limits>
#include <memory>

#include "engine/async/scheduler.hpp"
#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "framework/core/core.hpp"
#include "game/economy/ad/ad_events.hpp"
#include "game/economy/collect/ui_rdm_collect.hpp"
#include "game/economy/daily/daily_red_point.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/money/cents.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/rdm/rdm_api.hpp"
#include "game/economy/redeem/rdm_helper.hpp"
#include "game/economy/task/task_manager.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/config/game_const.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/time/time_util.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "game/services/core/service_lookup.hpp"

namespace game {

namespace {

// Hands the application's focus, pause and quit to the coordinator.
class AppStreams final : public eng::Component {
 public:
  std::function<void(bool)> onFocus;
  std::function<void(bool)> onPause;
  std::function<void()> onQuit;

 protected:
  void onApplicationFocus(bool focus) override {
    if (auto f = onFocus) f(focus);
  }
  void onApplicationPause(bool paused) override {
    if (auto f = onPause) f(paused);
  }
  void onApplicationQuit() override {
    if (auto f = onQuit) f();
  }
};

using lookup::service;

// Stops at the largest 32-bit value, since adding one there would overflow a signed integer, which
// is undefined in C++.
std::int32_t plusOne(std::int32_t v) { return v < std::numeric_limits<std::int32_t>::max() ? v + 1 : v; }

}  // namespace

AppManager& AppManager::Ins() {
  auto& engine = eng::Engine::get();
  if (auto* s = engine.system<AppManager>()) return *s;
  // The system is registered only after its constructor returns, so code that runs inside the
  // constructor must not call Ins(): GameRunning() is still false there.
  return engine.addSystem(std::make_unique<AppManager>());
}

bool AppManager::GameRunning() {
  auto* engine = eng::Engine::current();
  return engine && engine->system<AppManager>() != nullptr;
}

AppManager::AppManager() {
  auto& engine = eng::Engine::get();
  auto* object = engine.createObject("AppManager");
  engine.dontDestroyOnLoad(object);
  auto* streams = object->addComponent<AppStreams>();
  streams->onFocus = [this](bool focus) {
    if (!focus) saveOffline();
  };
  streams->onPause = [this](bool paused) {
    if (paused) saveOffline();
  };
  streams->onQuit = [this] { saveOffline(); };
  listener_ = object;

  handlers_.push_back(KorvexEx::Register<ADEvent>([this](const ADEvent& e) { onAdEvent(e); }));
  handlers_.push_back(KorvexEx::Register<FXPanel>([this](const FXPanel& p) { onPanel(p); }));
  handlers_.push_back(KorvexEx::Register<FXMoney>([this](const FXMoney& m) { onMoney(m); }));
  handlers_.push_back(KorvexEx::Register<EventServerCallBack>([this](const EventServerCallBack& e) { onServerTime(e); }));

  // Unscaled: the count is of seconds the player spends in the game, whatever the game's speed.
  interval_ = eng::Scheduler::of(engine).interval(kTickSeconds, eng::TimeBase::Unscaled, [this] { tick(); });

  // Checks at once, so a day that changed while the game was closed need not wait for the first
  // tick.
  if (auto clock = TimeUtil::ServerTimeData()) CheckPassOneDay(*clock);
}

AppManager::~AppManager() {
  for (auto id : handlers_) KorvexEx::Remove(id);
  interval_.dispose();
  // The object may be gone already, hence the handle check; if it lives on, its callbacks must be
  // emptied because they capture this.
  if (auto* object = listener_.get())
    if (auto* s = object->getComponent<AppStreams>()) {
      s->onFocus = nullptr;
      s->onPause = nullptr;
      s->onQuit = nullptr;
    }
}

void AppManager::Pause(const std::string& uiName) { Ins().pause(uiName); }
void AppManager::Resume(const std::string& uiName) {
  // Without an instance the set is empty, so there is nothing to resume; a screen going away as
  // the engine shuts down must not bring the coordinator to life.
  if (GameRunning()) Ins().resume(uiName);
}

void AppManager::pause(const std::string& uiName) {
  pauseSet_.insert(uiName);
  KorvexEx::Call(EventGameStausChange(EGameStatus::Pause));
}

void AppManager::resume(const std::string& uiName) {
  auto it = pauseSet_.find(uiName);
  if (it == pauseSet_.end()) return;
  // Erases by iterator to take one entry: erasing by name would remove every equal one. If the set
  // holds just one name twice, the first Resume leaves an entry and raises nothing; the second
  // empties the set and raises ToResume.
  pauseSet_.erase(it);
  if (pauseSet_.empty()) KorvexEx::Call(EventGameStausChange(EGameStatus::ToResume));
}

IEntityManager* AppManager::entities() { return service<IEntityManager>(); }

IFX* AppManager::Fx() {
  // Looked up again on each call until found, so a service that appears after the first call is
  // still picked up.
  if (!fx_) fx_ = service<IFX>();
  return fx_;
}

std::int64_t AppManager::OnlineTotalDuration() {
  auto* e = entities();
  const std::int64_t stored = e ? e->Get<game::DailyEntityExcute>().TodayOnlineSec() : 0;
  return stored + unsavedOnline_;
}

void AppManager::ClearOnlineDuration() {
  if (auto* e = entities()) e->Get<game::DailyEntityExcute>().ClearOnlineSec();
  // Both parts of the total have to be cleared; seconds left here would count toward the next
  // reward.
  unsavedOnline_ = 0;
}

bool AppManager::CheckPassOneDay(ServerTimeData& clock) {
  if (!clock.Suc()) return false;
  auto* e = entities();
  if (!e) return false;
  auto& daily = e->Get<game::DailyEntityExcute>();
  const std::int64_t now = clock.TimeStamp();
  const std::int64_t today = TimeUtil::TimeStampToDays(now);
  // Records written before the reset day was kept fall back on the offline timestamp.
  std::int64_t last = daily.LastResetDay();
  if (last == 0 && daily.OfflineTimeStamp() > 0) last = TimeUtil::TimeStampToDays(daily.OfflineTimeStamp());
  // Covers a repeated check on the same day and a clock that went back. With last at 100 and today
  // at 103 the resets run once, not three times.
  if (last >= today) return false;
  // Stored before the resets, so a check reached from inside them finds today's day and returns.
  // The offline timestamp can be overwritten now because the fallback above has already read it.
  daily.SetLastResetDay(today);
  daily.SetOfflineTimeStamp(now);
  daily.PassOneDay();
  e->Get<game::SpinEntityExecute>().PassOneDay();
  e->Get<game::ShopEntityExecute>().CheckAdTickReset(now);
  if (auto* tasks = service<ITaskM>()) tasks->ReCreateTasks();
  unsavedOnline_ = 0;
  eng::Log::info("AppManager: a new day ({})", today);
  return true;
}

void AppManager::tick() {
  auto clock = TimeUtil::ServerTimeData();
  // Without server time nothing below runs, so the second is not counted and the cash-out prompt
  // is not tried from here.
  if (!clock || !clock->Suc()) return;
  // The day changes in the tick as well, so a game left running past midnight gets its reset.
  CheckPassOneDay(*clock);
  if (auto* e = entities()) {
    auto& daily = e->Get<game::DailyEntityExcute>();
    const std::int32_t gained = daily.TodayGainOnlineTimes();
    const auto& durations = GameConst::OnlineDuration;
    // gained picks the threshold of the next reward, so counting stops once it reaches the table's
    // size; it also stops while an earned reward waits to be claimed.
    if (gained >= 0 && gained < static_cast<std::int32_t>(durations.size()) && daily.OnlineCanGainTimes() <= 0) {
      unsavedOnline_ = plusOne(unsavedOnline_);
      const std::int64_t total = OnlineTotalDuration();
      const std::int64_t threshold = durations[static_cast<std::size_t>(gained)];
      // Strictly greater: with a threshold of 60, the reward is earned at 61 seconds. Later ticks
      // then find a claimable reward and stop counting.
      if (total > threshold) daily.AddOnlineCanGainTimes();
    }
    // Every tick, with the daily screen's own rule, so the red point also shows a waiting
    // sign-in or reward on the ticks that count nothing.
    KorvexEx::Call(EventToUIRedPoint(DailyRedPoint(daily, clock->TimeStamp()), "onlinereward"));
  }
  checkInitiativeCashoutPP();
}

void AppManager::saveOffline() {
  auto* e = entities();
  if (!e) return;
  auto& daily = e->Get<game::DailyEntityExcute>();
  // Moves the seconds rather than copying them: with 100 stored and 20 unsaved, the total is 120
  // before and after. Clearing the counter keeps a focus loss followed by a pause from adding them
  // twice.
  daily.AddTodayOnlineSec(static_cast<float>(unsavedOnline_));
  unsavedOnline_ = 0;
  auto clock = TimeUtil::ServerTimeData();
  if (clock && clock->succeeded()) daily.SetOfflineTimeStamp(clock->TimeStamp());
}

// Any name in the pause set counts, whatever kind of screen put it there.
bool AppManager::rewardScreenOpen() const { return !pauseSet_.empty(); }

void AppManager::checkInitiativeCashoutPP() {
  auto* fx = Fx();
  auto* e = entities();
  if (!fx || !e || !fx->FxReady() || cashoutOpenFailed_) return;
  auto& global = e->Get<game::RdmGlobalEntityExcute>();
  if (global.InitiactiveShowPPCashout()) return;
  // Never over a reward screen: the prompt waits until the board is uncovered.
  if (rewardScreenOpen()) return;
  auto item = RdmNS::RdmApi::GetRdmItemByIndex("PayPal", 1);
  // Without a second catalogue item there is nothing to compare the balance with.
  if (!item) return;
  const float balance = RdmNS::RdmApi::GetCash("PayPal");
  auto clock = TimeUtil::ServerTimeData();
  const std::int64_t now = clock ? clock->TimeStamp() : 0;
  const std::int64_t wait = global.WalletPpPreFinishTimeStamp();
  const bool waitOver = wait > 0 && wait < now;
  auto& shop = e->Get<game::ShopEntityExecute>();
  fw::Args args;
  if (Affords(balance, item->value)) {
    if (shop.IsPending("PayPal", item->name, now) || shop.IsDelivered("PayPal", item->name, now)) return;
    args = fw::Args::of(*item);
  } else if (waitOver) {
    if (global.IsUsedCashoutAllPP() || shop.IsPending("PayPal", GameConst::RdmItemNameAll, now)) return;
  } else {
    return;
  }
  eng::Log::info("AppManager: opening {} by itself ({})", kCashoutScreen, args.empty() ? "whole balance" : item->name);
  auto* ui = service<IUI>();
  if (!ui) return;
  try {
    ui->OpenUI(kCashoutScreen, nullptr, args);
  } catch (const std::exception& ex) {
    // Not shown, so not marked as shown; tried again in the next run.
    eng::Log::error("AppManager: {} did not open: {}", kCashoutScreen, ex.what());
    cashoutOpenFailed_ = true;
    return;
  }
  global.SetInitiactiveShowPPCashout();
}

void AppManager::onServerTime(const EventServerCallBack& e) {
  if (e.Data && e.Data->succeeded()) CheckPassOneDay(*e.Data);
}

void AppManager::onMoney(const FXMoney& money) {
  if (money.Currency == "PayPal") checkInitiativeCashoutPP();
}

void AppManager::onPanel(const FXPanel& panel) {
  auto* ui = service<IUI>();
  if (!ui) return;
  // While either popup exists, a new offer opens nothing, whichever currency it has.
  if (ui->IsExistUI(UIRdmCollectPP::kClassName, false) || ui->IsExistUI(UIRdmCollectAM::kClassName, false)) return;
  try {
    if (panel.Currency == "PayPal")
      ui->OpenUI<UIRdmCollectPP>(fw::Args::of(panel));
    else if (panel.Currency == "Amazon")
      ui->OpenUI<UIRdmCollectAM>(fw::Args::of(panel));
  } catch (const std::exception& ex) {
    eng::Log::error("AppManager: the collect popup of {} did not open: {}", panel.Currency, ex.what());
  }
}

void AppManager::onAdEvent(const ADEvent& e) {
  auto* fx = Fx();
  auto* entityManager = entities();
  if (e.Status != ADStatus::GIVEN) return;
  // Counts before the checks below, so the task moves on even when no redeem order can. A coupon's
  // GIVEN counts here like a watched video's.
  if (auto* tasks = service<ITaskM>()) tasks->AddTaskProg(ETaskType::EAdCount, 0, 1);
  if (!fx || !entityManager || !fx->FxReady()) return;
  auto& shop = entityManager->Get<game::ShopEntityExecute>();
  auto clock = TimeUtil::ServerTimeData();
  const std::int64_t now = clock ? clock->TimeStamp() : 0;
  updateRedeemData("PayPal", GameConst::GetShopPPMayShowItems(), shop, now);
  updateRedeemData("Amazon", GameConst::GetShopAMMayShowItems(), shop, now);
  // Diamond gift cards wait for advertisements as the cash ones do; without this their orders
  // could only lapse, and the diamonds the server took with them would be lost.
  if (auto diamonds = RdmNS::RdmApi::GetAllItems(GameConst::CURRENCY_DA))
    updateRedeemData(GameConst::CURRENCY_DA, *diamonds, shop, now);
  shop.UpdateEntity();
}

bool AppManager::updateRedeemData(const std::string& currency, const std::vector<RdmNS::RdmItem>& items,
                                  ShopEntityExecute& shop, std::int64_t now) {
  bool any = false;
  // Deadlines are read and set only on the server's clock: the device's may be set to any day.
  // Without it the advertisements still count, and the deadline an order has earned is set at
  // the first advertisement after the server's time has arrived.
  auto clock = TimeUtil::ServerTimeData();
  const bool onServerClock = clock && clock->succeeded();
  for (const auto& item : items) {
    // A missed deadline is applied first, as a shop row would: the order is removed or renewed
    // before this advertisement counts for it.
    if (onServerClock) any |= shop.ApplyDeadlines(currency, item.name, now);
    auto order = shop.GetRedeem(currency, item.name);
    if (!order) continue;
    bool changed = false;
    switch (order->GetRedeemState()) {
      case ERedeemState::EActiveOrder:
        order->AdNumberFastter = plusOne(order->AdNumberFastter);
        changed = true;
        if (onServerClock && order->AdNumberFastter >= RedeemData::kActiveAdNumber) {
          order->ExchangeTicksDiapper = now + RedeemData::kDeliverySeconds;
          KorvexEx::Call(EventTipMessage(kDeliveryTip));
        }
        break;
      case ERedeemState::EAdCondi: {
        order->AdNumber_Condi = plusOne(order->AdNumber_Condi);
        changed = true;
        const std::int32_t need = RdmHelper::GetConditionNumber(item, "show_ad_number", 0);
        if (onServerClock && order->AdNumber_Condi >= need)
          order->ExchangeTicksActiveOrder = now + RedeemData::kActiveSeconds;
        break;
      }
      case ERedeemState::ENormal:
      case ERedeemState::EWaitDes:
        break;
    }
    if (changed) {
      any = true;
      KorvexEx::Call(EventRedeemAdNumberRefresh{});
    }
  }
  return any;
}

}  // namespace game
