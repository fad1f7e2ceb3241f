#pragma once
#include <string>

#include "engine/core/handle.hpp"
#include "game/shell/ui/i18n_layout.hpp"

namespace eng::ui {
class Image;
}

namespace game {

// An image whose sprite is the region's picture of its key.
class I18NImage final : public I18NLayout {
 public:
  bool IsAutoSize = false;
  std::string I18NKey;
  eng::Handle<eng::ui::Image> Image;

 protected:
  void Awake() override;
  void OnRefreshValue() override;
};

}  // namespace game
