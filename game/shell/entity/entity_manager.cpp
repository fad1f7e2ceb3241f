/*
 * Loads the game record, then one record per registered factory, and finds executors by
 * identifier.
 */
#include "game/shell/entity/entity_manager.hpp"

namespace game {

void EntityManager::load(IEntityExcute& executor, IPersist& persist) {
  executor.Load(persist);
  loaded_.push_back(executor.identifier());
}

EntityManager::EntityManager(IPersist& persist, const EntityRecords& records) {
  load(game_, persist);
  for (const auto& make : records.factories()) {
    auto executor = make();
    load(*executor, persist);
    // Moving the pointer keeps the executor's address, which a save queued during Load still uses.
    records_.push_back(std::move(executor));
  }
}

IEntityExcute* EntityManager::Find(const std::string& identifier) {
  if (identifier == game_.identifier()) return &game_;
  for (auto& r : records_)
    if (r->identifier() == identifier) return r.get();
  return nullptr;
}

}  // namespace game
