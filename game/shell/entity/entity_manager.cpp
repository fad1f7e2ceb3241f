#include "game/shell/entity/entity_manager.hpp"

namespace game {

template <class Executor>
void EntityManager::load(Executor& executor, IPersist& persist) {
  executor.Load(persist);
  loaded_.push_back(executor.identifier());
}

EntityManager::EntityManager(IPersist& persist) {
  load(game_, persist);
  load(shop_, persist);
  load(rdmGlobal_, persist);
  load(spin_, persist);
  load(daily_, persist);
  load(task_, persist);
  load(lotto_, persist);
}

}  // namespace game
