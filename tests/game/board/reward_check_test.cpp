/*
 * Checks which cash offer a merge earns. Decide tries the free offers first, then the special
 * balls, then the combo length, and gives nothing when none applies; the two ball functions answer
 * for a single ball by the same free-offer flags.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/random.hpp"
#include "game/board/flow/reward_check.hpp"

namespace {

using game::CashOffer;
using game::FirstOffers;
using game::RewardCheck;

TEST(RewardCheck, FreeOffersFirstThenSpecialBallsThenCombos) {
  struct Case {
    FirstOffers first;
    int merge, pp, am;
    std::optional<CashOffer> offer;
  };
  // The flags say which free offers are already collected, PayPal first. In the third row a PayPal
  // ball was merged, yet the uncollected Amazon offer wins.
  const Case cases[] = {
      {{false, false}, 2, 0, 0, CashOffer{"PayPal", "FreePP"}},
      {{false, true}, 0, 0, 0, CashOffer{"PayPal", "FreePP"}},
      {{true, false}, 2, 1, 0, CashOffer{"Amazon", "FreeAM"}},
      {{true, true}, 2, 1, 1, CashOffer{"PayPal", "LevelPP"}},
      {{true, true}, 2, 0, 1, CashOffer{"Amazon", "LevelAM"}},
      {{true, true}, 2, 0, 0, std::nullopt},
      {{true, true}, 0, 0, 0, std::nullopt},
  };
  eng::Random random(3);
  for (const auto& c : cases)
    EXPECT_EQ(RewardCheck::Decide(c.first, c.merge, c.pp, c.am, random), c.offer) << c.merge << c.pp << c.am;
}

TEST(RewardCheck, CombosOfThreeOrMoreArePayPalEightTimesInTen) {
  eng::Random random(11);
  int pp = 0, am = 0;
  for (int i = 0; i < 10000; ++i) {
    auto offer = RewardCheck::Decide({true, true}, 3, 0, 0, random);
    ASSERT_TRUE(offer);
    (offer->eventName == "ComboPP" ? pp : am) += 1;
    if (offer->eventName != "ComboPP") {
      EXPECT_EQ(*offer, (CashOffer{"Amazon", "ComboAM"}));
    }
  }
  // With 10000 draws at 0.8 the standard deviation is 0.004, so 0.02 leaves five of them, and the
  // fixed seed repeats the same draws.
  EXPECT_NEAR(pp / 10000.0, 0.8, 0.02);
}

TEST(RewardCheck, SpecialBallsNameFreeOffersUntilCollected) {
  EXPECT_EQ(RewardCheck::ForPPBall({false, false}), (CashOffer{"PayPal", "FreePP"}));
  EXPECT_EQ(RewardCheck::ForPPBall({true, false}), (CashOffer{"PayPal", "LevelPP"}));
  EXPECT_EQ(RewardCheck::ForAmaBall({true, false}), (CashOffer{"Amazon", "FreeAM"}));
  EXPECT_EQ(RewardCheck::ForAmaBall({true, true}), (CashOffer{"Amazon", "LevelAM"}));
}

}  // namespace
