/*
 * Decides whether a cash-out request is accepted and builds the JSON reply for either outcome. The
 * rules sit in decide(), which changes nothing in the desk; judge() also keeps the review of an
 * accepted request, while assess() only gives the verdict. The number of reviews kept supplies the
 * next review id, so ids follow the order of acceptance.
 */
#include "tools/redeem_server/cash_out_desk.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace redeem {

namespace {

using nlohmann::json;
using ReplyJson = nlohmann::ordered_json;

// Balances are single-precision on the device; a balance that prints as the item's value must
// cover it even when the two floats differ in their last bits.
constexpr double kCentFraction = 0.00005;

// Padded with zeros to eight digits: 1 gives RDM00000001.
std::string reviewIdFor(std::size_t sequence) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "RDM%08zu", sequence);
  return buf;
}

// The pointer leads into obj and is valid only as long as obj lives; null means that the member is
// absent, which isText and isNumber treat as a mismatch.
const json* member(const json& obj, const char* name) {
  const auto it = obj.find(name);
  return it == obj.end() ? nullptr : &*it;
}

bool isText(const json* v) { return v && v->is_string(); }
bool isNumber(const json* v) { return v && v->is_number(); }

}  // namespace

CashOutVerdict CashOutDesk::refuse(const std::string& message) {
  CashOutVerdict v;
  v.refusal = message;
  // Replies are pure ASCII with other characters escaped, and the replace handler stops dump from
  // throwing on invalid UTF-8.
  v.replyText = ReplyJson{{"isSuccess", false}, {"msg", message}}.dump(-1, ' ', true, ReplyJson::error_handler_t::replace);
  return v;
}

CashOutVerdict CashOutDesk::judge(std::string_view plainBody, const RewardConfig& config, std::int64_t nowSeconds) {
  Review review;
  CashOutVerdict verdict = decide(plainBody, config, nowSeconds, review);
  // decide() may have filled part of the review before refusing, so it is kept only on acceptance.
  if (verdict.accepted) reviews_.push_back(std::move(review));
  return verdict;
}

CashOutVerdict CashOutDesk::assess(std::string_view plainBody, const RewardConfig& config,
                                   std::int64_t nowSeconds) const {
  Review review;
  return decide(plainBody, config, nowSeconds, review);
}

CashOutVerdict CashOutDesk::decide(std::string_view plainBody, const RewardConfig& config, std::int64_t nowSeconds,
                                   Review& review) const {
  // With exceptions turned off, malformed text parses to a discarded value, which is not an object
  // and is refused on the next line.
  const json body = json::parse(plainBody, nullptr, false);
  if (!body.is_object()) return refuse("bad request: the body is not a JSON object");
  const json* info = member(body, "cashInfo");
  if (!info || !info->is_object()) return refuse("bad request: no cashInfo");
  const json* amount = member(*info, "amount");
  const json* itemValue = member(*info, "itemValue");
  const json* itemName = member(*info, "itemName");
  const json* currency = member(*info, "itemCurrency");
  const json* account = member(*info, "paypalAccount");
  const json* email = member(*info, "email");
  // All six members are checked before any is read, because get() throws on a value of the wrong
  // type.
  if (!isNumber(amount) || !isNumber(itemValue) || !isText(itemName) || !isText(currency) || !isText(account) ||
      !isText(email)) {
    return refuse("bad request: cashInfo is incomplete");
  }

  review.currency = currency->get<std::string>();
  review.itemName = itemName->get<std::string>();
  review.itemValue = itemValue->get<double>();
  review.amount = amount->get<double>();
  review.account = account->get<std::string>();
  review.email = email->get<std::string>();

  if (!config.hasCurrency(review.currency)) return refuse("unknown currency " + review.currency);
  // The whole-balance item is let through without a lookup in the configuration; other names must
  // be listed for the currency.
  if (review.itemName != kWholeBalanceItem && !config.itemValue(review.currency, review.itemName)) {
    return refuse("unknown item " + review.itemName);
  }
  if (review.amount <= 0) return refuse("the account is empty");
  if (review.itemValue <= 0) return refuse("nothing to cash out");
  // For an item of 10, a balance of 9.99997 passes since the sum is 10.00002, while 9.9999 reaches
  // only 9.99995 and is refused.
  if (review.amount + kCentFraction < review.itemValue) return refuse("not enough balance");

  // With 2 reviews kept, this one becomes RDM00000003. Since assess() stores nothing, calling it
  // repeatedly yields the same id.
  review.reviewId = reviewIdFor(reviews_.size() + 1);
  review.timestamp = nowSeconds;

  CashOutVerdict v;
  v.accepted = true;
  v.replyText = ReplyJson{{"isSuccess", true}, {"data", {{"reviewId", review.reviewId}, {"timestamp", review.timestamp}}}}
                    .dump(-1, ' ', true, ReplyJson::error_handler_t::replace);
  return v;
}

}  // namespace redeem
