#pragma once
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "framework/core/behaviour_host.hpp"

namespace fw {

// A panel the UI kit has open: its template name, its page object (whose host carries the panel
// behaviour) and its sorting layer.
struct PanelEntity {
  std::string assetName;
  eng::Handle<eng::GameObject> page;
  eng::Handle<BehaviourHost> host;
  int sortingLayerId = 0;
  int pageInstanceId = 0;
  bool useMask = false;
  eng::Color maskColor = eng::Color::black();
  bool closeByMask = false;

  eng::GameObject* gameObject() const { return page.get(); }
};

// Put on a template's root to place its panel on a sorting layer (higher draws above).
class PanelSettings final : public eng::Component {
 public:
  explicit PanelSettings(int sortingLayer = 0) : sortingLayerId(sortingLayer) {}
  int sortingLayerId;
};

// The dark mask behind a panel; a press on it closes the panel when closeByMask is set.
class PanelMask final : public eng::Component {
 public:
  PanelMask(eng::Color c, bool closes) : color(c), closeByMask(closes) {}
  eng::Color color;
  bool closeByMask;
};

}  // namespace fw
