#pragma once
#include <cstdint>
#include <vector>

namespace eng {
class GameObject;
}

namespace eng::ui {

class CanvasGroup;
class Graphic;
class LayoutController;
class Mask;
class RectTransform;
class UIEffect;

// What a canvas walks every frame, worked out by one walk of its subtree (with its type tests)
// and kept until the subtree's structure stamp changes. Frames then go through flat lists, at a
// cost that follows the UI's own objects and never tests a component's type.
class CanvasPlan {
 public:
  // Layout, in the order of a depth-first walk: a rectangle is brought up to date on the way
  // down; the layout controllers of an object run after its children's.
  struct RefreshStep {
    RectTransform* rect = nullptr;  // null: a layout step over controllers [from, to)
    std::uint32_t from = 0, to = 0;
  };
  // One object that draws or passes state down, in depth-first order; its subtree ends at `end`.
  // Nested canvases and what is below them are left out (they draw themselves).
  struct Node {
    const GameObject* object = nullptr;
    const RectTransform* rect = nullptr;  // the last enabled one
    const Mask* mask = nullptr;           // the first enabled one
    std::uint32_t graphicsFrom = 0, graphicsTo = 0;
    std::uint32_t groupsFrom = 0, groupsTo = 0;
    std::uint32_t effectsFrom = 0, effectsTo = 0;
    std::uint32_t end = 0;
  };

  // Walks `root` (the canvas's object) again when its stamp moved on.
  void update(const GameObject& root);

  const std::vector<RefreshStep>& refreshSteps() const { return steps_; }
  LayoutController* controller(std::uint32_t i) const { return controllers_[i]; }
  const std::vector<Node>& nodes() const { return nodes_; }
  Graphic* graphic(std::uint32_t i) const { return graphics_[i]; }
  const CanvasGroup* group(std::uint32_t i) const { return groups_[i]; }
  const UIEffect* effect(std::uint32_t i) const { return effects_[i]; }

 private:
  void buildRefresh(const GameObject& g);
  void buildNodes(const GameObject& g, bool first);

  std::uint64_t stamp_ = ~std::uint64_t{0};
  std::vector<RefreshStep> steps_;
  std::vector<LayoutController*> controllers_;
  std::vector<Node> nodes_;
  std::vector<Graphic*> graphics_;
  std::vector<const CanvasGroup*> groups_;
  std::vector<const UIEffect*> effects_;
};

}  // namespace eng::ui
