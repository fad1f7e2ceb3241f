#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace eng::ui {
class RectTransform;
}

namespace game {

class ISprCon;

// A screen part laid out for one region: when the region in use is its own (or, for a default
// part with no region, any region), it refreshes its content and, with UseLayout, takes its
// position, size and rotation. It follows region changes while it lives.
class I18NLayout : public eng::Component {
 public:
  eng::Handle<eng::ui::RectTransform> RectTransform;
  ISprCon* Theme = nullptr;
  eng::Vec2 Position{};
  eng::Vec2 SizeData{};
  eng::Vec3 Rotation{};  // degrees; only Z turns a screen part
  bool Default = false;
  bool UseLayout = false;
  std::string RegionName;
  std::string CurrentRegionName;

  // Whether this region's values apply now.
  bool Applies() const;
  virtual void RefreshValue();

 protected:
  void awake() final;
  void onDestroy() override;
  // The creation hook: takes the sprite service and the region, then refreshes.
  virtual void Awake();
  virtual void OnRefreshValue() {}

 private:
  std::uint64_t regionHandler_ = 0;
};

// A region layout of a plain rectangle.
class I18NRect final : public I18NLayout {};

// Marks a part whose text reads right to left in Arabic.
class I18NEnbaleArabicRTL final : public eng::Component {};

}  // namespace game
