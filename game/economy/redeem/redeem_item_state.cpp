#include "game/economy/redeem/redeem_item_state.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/core.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/redeem/rdm_helper.hpp"
#include "game/services/time/time.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/time/time_util.hpp"

namespace game {

namespace {

constexpr const char* kPlacement = "RedeemAD";
constexpr const char* kShowAdNumber = "show_ad_number";

void setText(const eng::Handle<eng::ui::Label>& l, const std::string& text) {
  if (auto* p = l.get()) p->setText(text);
}
void setFill(const eng::Handle<eng::ui::Image>& i, float share) {
  if (auto* p = i.get()) p->setFillAmount(share);
}
std::string progress(std::int32_t n, std::int32_t need) { return fmt::format("{}/{}", n, need); }
std::string withCount(const std::string& format, std::int32_t n) { return fmt::format(fmt::runtime(format), n); }

template <class T>
eng::Handle<T> child(eng::Transform& root, const char* path) {
  eng::Transform* t = root.find(path);
  return t ? eng::Handle<T>(t->gameObject().getComponent<T>()) : eng::Handle<T>();
}
eng::Handle<eng::ui::Label> firstChildLabel(eng::Transform& root, const char* path) {
  eng::Transform* t = root.find(path);
  if (!t || t->childCount() == 0) return {};
  return t->child(0)->gameObject().getComponent<eng::ui::Label>();
}

std::int64_t now() { return TimeUtil::ServerTimeData()->TimeStamp(); }

}  // namespace

float RedeemAdShare(std::int32_t n, std::int32_t need) {
  if (need <= 0) return 1.0f;
  return std::clamp(static_cast<float>(n) / static_cast<float>(need), 0.0f, 1.0f);
}

void RedeemItemState::start() {
  if (bound_) return;
  bound_ = true;
  if (auto* b = go_ADButton.get()) b->OnClick().add([this] { OnADClick(); });
}

void RedeemItemState::OnADClick() {
  auto* core = fw::Core::main();
  auto* ad = core ? core->container().tryResolve<IAD>() : nullptr;
  if (ad && ad->IsRewardReady()) {
    ad->ShowRewardAd(kPlacement, false).forget("redeem advertisement");
    return;
  }
  KorvexEx::Call(EventTipMessage());
}

bool RedeemItemState::countdown(eng::ui::Label* text, std::int64_t deadline) {
  const std::int64_t t = now();
  if (text) text->setText(Time::ToDHM(std::max<std::int64_t>(0, deadline - t)));
  return deadline >= t;
}

// ---------------------------------------------------------------- cash rows

void RedeemItemStatePPCondi::Init(const RdmNS::RdmItem& item, std::shared_ptr<RedeemData> order) {
  _redeemDb = std::move(order);
  AdNeed = RdmHelper::GetConditionNumber(item, kShowAdNumber, 0);
  setText(TMCash, GameEx::FormatCash(item.value, true));
  setText(TxtCondiTip, withCount(_condiTipLan, AdNeed));
  RefreshAdNum();
  ShowTicks();
}

bool RedeemItemStatePPCondi::RefreshAdNum() {
  const std::int32_t n = _redeemDb ? _redeemDb->AdNumber_Condi : 0;
  const float share = RedeemAdShare(n, AdNeed);
  setFill(AdProg, share);
  setFill(ItemProg, share * 0.5f);
  setText(TxtAdProg, progress(n, AdNeed));
  return n >= AdNeed;
}

bool RedeemItemStatePPCondi::ShowTicks() {
  return countdown(TMCountDown.get(), _redeemDb ? _redeemDb->ExchangeTicksCondi : 0);
}

void RedeemItemStateActiveOrder_PP::Init(const RdmNS::RdmItem& item, std::shared_ptr<RedeemData> order) {
  _redeemDb = std::move(order);
  setText(TMCash, GameEx::FormatCash(item.value, true));
  setText(TxtCondiTip, withCount(_lanAdTip, RedeemData::kActiveAdNumber));
  RefreshAdNum();
  ShowTicks();
}

bool RedeemItemStateActiveOrder_PP::RefreshAdNum() {
  const std::int32_t n = _redeemDb ? _redeemDb->AdNumberFastter : 0;
  const float share = RedeemAdShare(n, RedeemData::kActiveAdNumber);
  setFill(ProgBot, share * 0.5f + 0.5f);
  setFill(ProgTop, share);
  setText(TxtProg, progress(n, RedeemData::kActiveAdNumber));
  return n >= RedeemData::kActiveAdNumber;
}

bool RedeemItemStateActiveOrder_PP::ShowTicks() {
  return countdown(TMCountDown.get(), _redeemDb ? _redeemDb->ExchangeTicksActiveOrder : 0);
}

void RedeemItemStateActiveOrder_PP::OnADClick() {
  auto* core = fw::Core::main();
  if (auto* ad = core ? core->container().tryResolve<IAD>() : nullptr)
    ad->ShowRewardAd(kPlacement, false).forget("redeem advertisement");
}

// ---------------------------------------------------------------- diamond rows

void RedeemItemStateCondi_DA::awake() {
  auto& r = transform();
  TxtAmount = child<eng::ui::Label>(r, "TxtAmount");
  TMCash = child<eng::ui::Label>(r, "TxtCash");
  TMCountDown = firstChildLabel(r, "txtTime");
  TxtCondiTip = child<eng::ui::Label>(r, "TxtCondi");
  TxtProg = child<eng::ui::Label>(r, "CondiBar/TxtProg");
  Prog = child<eng::ui::Image>(r, "CondiBar/Prog");
}

void RedeemItemStateCondi_DA::Init(const RdmNS::RdmItem& item, std::shared_ptr<RedeemData> order,
                                   std::int32_t rewardAmount) {
  _redeemDb = std::move(order);
  AdNeed = RdmHelper::GetConditionNumber(item, kShowAdNumber, 0);
  setText(TxtAmount, fmt::format("x {}", rewardAmount));
  setText(TMCash, GameEx::FormatNormalCash(item.value));
  setText(TxtCondiTip, withCount("You must watch <color=#8FE476> {0}</color> videos to activate order", AdNeed));
  RefreshAdNum();
  ShowTicks();
}

bool RedeemItemStateCondi_DA::RefreshAdNum() {
  const std::int32_t n = _redeemDb ? _redeemDb->AdNumber_Condi : 0;
  setFill(Prog, RedeemAdShare(n, AdNeed));
  setText(TxtProg, progress(n, AdNeed));
  return n >= AdNeed;
}

bool RedeemItemStateCondi_DA::ShowTicks() {
  return countdown(TMCountDown.get(), _redeemDb ? _redeemDb->ExchangeTicksCondi : 0);
}

void RedeemItemStateActiveOrder_DA::awake() {
  auto& r = transform();
  TMCash = child<eng::ui::Label>(r, "TxtCash");
  TxtCondiTip = child<eng::ui::Label>(r, "TxtCondi");
  TxtAmount = child<eng::ui::Label>(r, "TxtAmount");
  txtCountDownTip = child<eng::ui::Label>(r, "txtTime");
  TMCountDown = firstChildLabel(r, "txtTime");
  FassterBar = child<eng::ui::Image>(r, "FassterBar/Prog");
  TxtProg = child<eng::ui::Label>(r, "FassterBar/TxtProg");
}

void RedeemItemStateActiveOrder_DA::Init(const RdmNS::RdmItem& item, std::shared_ptr<RedeemData> order,
                                         std::int32_t rewardAmount) {
  _redeemDb = std::move(order);
  AdNeed = RedeemData::kActiveAdNumber;
  setText(TMCash, GameEx::FormatNormalCash(item.value));
  setText(txtCountDownTip, "The daily limit is 30 orders.All ordershave been sent out today and will be reset in");
  setText(TxtAmount, fmt::format("x {}", rewardAmount));
  setText(TxtCondiTip, withCount("Watch <color=#00FF00>{0}</color> videos to apply directly without waiting",
                                 RedeemData::kActiveAdNumber));
  ShowTicks();
  RefreshAdNum();
}

bool RedeemItemStateActiveOrder_DA::RefreshAdNum() {
  const std::int32_t n = _redeemDb ? _redeemDb->AdNumberFastter : 0;
  setFill(FassterBar, RedeemAdShare(n, RedeemData::kActiveAdNumber));
  setText(TxtProg, progress(n, RedeemData::kActiveAdNumber));
  return n >= RedeemData::kActiveAdNumber;
}

bool RedeemItemStateActiveOrder_DA::ShowTicks() {
  return countdown(TMCountDown.get(), _redeemDb ? _redeemDb->ExchangeTicksActiveOrder : 0);
}

}  // namespace game
