/*
 * Picks the cash offer for a merge or a tapped ball from the player's flags and the counts passed
 * in, without sending anything itself.
 */
#include "game/board/flow/reward_check.hpp"

#include "engine/core/random.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/shell/entity/entity_manager.hpp"

namespace game {

FirstOffers FirstOffers::Read(IEntityManager& entities) {
  auto& record = entities.Get<RdmGlobalEntityExcute>();
  return {record.IsFirstPP(), record.IsFirstAM()};
}

// The first match wins: uncollected free offers, then special balls in the merge, then a combo of
// three or more. With both flags true, mergeCount 4 and no special balls, a draw of 1 gives
// ComboAM and a draw of 2 gives ComboPP.
std::optional<CashOffer> RewardCheck::Decide(FirstOffers first, int mergeCount, int ppcount, int amCount,
                                             eng::Random& random) {
  if (!first.IsFirstPP) return CashOffer{"PayPal", "FreePP"};
  if (!first.IsFirstAM) return CashOffer{"Amazon", "FreeAM"};
  if (ppcount >= 1) return CashOffer{"PayPal", "LevelPP"};
  if (amCount >= 1) return CashOffer{"Amazon", "LevelAM"};
  if (mergeCount >= 3) {
    int r = random.range(0, 10);
    return r >= 2 ? CashOffer{"PayPal", "ComboPP"} : CashOffer{"Amazon", "ComboAM"};
  }
  return std::nullopt;
}

CashOffer RewardCheck::ForPPBall(FirstOffers first) {
  return first.IsFirstPP ? CashOffer{"PayPal", "LevelPP"} : CashOffer{"PayPal", "FreePP"};
}

CashOffer RewardCheck::ForAmaBall(FirstOffers first) {
  return first.IsFirstAM ? CashOffer{"Amazon", "LevelAM"} : CashOffer{"Amazon", "FreeAM"};
}

}  // namespace game
