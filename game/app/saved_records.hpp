#pragma once

namespace game {

class EntityRecords;

// Registers the economy's and the lottery's saved records with the entity manager's list, in the
// order they are created after the game-progress record: shop, reward-currency global, spin,
// daily, tasks, lottery.
void registerSavedRecords(EntityRecords& records);

}  // namespace game
