#include "game/economy/rdm/rdm_callback_manager.hpp"

#include <cmath>
#include <limits>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "game/economy/json/json_body.hpp"
#include "game/economy/json/lenient_json.hpp"
#include "game/economy/money/cents.hpp"
#include "game/economy/rdm/rdm_achievement_manager.hpp"
#include "game/economy/rdm/rdm_base.hpp"
#include "game/economy/rdm/rdm_sdk.hpp"
#include "game/economy/rdm/rdm_store.hpp"
#include "game/economy/rdm/rdm_transport.hpp"

namespace game::RdmNS {

std::string RdmCallbackManager::ReviewBody(const InitInfo& info, const std::string& packageName, float amount,
                                           const std::string& email, const std::string& account, const RdmItem& item) {
  JsonBodyWriter w;
  w.beginObject()
      .member("gameId", info.gameId)
      .member("packageName", packageName)
      .member("system", RdmBase::GetSystem())
      .member("deviceId", info.deviceId)
      .member("idfa", info.idfa)
      .key("cashInfo")
      .beginObject()
      .member("amount", amount)
      .member("paypalAccount", account)
      .member("email", email)
      .member("itemName", item.name)
      .member("itemValue", item.value)
      .member("itemCurrency", item.currency)
      .endObject()
      .key("achievement")
      .beginObject();
  // The "achievement" object is still open from the chain above, so the stored pairs become its
  // members. The two endObject() calls below then close it and the body, in that order.
  for (auto& [k, v] : RdmStore::GetAll()) w.member(k, v);
  w.endObject().endObject();
  return w.text();
}

void RdmCallbackManager::SendReviewByItem(const std::string& email, const std::string& account, const RdmItem& item,
                                          ReviewSuccessDelegate success, ReviewFailDelegate fail) {
  if (running_) {
    if (fail) fail(kRdmBusy, "a redeem request is already on its way");
    return;
  }
  // The balance in whole cents, as it is shown and compared.
  const float amount = RoundToCents(rdmSdk_.achievementManager->GetCash(item.currency));
  // Refused here, while nothing has left the device: once the server accepts, it has paid.
  if (!std::isfinite(item.value) || !Affords(amount, item.value)) {
    if (fail) fail(kRdmBalanceTooLow, "the balance does not cover the item");
    return;
  }
  running_ = true;
  auto request = std::make_shared<Request>(Request{item, std::move(success), std::move(fail)});
  const std::string body = ReviewBody(rdmSdk_.initInfo, rdmSdk_.packageName(), amount, email, account, item);
  // The body holds the e-mail address, the payout account and the device: only the address is logged.
  RdmBase::Log("send review to " + rdmSdk_.CASH_URL());
  RdmTransport::HttpPostJson(
      rdmSdk_, rdmSdk_.CASH_URL(), body, rdmSdk_.AES_SECRET(),
      [this, request](const std::string& text) { SendReviewSuccess(*request, text); },
      [this, request](std::int64_t code, const std::string& message) { SendReviewFail(*request, code, message); });
}

ReviewReply readReviewReply(const std::string& text) {
  ReviewReply reply;
  auto doc = readFirstJsonValue(text);
  const auto accepted = doc ? jsonBool(*doc, "isSuccess") : std::nullopt;
  // The reply starts out as Unreadable, so returning it untouched reports text that does not parse
  // or has no readable "isSuccess".
  if (!accepted) return reply;
  if (!*accepted) {
    reply.kind = ReviewReply::Kind::Refused;
    reply.msg = jsonText(*doc, "msg").value_or("");
    return reply;
  }
  reply.kind = ReviewReply::Kind::Accepted;
  const JsonDoc* data = jsonMember(*doc, "data");
  const auto reviewId = data ? jsonText(*data, "reviewId") : std::nullopt;
  const auto timestamp = data ? jsonInteger(*data, "timestamp") : std::nullopt;
  // The range is tested on the 64-bit number, before the cast. A time given in milliseconds, such
  // as 1700000000000, does not fit and is left as none.
  const bool timeFits = timestamp && *timestamp >= std::numeric_limits<std::int32_t>::min() &&
                        *timestamp <= std::numeric_limits<std::int32_t>::max();
  if (reviewId) reply.reviewId = *reviewId;
  if (timeFits) reply.timestamp = static_cast<std::int32_t>(*timestamp);
  return reply;
}

void RdmCallbackManager::SendReviewSuccess(const Request& request, const std::string& text) {
  const ReviewReply reply = readReviewReply(text);
  // Both failing kinds leave through SendReviewFail, which also lowers running_; only an
  // acceptance reaches the debit below.
  switch (reply.kind) {
    case ReviewReply::Kind::Unreadable:
      return SendReviewFail(request, kRdmUnreadableReply, "the redeem reply does not read");
    case ReviewReply::Kind::Refused:
      RdmBase::Log("review is not pass right now. reason:" + reply.msg);
      return SendReviewFail(request, kRdmRefused, "review is not pass right now." + reply.msg);
    case ReviewReply::Kind::Accepted:
      break;
  }
  // The server has paid: the cash-out is recorded whatever happened to the balance meanwhile, and
  // whatever its reply lacks. Told it failed, the player would submit again and be paid twice.
  if (reply.reviewId.empty() || !reply.timestamp)
    RdmBase::Warn("an accepted cash-out reply lacks its review id or time; it is recorded with what it has");
  // Without a usable server time the device's clock stands in, cut to whole Unix seconds.
  const std::int32_t timestamp = reply.timestamp.value_or(
      static_cast<std::int32_t>(rdmSdk_.engine().clock().unixMilliseconds() / 1000));
  auto& store = *rdmSdk_.achievementManager;
  // SubCash would refuse if the balance had fallen below the item's value. With an item of 10 and
  // 8 left, this debit goes through and leaves 0.
  store.SubCashPaid(request.item.currency, request.item.value);
  if (!reply.reviewId.empty()) store.SaveReviewID(reply.reviewId);
  store.Save();
  // Lowered after the save, so the record is complete before another cash-out can start or the
  // caller hears of this one.
  running_ = false;
  if (request.success) request.success(reply.reviewId, timestamp);
}

void RdmCallbackManager::SendReviewFail(const Request& request, std::int64_t code, const std::string& message) {
  // Lowered first, so a fail callback that retries at once is not answered with kRdmBusy. The
  // balance is not touched on this path.
  running_ = false;
  if (request.fail) request.fail(code, message);
}

void RdmCallbackManager::CollectCash(const CanShowResult& result) {
  auto& store = *rdmSdk_.achievementManager;
  store.AddCash(result);
  store.Save();
}

}  // namespace game::RdmNS
