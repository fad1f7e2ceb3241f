#pragma once
#include "framework/core/behaviour.hpp"
#include "framework/ui/panel_entity.hpp"

namespace game {

// The panel base of most game screens: shows, hides and closes its own panel.
class XExtraBehavior : public fw::Behaviour {
 public:
  // The kit's entity of this panel, or none when the behaviour is not on an open panel.
  fw::PanelEntity* Entity() const;
  // Hide and Show act on the panel directly; no message is sent.
  void Hide();
  void Show();
  // Asks the UI manager to close this panel by its page's instance id.
  void Close();
};

// For panels opened through the queue.
class XQueueBehavior : public XExtraBehavior {
 public:
  void Close();
};

}  // namespace game
