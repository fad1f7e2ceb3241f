#pragma once
#include "tools/redeem_server/reward_config.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace redeem {

// An accepted cash-out, as the server keeps it.
struct Review {
  std::string reviewId;
  std::int64_t timestamp = 0;  // Unix seconds
  std::string currency;
  std::string itemName;
  double itemValue = 0;
  double amount = 0;  // the player's whole balance of that currency when asking
  std::string account;
  std::string email;
};

struct CashOutVerdict {
  bool accepted = false;
  std::string replyText;  // plain JSON reply, before enciphering
  std::string refusal;    // why it was refused; empty when accepted
};

// Judges cash-out requests. The game asks for a catalogue item (or the whole balance, "AllAmount")
// and sends its balance with it; the desk pays out only what the balance covers.
class CashOutDesk {
public:
  static constexpr const char* kWholeBalanceItem = "AllAmount";

  // `plainBody` is the deciphered request body. An accepted request is recorded as a review.
  CashOutVerdict judge(std::string_view plainBody, const RewardConfig& config, std::int64_t nowSeconds);
  // The verdict that judge would give, without recording anything.
  CashOutVerdict assess(std::string_view plainBody, const RewardConfig& config, std::int64_t nowSeconds) const;
  static CashOutVerdict refuse(const std::string& message);

  const std::vector<Review>& reviews() const { return reviews_; }

private:
  CashOutVerdict decide(std::string_view plainBody, const RewardConfig& config, std::int64_t nowSeconds,
                        Review& review) const;

  std::vector<Review> reviews_;
};

}  // namespace redeem
