#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/render/sorting_layers.hpp"

namespace eng {

// Sorts every renderer below it (and on its own object) as one unit at its own layer and order;
// inside the group they sort by their own layer and order.
class SortingGroup final : public Component {
 public:
  ~SortingGroup() override;
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void setSortingLayerName(std::string name);
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order);

 protected:
  void enlist() override;
  void delist() override;

 private:
  std::string sortingLayerName_ = SortingLayers::kDefault;
  int sortingOrder_ = 0;
};

}  // namespace eng
