#pragma once
#include "framework/core/container.hpp"
#include "game/board/rdm/lotto_draw_state.hpp"
#include "game/shell/entity/entity_manager.hpp"

namespace game {

// The reward bar's view of the lottery record, read from the record's executor.
class LottoDrawState final : public ILottoDrawState {
 public:
  using Inject = fw::Inject<IEntityManager>;
  explicit LottoDrawState(IEntityManager& entities) : entities_(entities) {}

  std::int64_t LastDrawTicks() override;
  bool Given() override;

 private:
  IEntityManager& entities_;
};

}  // namespace game
