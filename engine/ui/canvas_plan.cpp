/*
 * Flattens a canvas's subtree into plain lists, so that a frame need not walk objects or test
 * component types. When the root's structure stamp has moved, update() empties every list and
 * fills them again in two depth-first walks: one for layout steps, one for drawing nodes. Steps
 * and nodes refer to controllers, graphics, groups and effects by index ranges into shared lists,
 * so they mean something only together with the lists of the same build.
 */
#include "engine/ui/canvas_plan.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_controller.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_effect.hpp"

namespace eng::ui {

void CanvasPlan::update(const GameObject& root) {
  // The lists hold raw pointers, good only for the structure this stamp names, so call this before
  // reading them.
  if (stamp_ == root.structureStamp()) return;
  stamp_ = root.structureStamp();
  steps_.clear();
  controllers_.clear();
  nodes_.clear();
  graphics_.clear();
  groups_.clear();
  effects_.clear();
  buildRefresh(root);
  buildNodes(root, true);
}

// Unlike buildNodes, this walk takes disabled components too and goes on into nested canvases.
void CanvasPlan::buildRefresh(const GameObject& g) {
  if (!g.activeSelf() || g.isBeingDestroyed()) return;
  const auto from = static_cast<std::uint32_t>(controllers_.size());
  for (auto& c : g.components()) {
    Component* comp = c.get();
    if (comp->isBeingDestroyed()) continue;
    if (auto* r = dynamic_cast<RectTransform*>(comp))
      steps_.push_back({r, 0, 0});
    else if (auto* lc = dynamic_cast<LayoutController*>(comp))
      controllers_.push_back(lc);
  }
  const auto to = static_cast<std::uint32_t>(controllers_.size());
  for (auto& ch : g.children()) buildRefresh(*ch);
  // Pushed after the children's steps, though the range was fixed before them. With controllers A
  // and B here and C on a child, the list is A, B, C and the steps run [2, 3) before [0, 2).
  if (to > from) steps_.push_back({nullptr, from, to});
}

void CanvasPlan::buildNodes(const GameObject& g, bool first) {
  if (!g.activeSelf() || g.isBeingDestroyed()) return;
  Node n;
  n.object = &g;
  n.graphicsFrom = static_cast<std::uint32_t>(graphics_.size());
  n.groupsFrom = static_cast<std::uint32_t>(groups_.size());
  n.effectsFrom = static_cast<std::uint32_t>(effects_.size());
  for (auto& c : g.components()) {
    Component* comp = c.get();
    // Effects count whether enabled or not: the walk asks them as it draws.
    if (auto* e = dynamic_cast<const UIEffect*>(comp)) effects_.push_back(e);
    if (!comp->enabled() || comp->isBeingDestroyed()) continue;
    if (auto* gr = dynamic_cast<Graphic*>(comp)) {
      graphics_.push_back(gr);
    } else if (auto* r = dynamic_cast<RectTransform*>(comp)) {
      n.rect = r;
    } else if (auto* cg = dynamic_cast<CanvasGroup*>(comp)) {
      groups_.push_back(cg);
    } else if (auto* m = dynamic_cast<Mask*>(comp)) {
      if (!n.mask) n.mask = m;
    } else if (!first && dynamic_cast<Canvas*>(comp)) {
      // A nested canvas draws itself: nothing of this object counts here.
      graphics_.resize(n.graphicsFrom);
      groups_.resize(n.groupsFrom);
      effects_.resize(n.effectsFrom);
      // Components listed before the canvas have just been dropped again; leaving before the node
      // is pushed keeps the children out too.
      return;
    }
  }
  n.graphicsTo = static_cast<std::uint32_t>(graphics_.size());
  n.groupsTo = static_cast<std::uint32_t>(groups_.size());
  n.effectsTo = static_cast<std::uint32_t>(effects_.size());
  const std::size_t at = nodes_.size();
  nodes_.push_back(n);
  for (auto& ch : g.children()) buildNodes(*ch, false);
  // Set through the index, since the recursion can reallocate nodes_ and n is only a copy. A root
  // with two leaf children gets the ends 3, 2 and 3, so jumping to a node's end skips its subtree.
  nodes_[at].end = static_cast<std::uint32_t>(nodes_.size());
}

}  // namespace eng::ui
