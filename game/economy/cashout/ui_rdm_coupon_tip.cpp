/*
 * Connects the buttons of two small dialogs. In the ticket tip both handlers share closing_, so
 * the first press decides whether the player just leaves or goes on to the spin, and each path
 * ends in Close. The rules dialog has a close button and nothing else.
 */
#include "game/economy/cashout/ui_rdm_coupon_tip.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "framework/core/core.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/shell/ex/screen_sound.hpp"
#include "game/shell/ui/screen_parts.hpp"

namespace game {

namespace {

using lookup::playSound;
using lookup::service;
using screen_parts::onClickAt;

}  // namespace

void UIRdmCouponTip::awake() {
  onClickAt<XScaleButton>(transform(), "Panel/BtnGoto", [this] { OnGotoClick(); });
  onClickAt<XScaleButton>(transform(), "Panel/BtnClose", [this] { OnCloseClick(); });
}

void UIRdmCouponTip::start() { playSound("ui_pop_open"); }

void UIRdmCouponTip::OnCloseClick() {
  if (closing_) return;
  closing_ = true;
  playSound("ui_pop_close");
  Close();
}

void UIRdmCouponTip::OnGotoClick() {
  if (closing_) return;
  closing_ = true;
  // Without the UI service the jump is skipped and the tip still closes.
  if (auto* ui = service<IUI>()) {
    ui->CloseUI("UIRdmShopPP", {});
    ui->CloseUI("UIRdmCashoutAM", {});
    ui->CloseUI("UIRdmCashoutPP", {});
    // The exception is caught so that Close below is still reached; with closing_ already set,
    // neither button could close the tip afterwards.
    try {
      ui->OpenUI(kLuckySpin, nullptr, {});
    } catch (const std::exception& ex) {
      eng::Log::error("{} did not open: {}", kLuckySpin, ex.what());
    }
  }
  Close();
}

void UIRdmRule::awake() { onClickAt<XScaleButton>(transform(), "Panel/BtnClose", [this] { Close(); }); }

}  // namespace game
