/*
 * Spawns short-lived labels and images at world points and removes them after a fade. Each public
 * call creates its object through place, fills it, and hands it to fadeAndGo, whose sequence
 * destroys it at the end. The token of life_ is shared by the delayed coin and the closing
 * callback, so destroying this component cancels both.
 */
#include "game/shell/spare/hud_text.hpp"

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/shell/ui/hud_art.hpp"

namespace game {

eng::GameObject* HUDText::place(const char* name, eng::Vec2 worldPos) {
  eng::GameObject* parent = ParentCanvas.get() ? ParentCanvas.get() : &gameObject();
  auto* obj = eng::ui::createObject(engine(), name, &parent->transform(), eng::ui::RectDef{.size = {400, 120}});
  // The canvas is looked up from the new object, so it must already have its parent. Without a
  // canvas or a main camera the object stays where it was created.
  auto* canvas = eng::ui::Canvas::of(*obj);
  auto* camera = eng::Camera::main(engine());
  if (canvas && camera) {
    const eng::Vec2 at = canvas->canvasPointToWorld(camera->worldToCanvas(worldPos));
    obj->transform().setPosition({at.x, at.y, 0});
  }
  return obj;
}

void HUDText::fadeAndGo(eng::GameObject& obj, bool rise) {
  auto* group = obj.addComponent<eng::ui::CanvasGroup>();
  auto seq = eng::tween::sequence();
  seq.append(eng::tween::fade(*group, 0.0f, _fadeTime));
  // The target height is read now, so the object must be in position before this call.
  if (rise) seq.join(eng::tween::localMoveY(obj.transform(), obj.transform().localPosition().y + kRise, _fadeTime));
  eng::Handle<eng::GameObject> h(&obj);
  seq.appendCallback([this, h, alive = life_.token()] {
    // Tested before anything else, because OnComplete and engine() need this component to be
    // alive. The handle then covers an object destroyed by other means.
    if (alive.isCancelled()) return;
    if (auto* o = h.get()) {
      OnComplete(o);
      engine().destroy(o);
    }
  });
  seq.linkTo(obj);
}

// The returned object is destroyed once its fade ends, after _fadeTime, so callers must not keep
// the pointer longer.
eng::GameObject* HUDText::text(const std::string& t, eng::Vec2 worldPos, eng::Color color, float fontSize, bool rise) {
  auto* obj = place("HUDText", worldPos);
  auto* label = obj->addComponent<eng::ui::Label>();
  label->setText(t);
  label->setColor(color);
  label->setFontSize(fontSize);
  label->setRaycastTarget(false);
  fadeAndGo(*obj, rise);
  return obj;
}

eng::GameObject* HUDText::AddText(const std::string& t, eng::Vec2 worldPos, eng::Color color, float fontSize) {
  return text(t, worldPos, color, fontSize, false);
}

eng::GameObject* HUDText::AddTextMoveY(const std::string& t, eng::Vec2 worldPos, eng::Color color, float fontSize) {
  return text(t, worldPos, color, fontSize, true);
}

eng::GameObject* HUDText::AddImage(eng::Vec2 worldPos, eng::Color color) {
  auto* obj = place("HUDImage", worldPos);
  // Replaces the 400 x 120 box that place gives every object.
  eng::ui::rectOf(*obj).setSize({96, 96});
  auto* img = obj->addComponent<eng::ui::Image>();
  img->setSprite(iconSprite(Icon::Coin));
  img->setColor(color);
  img->setRaycastTarget(false);
  fadeAndGo(*obj, false);
  return obj;
}

void HUDText::AddCoin(const std::string& t, eng::Vec2 endPos, eng::Color color, float delay, float fontSize) {
  coinLater(t, endPos, color, delay, fontSize, life_.token()).forget("HUD coin");
}

// The text is taken by value because the coroutine can outlast the string that AddCoin received by
// reference.
eng::Task<void> HUDText::coinLater(std::string t, eng::Vec2 endPos, eng::Color color, float delay, float fontSize,
                                   eng::CancellationToken token) {
  // A delay of zero or less skips the wait, so the text is made at once.
  if (delay > 0) co_await eng::delay(delay, eng::TimeBase::Game, token);
  auto* obj = text(t, endPos, color, fontSize, true);
  // As a child of the text, the coin rises, fades and is destroyed with it and needs no sequence
  // of its own.
  auto* coin = eng::ui::createObject(engine(), "Coin", &obj->transform(),
                                     eng::ui::RectDef{.position = {-150, 0}, .size = {80, 80}});
  auto* img = coin->addComponent<eng::ui::Image>();
  img->setSprite(iconSprite(Icon::Coin));
  img->setRaycastTarget(false);
}

// Stops coins still waiting and keeps later fade callbacks from using this component.
void HUDText::onDestroy() { life_.cancel(); }

}  // namespace game
