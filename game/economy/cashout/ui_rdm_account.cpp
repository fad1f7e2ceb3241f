/*
 * Runs the account panel from the stored address to a new one: start fills both fields, the sure
 * button has the pair checked, and an accepted address is stored, announced by an event and
 * followed by closing. The base class holds this flow; the subclasses decide which address of the
 * global record is read and written. Both ways out share closing_, so the first one taken makes
 * later presses do nothing.
 */
#include "game/economy/cashout/ui_rdm_account.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/input_field.hpp"
#include "framework/core/behaviour_host.hpp"
#include "framework/core/core.hpp"
#include "framework/ui/ui_kit.hpp"
#include "game/economy/cashout/account_email.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/services/audio/audio.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "game/services/core/service_lookup.hpp"
#include "game/shell/ui/screen_parts.hpp"
#include "game/shell/entity/record_lookup.hpp"

namespace game {

namespace {

using lookup::service;

using screen_parts::part;

RdmGlobalEntityExcute* global() { return lookup::record<RdmGlobalEntityExcute>(); }

}  // namespace

void ARdmAccount::awake() {
  auto& r = transform();
  go_BtnClose = part<XScaleButton>(r, "Panel/BtnClose");
  go_BtnSure = part<XScaleButton>(r, "Panel/BtnSure");
  go_InputAccount = part<eng::ui::InputField>(r, "Panel/InputAccount");
  go_InputEmail = part<eng::ui::InputField>(r, "Panel/InputEmail");
  // The limit counts the text as typed, so spaces that Trim would drop also use it up.
  for (auto* f : {go_InputAccount.get(), go_InputEmail.get()})
    if (f) f->setCharacterLimit(AccountEmail::kMaxLength);
  if (auto* b = go_BtnClose.get()) b->OnClick().add([this] { CloseUI(); });
  if (auto* b = go_BtnSure.get()) b->OnClick().add([this] { OnBtnSure(); });
}

// With an address on record both fields get the same text, so pressing the sure button unchanged
// passes the equality check.
void ARdmAccount::start() {
  const std::string email = storedEmail();
  if (email.empty()) return;
  if (auto* f = go_InputAccount.get()) f->setText(email);
  if (auto* f = go_InputEmail.get()) f->setText(email);
}

void ARdmAccount::OnBtnSure() {
  if (closing_) return;
  auto* a = go_InputAccount.get();
  auto* b = go_InputEmail.get();
  if (!a || !b) return;
  std::string email;
  // On either refusal the panel stays open with the typed text, and nothing is stored.
  switch (AccountEmail::Check(a->text(), b->text(), email)) {
    case AccountEmail::Verdict::Mismatch:
      KorvexEx::Call(EventTipMessage(kMismatch));
      return;
    case AccountEmail::Verdict::BadForm:
      KorvexEx::Call(EventTipMessage().SetEmailError());
      return;
    case AccountEmail::Verdict::Ok:
      break;
  }
  // Store first, then announce: the cash-out and waiting screens answer the event by reading the
  // address back from the record.
  storeEmail(email);
  KorvexEx::CallEmpty<EventToUIAccountFilled>();
  closePanel();
}

void ARdmAccount::CloseUI() {
  if (closing_) return;
  // The sound belongs to leaving by the close button; a stored address closes through closePanel
  // without it.
  if (auto* audio = service<IAudio>()) GameEx::SimplePlaySound_Mp3(*audio, "ui_pop_close");
  closePanel();
}

void ARdmAccount::closePanel() {
  if (closing_) return;
  closing_ = true;
  auto* ui = service<IUI>();
  if (!ui || !host()) return;
  ui->CloseUI(host()->gameObject().instanceId(), {});
}

std::string UIRdmAccountPP::storedEmail() const {
  auto* g = global();
  // A missing record and an address never set both read as empty, which callers take as "not
  // filled in yet".
  return g && g->PPEmail() ? *g->PPEmail() : std::string();
}
void UIRdmAccountPP::storeEmail(const std::string& email) {
  if (auto* g = global()) g->UpdatePPEmail(email);
}
std::string UIRdmAccountAM::storedEmail() const {
  auto* g = global();
  return g && g->AMEmail() ? *g->AMEmail() : std::string();
}
void UIRdmAccountAM::storeEmail(const std::string& email) {
  if (auto* g = global()) g->UpdateAMEmail(email);
}

}  // namespace game
