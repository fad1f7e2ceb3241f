#include "game/economy/shop/base_ui_rdm_shop.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/core/behaviour_host.hpp"
#include "framework/core/core.hpp"
#include "game/economy/ad/ad_manager.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/shop/base_item_shop.hpp"
#include "game/economy/shop/ui_rdm_shop.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/config/game_const.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/shell/time/time_util.hpp"
#include "game/shell/ui/x_prog.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/shell/ui/screen_parts.hpp"
#include "game/shell/ex/screen_sound.hpp"

namespace game {

namespace {

using lookup::playSound;
using lookup::service;

using screen_parts::part;

}  // namespace

void ShopCore::awake() {
  auto& r = transform();
  go_BtnReturn = part<XScaleButton>(r, "Panel/BtnReturn");
  if (eng::Transform* t = r.find("Panel/ScrollView/Viewport/Content")) go_Content = &t->gameObject();
  go_LabelTick = part<XLabel>(r, "Panel/Top/LabelTick");
  go_LablePP = part<XLabel>(r, "Panel/Top/LablePP");
  if (auto* b = go_BtnReturn.get()) b->OnClick().add([this] { OnReturnClick(); });
  KorvexEx::Register<FXMoney>([this](const FXMoney&) { ShowCurrencies(); }, life_.token());
  KorvexEx::Register<EventRedeemOneItem>([this](const EventRedeemOneItem& e) { onRedeemOne(e.RdmName); },
                                         life_.token());
}

void ShopCore::start() {
  auto clock = TimeUtil::ServerTimeData();
  // This runs before ShowList so that the rows are built from the orders as the check leaves them.
  if (auto* e = service<IEntityManager>()) e->Get<ShopEntityExecute>().CheckAdTickReset(clock->TimeStamp());
  playSound("cash_panel_open");
  ShowList(Currency());
  AppManager::Pause(kPauseName);
  // Remembers that the pause was taken, so onDestroy resumes only what start paused.
  paused_ = true;
  // Real seconds: countdowns run while the board's clock stands still under the shop.
  interval_ = eng::Scheduler::of(engine()).interval(
      1.0, eng::TimeBase::Unscaled,
      [this] {
        // A copy: a row's step may open or close screens, never add rows, but stay safe.
        auto rows = items_;
        for (std::size_t i = 0; i < rows.size(); ++i)
          if (rowObjects_[i].get()) rows[i]->OnUpdateSec();
      },
      life_.token());
  ShowCurrencies();
}

void ShopCore::onDestroy() {
  // The token goes first, so neither the events nor the one-second step can reach the rows while
  // they are cleared.
  life_.cancel();
  interval_.dispose();
  if (auto* ad = service<IAD>()) ad->ShowBannerAD();
  if (paused_) AppManager::Resume(kPauseName);
  paused_ = false;
  items_.clear();
  rowObjects_.clear();
}

void ShopCore::ShowCurrencies() {
  auto* fx = service<IFX>();
  if (auto* l = go_LablePP.get())
    if (auto* t = l->Title.get()) t->setText(GameEx::FormatCash(fx ? fx->GetCurrentCash(Currency()) : 0.0f, true));
  auto* e = service<IEntityManager>();
  if (auto* l = go_LabelTick.get())
    if (auto* t = l->Title.get())
      t->setText(std::to_string(e ? e->Get<RdmGlobalEntityExcute>().RedeemTickCount() : 0));
}

void ShopCore::OnReturnClick() {
  // A second press during closing must not play the sound or call closeSelf again.
  if (closing_) return;
  closing_ = true;
  playSound("cash_panel_close");
  closeSelf();
}

void ShopCore::showRowsOf(const std::vector<RdmNS::RdmItem>& list, const char* rowTemplate,
                          const RowFactory& makeRow) {
  auto* e = service<IEntityManager>();
  if (!e) return;
  auto& shop = e->Get<ShopEntityExecute>();
  for (const auto& item : list) {
    // A null order is normal for an ordinary item: its row then shows the price and the redeem
    // button.
    auto order = shop.GetRedeem(item.currency, item.name);
    if (item.name != GameConst::RdmItemNameAll) {
      TryCreateItem(order, item, rowTemplate, makeRow);
      continue;
    }
    if (!order) continue;
    // The shared list's item stays as it is; this row shows what was cashed out.
    RdmNS::RdmItem whole = item;
    // For example, if the list holds 0 for this item and the order took 12.50, the row is given
    // 12.50 through this copy.
    whole.value = order->RedeemCashAmount;
    TryCreateItem(order, whole, rowTemplate, makeRow);
  }
}

void ShopCore::TryCreateItem(std::shared_ptr<RedeemData> order, const RdmNS::RdmItem& item, const char* rowTemplate,
                             const RowFactory& makeRow) {
  auto* loader = service<fw::AssetLoader>();
  auto* content = go_Content.get();
  if (!loader || !content) return;
  // A delivered order keeps its item out of the shop for good; judged on the server clock only.
  auto clock = TimeUtil::ServerTimeData();
  if (order && clock->succeeded() && order->Delivered(clock->TimeStamp())) return;
  eng::GameObject* copy = nullptr;
  try {
    copy = loader->instantiate(rowTemplate, &content->transform());
  } catch (const std::exception& ex) {
    eng::Log::error("{}: the row template {} did not build: {}", Currency(), rowTemplate, ex.what());
  }
  if (!copy) return;
  copy->setName(std::string("ItemShop_") + item.name);
  auto* host = copy->getComponent<fw::BehaviourHost>();
  if (!host) host = copy->addComponent<fw::BehaviourHost>();
  auto row = makeRow();
  BaseItemShop* raw = row.get();
  host->attach(std::move(row));
  copy->transform().setLocalScale({1, 1, 1});
  if (auto* rect = copy->getComponent<eng::ui::RectTransform>()) rect->setAnchoredPosition({0, 0});
  raw->Init(item, std::move(order));
  items_.push_back(raw);
  rowObjects_.emplace_back(copy);
}

void ShopCore::onRedeemOne(const std::string& name) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Only the name is compared, as a shop holds rows of one currency's list; the first living row
    // with it is refreshed and the search stops.
    if (!rowObjects_[i].get() || items_[i]->RdmItem().name != name) continue;
    items_[i]->OnRedeem();
    return;
  }
}

const std::vector<RdmNS::RdmItem>& UIRdmShopPP::items() const { return GameConst::GetShopPPMayShowItems(); }
const std::vector<RdmNS::RdmItem>& UIRdmShopAM::items() const { return GameConst::GetShopAMMayShowItems(); }

void UIRdmShopPP::closeSelf() {
  if (auto* ui = service<IUI>()) ui->CloseUI<UIRdmShopPP>();
}
void UIRdmShopAM::closeSelf() {
  if (auto* ui = service<IUI>()) ui->CloseUI<UIRdmShopAM>();
}

}  // namespace game
