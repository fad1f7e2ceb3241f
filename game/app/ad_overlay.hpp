#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "framework/core/behaviour.hpp"

namespace eng::ui {
class Label;
}
namespace fw {
class AssetLoader;
}

namespace game {

// The desktop's picture of an advertisement the simulated SDK is showing: a full-screen card with
// a countdown and a close control. A phone shows the SDK's own; this stands in for it.
class UIAdOverlay final : public fw::Behaviour {
 public:
  static constexpr const char* kClassName = "UIAdOverlay";
  static constexpr const char* kTemplate = "Assets/Asset/Prefabs/UI/UIAdOverlay.prefab";

 protected:
  void awake() override;
  void update() override;

 private:
  eng::Handle<eng::ui::Label> countdown_;
};

// Opens the overlay while the simulated SDK shows an advertisement.
class AdOverlayWatcher final : public eng::Component {
 protected:
  void update() override;

 private:
  int pageId_ = 0;
};

void registerAdOverlayTemplate(fw::AssetLoader& loader);

}  // namespace game
