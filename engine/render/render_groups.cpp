// The groups that sort and fade the renderers below them keep the engine's lists of them.
#include "engine/core/engine.hpp"
#include "engine/render/alpha_group.hpp"
#include "engine/render/sorting_group.hpp"

namespace eng {

SortingGroup::~SortingGroup() { SortingGroup::delist(); }

void SortingGroup::setSortingLayerName(std::string name) {
  if (name == sortingLayerName_) return;
  sortingLayerName_ = std::move(name);
  touchStructure();
}

void SortingGroup::setSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  touchStructure();
}

void SortingGroup::enlist() { engine().componentList<SortingGroup>().add(this); }
void SortingGroup::delist() {
  if (attached()) engine().componentList<SortingGroup>().remove(this);
}

AlphaGroup::~AlphaGroup() { AlphaGroup::delist(); }
void AlphaGroup::enlist() { engine().componentList<AlphaGroup>().add(this); }
void AlphaGroup::delist() {
  if (attached()) engine().componentList<AlphaGroup>().remove(this);
}

}  // namespace eng
