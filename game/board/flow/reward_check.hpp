#pragma once
#include <optional>
#include <string>

namespace eng {
class Random;
}

namespace game {

class IEntityManager;

// Whether the player has collected the free PayPal and Amazon offers (the reward record's flags).
struct FirstOffers {
  bool IsFirstPP = false;
  bool IsFirstAM = false;
  // Read from the reward-currency record.
  static FirstOffers Read(IEntityManager& entities);
};

struct CashOffer {
  std::string currency;
  std::string eventName;
  bool operator==(const CashOffer&) const = default;
};

// Which cash offer, if any, a merge names to the cash-event service (once that service is ready).
struct RewardCheck {
  static std::optional<CashOffer> Decide(FirstOffers first, int mergeCount, int ppcount, int amCount,
                                         eng::Random& random);
  // The offer a tapped PayPal or Amazon ball names.
  static CashOffer ForPPBall(FirstOffers first);
  static CashOffer ForAmaBall(FirstOffers first);
};

}  // namespace game
