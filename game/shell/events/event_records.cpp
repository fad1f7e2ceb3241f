/*
 * Builds the texts of the toast record. The chained setters use an English sentence as the lookup
 * key in the common localisation group and replace Message, while the static makers store fixed
 * English text without a lookup.
 */
#include "game/shell/events/event_records.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/log.hpp"
#include "framework/core/core.hpp"
#include "framework/i18n/localization.hpp"

namespace game {

EventTipMessage::EventTipMessage() {
  // The lookup needs this pointer, so it is set before the first call of text. With no running
  // core it stays null and the key itself becomes the message.
  if (auto* core = fw::Core::main()) localization_ = core->container().tryResolve<fw::Localization>();
  Message = text("NO ADS");
}

std::string EventTipMessage::text(const std::string& key) const {
  return localization_ ? localization_->text(key, fw::Localization::kCommonGroup) : key;
}

EventTipMessage& EventTipMessage::SetNotEnoughMoney() {
  // The literal is the lookup key letter for letter, so editing it changes which entry is asked
  // for.
  Message = text("Not enought money");
  eng::Log::info("TipInfo {}", Message);
  return *this;
}
EventTipMessage& EventTipMessage::SetFailLoadTime() {
  Message = text("Server time is loading");
  return *this;
}
EventTipMessage& EventTipMessage::SetFillIphoneInfoSuc() {
  Message = text("Congratulation！The iPhone 12 Pro will deliver after 30 working days.");
  return *this;
}
EventTipMessage& EventTipMessage::SetCheckUserInfo(const std::string& key) {
  std::string lower = key;
  // The lambda takes an unsigned char because tolower is undefined for negative char values.
  // "Email" becomes "email", and the key looked up is "Please enter email".
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  Message = text("Please enter " + lower);
  return *this;
}
EventTipMessage& EventTipMessage::SetEmailError() {
  Message = text("Email format error, e.g. example@mail.com");
  return *this;
}
EventTipMessage& EventTipMessage::SetSendReviewFail() {
  Message = text("Server not responding");
  return *this;
}
EventTipMessage& EventTipMessage::SetPleasePatient() {
  Message = text("Will be redeemed within 14 working days, please be patient!");
  return *this;
}

EventTipMessage EventTipMessage::NetworkError() {
  // The default constructor first fills in the "NO ADS" text, which the next line replaces.
  EventTipMessage m;
  m.Message = "Server time loading failed!";
  return m;
}
EventTipMessage EventTipMessage::PlayIdNull() {
  EventTipMessage m;
  m.Message = "Please enter Player Id!";
  return m;
}
EventTipMessage EventTipMessage::NotEnoughDiamond() {
  EventTipMessage m;
  m.Message = "Not Enough Diamond";
  return m;
}

}  // namespace game
