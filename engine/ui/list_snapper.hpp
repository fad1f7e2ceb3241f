#pragma once
#include <memory>

#include "engine/core/component.hpp"
#include "engine/ui/signal.hpp"

namespace eng::ui {

class ListViewHolder;
class RecyclingList;

// Brings the recycling list on its object to rest with an item at the viewport's centre (the
// marker): once the list coasts slower than the threshold, it stops it and glides the nearest
// item to the centre.
class ListSnapper final : public Component {
 public:
  float snapWhenSpeedBelow = 150;  // UI units a second
  float snapSeconds = 0.25f;

  // The holder nearest the centre: the one the list comes to rest on.
  ListViewHolder* middleHolder() const;
  bool isSnapping() const { return snapping_; }
  // After each snap that came to rest.
  Signal<>& onSnapped() { return onSnapped_; }

 protected:
  void lateUpdate() override;

 private:
  RecyclingList* list() const;
  bool snapping_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the glide may outlive this
  Signal<> onSnapped_;
};

}  // namespace eng::ui
