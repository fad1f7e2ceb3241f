/*
 * Builds the advertisement card, keeps its countdown text current and opens or closes it to match
 * the simulated SDK. The SDK's overlay state is the one source of truth, polled each frame by both
 * the watcher and the open page. The close control only reports the press to the SDK; the page
 * goes away once the watcher sees that nothing is showing any more.
 */
#include "game/app/ad_overlay.hpp"

#include <cmath>
#include <memory>

#include "engine/core/engine.hpp"
#include "engine/native/java_bridge.hpp"
#include "engine/native/simulated_ad_sdk.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_art.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/core/core.hpp"
#include "framework/ui/panel_entity.hpp"
#include "game/services/ui/ui.hpp"

namespace game {
namespace {

// Above every game screen and the top layer.
constexpr int kOverlayLayer = 30;

// Null when the platform bridge is absent or of another kind; callers then do nothing.
eng::native::SimulatedAdSdk* simulatedSdk() {
  return dynamic_cast<eng::native::SimulatedAdSdk*>(eng::native::platformJavaBridgePtr().get());
}

eng::ui::Label* addLabel(eng::Engine& e, eng::Transform* parent, const char* name, eng::ui::RectDef rect,
                         const std::string& text, float size, eng::Color color) {
  auto* go = eng::ui::createObject(e, name, parent, rect);
  auto* label = go->addComponent<eng::ui::Label>();
  label->setText(text);
  label->setFontSize(size);
  label->setColor(color);
  label->setAlignment(eng::TextAlign::Center);
  label->setVerticalAlignment(eng::ui::VerticalAlign::Middle);
  label->setBestFit(size * 0.4f);  // the card's texts stay on the card
  label->setRaycastTarget(false);
  return label;
}

}  // namespace

// The object names here are a contract: UIAdOverlay::awake finds its label by the path
// "Card/Countdown", so renaming either part leaves the countdown blank.
void registerAdOverlayTemplate(fw::AssetLoader& loader) {
  loader.registerTemplate(UIAdOverlay::kTemplate, [](eng::Engine& e, eng::Transform* parent) {
    auto* page = eng::ui::createObject(e, "UIAdOverlay", parent, eng::ui::RectDef::stretch());
    page->addComponent<fw::PanelSettings>(kOverlayLayer);
    auto* shade = page->addComponent<eng::ui::Image>();
    shade->setColor(eng::Color::rgba8(10, 12, 24, 235));  // takes every press: nothing reaches below

    eng::ui::RoundedPanelDef cardArt;
    cardArt.radius = 48;
    cardArt.shadow = 24;
    auto* card = eng::ui::createObject(e, "Card", &page->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {860, 900}});
    auto* cardImage = card->addComponent<eng::ui::Image>();
    cardImage->setSprite(eng::ui::roundedPanel(cardArt));
    cardImage->setColor(eng::Color::rgba8(250, 246, 236));
    addLabel(e, &card->transform(), "Title", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -80}, {760, 120}}, "Advertisement",
             72, eng::Color::rgba8(46, 52, 78));
    addLabel(e, &card->transform(), "Body", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {760, 300}},
             "A short video plays here on a phone.", 46, eng::Color::rgba8(90, 96, 120));
    addLabel(e, &card->transform(), "Countdown", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 120}, {760, 100}}, "", 52,
             eng::Color::rgba8(230, 120, 40));

    eng::ui::RoundedPanelDef closeArt;
    closeArt.radius = 40;
    // The button's centre sits 20 units inside the card's top right corner, so at 96 units wide it
    // sticks out 28 past both edges.
    auto* close = eng::ui::createObject(e, "BtnClose", &card->transform(), {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {96, 96}});
    auto* closeImage = close->addComponent<eng::ui::Image>();
    closeImage->setSprite(eng::ui::roundedPanel(closeArt));
    closeImage->setColor(eng::Color::rgba8(46, 52, 78));
    addLabel(e, &close->transform(), "X", eng::ui::RectDef::stretch(), "X", 52, eng::Color::white());
    auto* button = close->addComponent<eng::ui::Button>();
    // The SDK is looked up on each press, so the template holds no pointer to it.
    button->onClick().add([] {
      if (auto* sdk = simulatedSdk()) sdk->pressClose();
    });
    return page;
  });
}

void UIAdOverlay::awake() {
  if (auto* t = transform().find("Card/Countdown")) countdown_ = t->gameObject().getComponent<eng::ui::Label>();
}

void UIAdOverlay::update() {
  auto* sdk = simulatedSdk();
  auto* label = countdown_.get();
  if (!sdk || !label) return;
  auto overlay = sdk->overlay();
  if (!overlay.showing()) return;
  // The start time and the current time must come from the same real-time clock for this
  // difference to mean anything.
  double left = overlay.started + overlay.duration - engine().now(eng::TimeBase::Real);
  // Rounding up keeps the last second on show until the time has run out: 4.2 left reads 5, 0.3
  // reads 1, and "Reward earned" appears only at zero. Past the end, -2.3 rounds to -2 and is held
  // at 0.
  int seconds = std::max(0, static_cast<int>(std::ceil(left)));
  bool rewarded = overlay.kind == eng::native::AdOverlay::Kind::Rewarded;
  label->setText(seconds > 0 ? (rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds) + " s"
                             : (rewarded ? "Reward earned" : ""));
}

void AdOverlayWatcher::update() {
  auto* sdk = simulatedSdk();
  auto* core = fw::Core::main();
  if (!sdk || !core) return;
  auto* ui = core->container().tryResolve<IUI>();
  if (!ui) return;
  bool showing = sdk->overlay().showing();
  // Asking the UI again, instead of relying on the stored id, notices a page that was closed by
  // other means; it is reopened while the advertisement still shows.
  bool open = pageId_ != 0 && ui->GetUI(pageId_) != nullptr;
  if (showing && !open) {
    try {
      pageId_ = ui->OpenUI<UIAdOverlay>();
    } catch (const std::exception&) {
      // With the id back at 0 the page counts as not open, so the next frame tries again for as
      // long as the advertisement shows.
      pageId_ = 0;
    }
  } else if (!showing && open) {
    ui->CloseUI(pageId_, {});
    pageId_ = 0;
  }
}

}  // namespace game
