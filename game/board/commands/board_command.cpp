/*
 * Ties a command to the runner's clear token: the first clear after watchClear calls OnCleared
 * once, unless unwatchClear or destruction removes the registration.
 */
#include "game/board/commands/board_command.hpp"

#include "framework/core/core.hpp"
#include "game/board/command/command.hpp"

namespace game {

BoardCommand::~BoardCommand() { unwatchClear(); }

void BoardCommand::watchClear() {
  auto* core = fw::Core::main();
  if (!core || !core->container().isBound<ICommand>()) return;
  token_ = core->container().resolve<ICommand>().ClearToken();
  std::weak_ptr<BoardCommand> weak = weak_from_this();
  registration_ = token_.onCancel([weak] {
    if (auto self = weak.lock(); self && !self->cleared_) {
      self->cleared_ = true;
      // Zeroed so that a later unwatchClear leaves the fired registration alone.
      self->registration_ = 0;
      self->OnCleared();
    }
  });
}

void BoardCommand::unwatchClear() {
  if (registration_) token_.unregister(registration_);
  registration_ = 0;
}

}  // namespace game
