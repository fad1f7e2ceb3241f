#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/shell/entity/base_entity_excute.hpp"

namespace game {

// The saved records that the floors above the shell own (the economy's, the lottery's). The
// application adds them at start-up, before the entity manager is first requested, in the order
// they are to be created; the entity manager creates and loads them after the game-progress
// record. The shell so never names a higher floor's record.
class EntityRecords {
 public:
  using Factory = std::function<std::unique_ptr<IEntityExcute>()>;

  // Adds the record of executor E (a BaseEntityExcute<T> with a default constructor).
  template <class E>
  void Add() {
    static_assert(std::is_base_of_v<IEntityExcute, E>, "a record's executor derives from BaseEntityExcute");
    factories_.push_back([] { return std::make_unique<E>(); });
  }

  const std::vector<Factory>& factories() const { return factories_; }

 private:
  std::vector<Factory> factories_;
};

}  // namespace game
