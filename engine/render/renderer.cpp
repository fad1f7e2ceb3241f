/*
 * Keeps the engine's list of renderers current and marks the structure as changed when a sort key
 * changes, which makes the render system sort again.
 */
#include "engine/render/renderer.hpp"

#include "engine/core/engine.hpp"

namespace eng {

Renderer::~Renderer() { Renderer::delist(); }

void Renderer::setSortingLayerName(std::string name) {
  // An unchanged name costs no new sort.
  if (name == sortingLayerName_) return;
  sortingLayerName_ = std::move(name);
  touchStructure();
}

void Renderer::setSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  touchStructure();
}

void Renderer::enlist() { engine().componentList<Renderer>().add(this); }
void Renderer::delist() {
  if (attached()) engine().componentList<Renderer>().remove(this);
}

}  // namespace eng
