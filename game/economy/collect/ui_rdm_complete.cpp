/*
 * Shows the current balance of one currency in a popup and holds the board paused from start until
 * the popup is destroyed. Both buttons close it, and the OK button then opens the shop that the
 * derived class names by type.
 */
#include "game/economy/collect/ui_rdm_complete.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/core.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/fx/fx_manager.hpp"
#include "game/economy/shop/ui_rdm_shop.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/ex/game_ex.hpp"

namespace game {

namespace {
XScaleButton* buttonAt(eng::Transform& root, const char* path) {
  eng::Transform* t = root.find(path);
  return t ? t->gameObject().getComponent<XScaleButton>() : nullptr;
}

template <class Shop>
void openShopOf() {
  auto* core = fw::Core::main();
  auto* ui = core ? core->container().tryResolve<IUI>() : nullptr;
  // The opening is not awaited, so the click handler returns while the shop may still be loading.
  if (ui) ui->OpenUIAsync<Shop>().forget("cash shop");
}
}  // namespace

void BaseUIRdmComplete::awake() {
  auto& r = transform();
  if (auto* b = buttonAt(r, "Panel/BtnOk")) b->OnClick().add([this] { OnClickOk(); });
  if (auto* b = buttonAt(r, "Panel/BtnReturn")) b->OnClick().add([this] { OnClickClose(); });
  auto* core = fw::Core::main();
  auto* fx = core ? core->container().tryResolve<IFX>() : nullptr;
  // Without the FX service the label shows a formatted zero.
  if (eng::Transform* t = r.find("Panel/TxtCash"))
    if (auto* l = t->gameObject().getComponent<eng::ui::Label>())
      l->setText(GameEx::FormatCash(fx ? fx->GetCurrentCash(currency()) : 0.0f, true));
}

void BaseUIRdmComplete::start() {
  AppManager::Pause(className());
  paused_ = true;
}

void BaseUIRdmComplete::onDestroy() {
  auto& r = transform();
  if (auto* b = buttonAt(r, "Panel/BtnOk")) b->OnClick().clear();
  if (auto* b = buttonAt(r, "Panel/BtnReturn")) b->OnClick().clear();
  // Releases the pause under the same name start used, and only if start ran.
  if (paused_) AppManager::Resume(className());
  paused_ = false;
}

void BaseUIRdmComplete::OnClickClose() {
  if (closing_) return;
  closing_ = true;
  Close();
}

void BaseUIRdmComplete::OnClickOk() {
  // Both buttons share this latch, so the first press decides: an OK after a return press cannot
  // open the shop.
  if (closing_) return;
  closing_ = true;
  Close();
  openShop();
}

void UIRdmCompletePP::openShop() { openShopOf<UIRdmShopPP>(); }
void UIRdmCompleteAM::openShop() { openShopOf<UIRdmShopAM>(); }

}  // namespace game
