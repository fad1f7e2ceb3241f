#include "game/services/extra/extra_data_manager.hpp"

namespace game {

eng::Task<fw::MaybeError> ExtraDataManager::Start() { return startedOk(); }

}  // namespace game
