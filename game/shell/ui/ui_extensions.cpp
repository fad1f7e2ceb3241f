/*
 * Static helpers that parent, find, measure and convert UI objects, and keep no state of their
 * own. What lasts after a call lives on the engine's side: the tween that `SetTarget` starts, and
 * the event trigger that `AddListener` puts on an object and `RemoveListener` takes away again.
 * The id returned by the first of that pair is what the second needs.
 */
#include "game/shell/ui/ui_extensions.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "game/shell/ex/comp_ex.hpp"

namespace game {

// Scale and local position are reset under the new parent; the rotation is not.
eng::Transform& TransformExtend::AddChild(eng::Transform& parent, eng::Transform& child) {
  child.setParent(&parent, false);
  child.setLocalScale(eng::Vec3::one());
  child.setLocalPosition({});
  return child;
}

eng::Transform& TransformExtend::AddChild(eng::Transform& parent, eng::Transform& child, eng::Vec3 scale,
                                          eng::Vec3 position) {
  child.setParent(&parent, false);
  child.setLocalScale(scale);
  // Set after the parent, since a world position only holds if the child is not moved to another
  // parent afterwards.
  child.setPosition(position);
  return child;
}

namespace {
// The first match wins. The name must match exactly, case included, and an object of that name
// without a `T` is passed over; with no match the result is null.
template <class T>
T* named(eng::GameObject& root, const char* name) {
  for (auto* c : root.getComponentsInChildren<T>(true))
    if (c->gameObject().name() == name) return c;
  return nullptr;
}
}  // namespace

eng::ui::Label* TransformExtend::Title(eng::GameObject& root) { return named<eng::ui::Label>(root, "title"); }
eng::ui::Image* TransformExtend::Icon(eng::GameObject& root) { return named<eng::ui::Image>(root, "icon"); }

eng::Vec2 TransformExtend::RootPosition(eng::Transform& t, eng::ui::Canvas& canvas) {
  auto p = t.position();
  eng::Vec2 local{};
  eng::ui::rectOf(canvas.gameObject()).worldToLocal({p.x, p.y}, local);
  return local;
}

eng::Vec2 TransformExtend::WorldToLocalPos(eng::Transform& t, eng::Vec3 world, eng::ui::Canvas& canvas) {
  eng::Vec2 local{};
  eng::ui::rectOf(t.gameObject()).worldToLocal({world.x, world.y}, local);
  const float w = canvas.size().x;
  // Rescales to a canvas counted as 1080 wide: on one 1440 wide, a local x of 400 becomes 300. A
  // canvas without width would divide by zero, so the point is then returned unscaled.
  return w > 0 ? local * (1080.0f / w) : local;
}

void ScrollRectExctend::ScrollToItemVer(eng::ui::ScrollRect& scroll, eng::ui::RectTransform& item, float factor) {
  CompEx::ScrollToItemVer(scroll, item, factor);
}

namespace {
// Children side by side with the spacing between them only: an empty group is its padding.
float lengthOf(std::size_t children, float child, float spacing) {
  const float n = static_cast<float>(children);
  // Three children of 100 with a spacing of 10 take 300 + 20 = 320. Without the zero case an empty
  // group would come out one spacing too short.
  return children == 0 ? 0.0f : n * child + spacing * (n - 1);
}
}  // namespace

float LayoutGroupExtends::GetWidth(eng::ui::HorizontalLayoutGroup& g, float childWidth) {
  const auto pad = g.padding();
  return lengthOf(g.transform().childCount(), childWidth, g.spacing()) + pad.left + pad.right;
}

float LayoutGroupExtends::GetHeight(eng::ui::VerticalLayoutGroup& g, float childHeight) {
  const auto pad = g.padding();
  return lengthOf(g.transform().childCount(), childHeight, g.spacing()) + pad.top + pad.bottom;
}

void SliderExtends::SetTarget(eng::ui::Slider& slider, float value) {
  // The tween runs on after this call, so it holds a handle: once the slider is destroyed the
  // getter gives 0 and the setter does nothing.
  eng::Handle<eng::ui::Slider> h(&slider);
  eng::tween::to([h] { return h ? h->value() : 0.0f; },
                 [h](float v) {
                   if (auto* s = h.get()) s->setValue(v);
                 },
                 value, 0.1f)
      .setTarget(slider);
}

std::uint64_t EventListenerExtend::AddListener(eng::GameObject& obj, eng::ui::EventTriggerType type, Action action) {
  auto* trigger = obj.getComponent<eng::ui::EventTrigger>();
  if (!trigger) trigger = obj.addComponent<eng::ui::EventTrigger>();
  return trigger->add(type, std::move(action));
}

// The id must come with the type it was added under, as only that type's entry is searched. An
// object without a trigger is left alone.
void EventListenerExtend::RemoveListener(eng::GameObject& obj, eng::ui::EventTriggerType type, std::uint64_t id) {
  auto* trigger = obj.getComponent<eng::ui::EventTrigger>();
  if (!trigger) return;
  // A reference to the trigger's own list, so erasing below changes the trigger itself.
  auto& entries = trigger->triggers();
  // The listeners of one type share the first entry of that type: only this one leaves, and the
  // entry goes once nobody else listens through it.
  auto it = std::find_if(entries.begin(), entries.end(), [type](auto& e) { return e.eventID == type; });
  if (it != entries.end()) {
    it->callback.remove(id);
    if (it->callback.empty()) entries.erase(it);
  }
  if (entries.empty()) obj.engine().destroy(trigger);
}

}  // namespace game
