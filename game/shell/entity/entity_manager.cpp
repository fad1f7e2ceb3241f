#include "game/shell/entity/entity_manager.hpp"

namespace game {

EntityManager::EntityManager()
    : loaded_{"GameEntity", "ShopEntity", "RdmGamingEntity", "SpinEntity", "DailyEntity", "TasksEntity", "LottoEntity"} {}

}  // namespace game
