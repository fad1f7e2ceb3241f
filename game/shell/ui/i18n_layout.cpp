/*
 * Keeps a part in step with the region in use. Awake subscribes to region events, takes the
 * current region from the sprite service and refreshes once; a later event stores the new name and
 * refreshes again. A refresh first asks Applies, then lets the derived class update its content,
 * and sets the layout last.
 */
#include "game/shell/ui/i18n_layout.hpp"

#include <algorithm>
#include <any>
#include <cctype>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/core/core.hpp"
#include "framework/i18n/localization.hpp"
#include "game/shell/sprite/spr_con.hpp"

namespace game {

namespace {
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

void I18NLayout::awake() { Awake(); }

void I18NLayout::Awake() {
  auto* core = fw::Core::main();
  if (core) {
    // The handler captures a handle instead of this, so an event that finds the part destroyed
    // does nothing.
    eng::Handle<I18NLayout> self(this);
    regionHandler_ = core->events().on(
        fw::Localization::kRegionEvent, fw::Localization::kFrameworkGroup, [self](const std::any& payload) {
          auto* me = self.get();
          if (!me) return;
          const auto* region = std::any_cast<std::string>(&payload);
          // A payload that is not a string leaves the region name empty.
          me->CurrentRegionName = region ? lower(*region) : std::string{};
          me->RefreshValue();
        });
    Theme = core->container().tryResolve<ISprCon>();
  }
  if (Theme) CurrentRegionName = Theme->RegionName();
  if (auto* rect = gameObject().getComponent<eng::ui::RectTransform>()) RectTransform = rect;
  RefreshValue();
}

void I18NLayout::onDestroy() {
  if (auto* core = fw::Core::main(); core && regionHandler_) core->events().off(regionHandler_);
  regionHandler_ = 0;
}

bool I18NLayout::Applies() const {
  // A part with RegionName "ar" matches only "ar"; a Default part without a name takes "en"
  // through the second half and an empty region through the first.
  return CurrentRegionName == RegionName || (Default && RegionName.empty() && CurrentRegionName != RegionName);
}

void I18NLayout::RefreshValue() {
  auto* core = fw::Core::main();
  if (!core || !core->isRunning() || !Applies()) return;
  OnRefreshValue();
  if (!UseLayout) return;
  // Set after the content, so that SizeData wins over a size OnRefreshValue has set, such as an
  // image's native size.
  if (auto* rect = RectTransform.get()) {
    rect->setAnchoredPosition(Position);
    rect->setSize(SizeData);
    rect->transform().setLocalRotation(Rotation.z);
  }
}

}  // namespace game
