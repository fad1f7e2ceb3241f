/*
 * Lets a panel's own behaviour show, hide or close its panel, by finding the kit entity for the
 * game object it runs on. Show and Hide go straight to the kit, while Close goes through the UI
 * manager so that its record is updated too.
 */
#include "game/services/ui/x_extra_behavior.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "framework/core/behaviour_host.hpp"
#include "framework/core/core.hpp"
#include "framework/ui/ui_kit.hpp"
#include "game/services/ui/ui.hpp"

namespace game {

fw::PanelEntity* XExtraBehavior::Entity() const {
  auto* core = fw::Core::main();
  // A behaviour without a host has no panel, so callers must expect null.
  if (!host() || !core) return nullptr;
  auto* kit = core->container().tryResolve<fw::UIKit>();
  return kit ? kit->entity(host()->gameObject().instanceId()) : nullptr;
}

void XExtraBehavior::Hide() {
  // Skips the manager, so no hide message is sent to the panel.
  if (auto* e = Entity()) fw::Core::main()->container().resolve<fw::UIKit>().hide(*e);
}

void XExtraBehavior::Show() {
  if (auto* e = Entity()) fw::Core::main()->container().resolve<fw::UIKit>().show(*e);
}

void XExtraBehavior::Close() {
  auto* e = Entity();
  if (!e) {
    eng::Log::warning("XExtraBehavior.Close on a panel that is not open");
    return;
  }
  fw::Core::main()->container().resolve<IUI>().CloseUI(e->pageInstanceId, {});
}

void XQueueBehavior::Close() {
  auto* e = Entity();
  if (!e) {
    eng::Log::warning("XQueueBehavior.Close on a panel that is not open");
    return;
  }
  auto& ui = fw::Core::main()->container().resolve<IUI>();
  ui.CloseUI(e->pageInstanceId, {});
  // After the close, so the next queued panel opens once this one is gone; an empty queue opens
  // nothing.
  ui.DequeueUI();
}

}  // namespace game
