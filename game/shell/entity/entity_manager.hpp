#pragma once
#include <string>
#include <vector>

#include "framework/core/container.hpp"
#include "game/economy/records/daily_entity.hpp"
#include "game/economy/records/rdm_gaming_entity.hpp"
#include "game/economy/records/shop_entity.hpp"
#include "game/economy/records/spin_entity.hpp"
#include "game/economy/records/tasks_entity.hpp"
#include "game/lottery/records/lotto_entity.hpp"
#include "game/services/persist/persist.hpp"
#include "game/shell/entity/game_entity_excute.hpp"

namespace game {

// The owner of the seven saved records' executors. Other code reaches a record only through
// its executor here.
class IEntityManager {
 public:
  virtual ~IEntityManager() = default;
  virtual game::GameEntityExcute& GameEntityExcute() = 0;
  virtual game::ShopEntityExecute& ShopEntityExecute() = 0;
  virtual game::RdmGlobalEntityExcute& RdmGlobalEntityExcute() = 0;
  virtual game::DailyEntityExcute& DailyEntityExcute() = 0;
  virtual game::SpinEntityExecute& SpinEntityExecute() = 0;
  virtual game::TaskEntityExcute& TaskEntityExcute() = 0;
  virtual game::LottoEntityExecute& LottoEntityExecute() = 0;
  // The records' identifiers in the order they were loaded.
  virtual const std::vector<std::string>& LoadedRecords() const = 0;
};

// Creates the executors and loads their records when it is made (at the first request), in the
// order game progress, shop, reward-currency global, spin, daily, tasks, lottery. They live for
// the whole run; there is no reload.
class EntityManager final : public IEntityManager {
 public:
  using Inject = fw::Inject<IPersist>;

  explicit EntityManager(IPersist& persist);

  game::GameEntityExcute& GameEntityExcute() override { return game_; }
  game::ShopEntityExecute& ShopEntityExecute() override { return shop_; }
  game::RdmGlobalEntityExcute& RdmGlobalEntityExcute() override { return rdmGlobal_; }
  game::DailyEntityExcute& DailyEntityExcute() override { return daily_; }
  game::SpinEntityExecute& SpinEntityExecute() override { return spin_; }
  game::TaskEntityExcute& TaskEntityExcute() override { return task_; }
  game::LottoEntityExecute& LottoEntityExecute() override { return lotto_; }
  const std::vector<std::string>& LoadedRecords() const override { return loaded_; }

 private:
  template <class Executor>
  void load(Executor& executor, IPersist& persist);

  // Declared in the order of creation.
  game::GameEntityExcute game_;
  game::ShopEntityExecute shop_;
  game::RdmGlobalEntityExcute rdmGlobal_;
  game::SpinEntityExecute spin_;
  game::DailyEntityExcute daily_;
  game::TaskEntityExcute task_;
  game::LottoEntityExecute lotto_;
  std::vector<std::string> loaded_;
};

}  // namespace game
