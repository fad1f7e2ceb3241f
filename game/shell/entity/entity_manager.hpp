#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/container.hpp"
#include "game/services/persist/persist.hpp"
#include "game/shell/entity/entity_records.hpp"
#include "game/shell/entity/game_entity_excute.hpp"

namespace game {

// The owner of the saved records' executors: the game-progress record, then the records the
// application registered (EntityRecords). Other code reaches a record only through its executor
// here.
class IEntityManager {
 public:
  virtual ~IEntityManager() = default;
  virtual game::GameEntityExcute& GameEntityExcute() = 0;
  // The executor of a registered record by its identifier (its record's simple class name), or
  // null when no such record was registered.
  virtual IEntityExcute* Find(const std::string& identifier) = 0;
  // The records' identifiers in the order they were loaded.
  virtual const std::vector<std::string>& LoadedRecords() const = 0;

  // The executor of type E (`Get<ShopEntityExecute>()`); a record that was never registered is a
  // fault of the start-up code and throws.
  template <class E>
  E& Get() {
    auto* executor = dynamic_cast<E*>(Find(E::Record::kName));
    if (!executor) throw std::logic_error(std::string("no saved record registered as ") + E::Record::kName);
    return *executor;
  }
};

// Creates the executors and loads their records when it is made (at the first request): the
// game-progress record first, then the registered ones in their order. They live for the whole
// run; there is no reload.
class EntityManager final : public IEntityManager {
 public:
  using Inject = fw::Inject<IPersist, EntityRecords>;

  EntityManager(IPersist& persist, const EntityRecords& records);

  game::GameEntityExcute& GameEntityExcute() override { return game_; }
  IEntityExcute* Find(const std::string& identifier) override;
  const std::vector<std::string>& LoadedRecords() const override { return loaded_; }

 private:
  void load(IEntityExcute& executor, IPersist& persist);

  game::GameEntityExcute game_;
  std::vector<std::unique_ptr<IEntityExcute>> records_;  // in the order of creation
  std::vector<std::string> loaded_;
};

}  // namespace game
