#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/economy/rdm/can_show_result.hpp"
#include "game/economy/rdm/init_info.hpp"
#include "game/economy/rdm/rdm_config.hpp"

namespace game::RdmNS {

class RdmSdk;

// What a cash-out reply says: accepted with a review id and its Unix-second time, refused with the
// server's reason, or nothing readable. "isSuccess" true is an acceptance even when the review id
// (then empty) or the time (then none) is missing or out of range: the server has taken the request.
struct ReviewReply {
  enum class Kind { Accepted, Refused, Unreadable };
  Kind kind = Kind::Unreadable;
  std::string reviewId;
  std::optional<std::int32_t> timestamp;
  std::string msg;
};
ReviewReply readReviewReply(const std::string& text);

using ReviewSuccessDelegate = std::function<void(const std::string& reviewId, std::int32_t timestamp)>;
using ReviewFailDelegate = std::function<void(std::int64_t code, const std::string& message)>;

// Cash-outs ("reviews") and credits. One cash-out runs at a time: a second request while one is on
// its way is refused at once (kRdmBusy), so one press can never debit twice, and a balance that does
// not cover the item is refused before anything is sent (kRdmBalanceTooLow). Every request ends in
// exactly one of its own two callbacks; the balance changes only after an accepted reply, and an
// accepted reply is always recorded: debit, review id, success.
class RdmCallbackManager {
 public:
  explicit RdmCallbackManager(RdmSdk& rdmSdk) : rdmSdk_(rdmSdk) {}

  void SendReviewByItem(const std::string& email, const std::string& account, const RdmItem& item,
                        ReviewSuccessDelegate success, ReviewFailDelegate fail);
  // Credits a decided offer and saves the store.
  void CollectCash(const CanShowResult& result);
  bool reviewRunning() const { return running_; }

  // The cash-out body: members in the server's order, the whole balance of the item's currency
  // as "amount", and every stored value as "achievement".
  static std::string ReviewBody(const InitInfo& info, const std::string& packageName, float amount,
                                const std::string& email, const std::string& account, const RdmItem& item);

 private:
  struct Request {
    RdmItem item;
    ReviewSuccessDelegate success;
    ReviewFailDelegate fail;
  };
  void SendReviewSuccess(const Request& request, const std::string& text);
  void SendReviewFail(const Request& request, std::int64_t code, const std::string& message);

  RdmSdk& rdmSdk_;
  bool running_ = false;
};

}  // namespace game::RdmNS
