/*
 * Drives a real button press through the harness and checks where it lands. A hand-built panel
 * counts its clicks in a label, so each press that arrives can be read back as text. The test
 * presses once, covers the panel with a masked popup, presses again to see the mask take it, and
 * presses a third time after the popup has gone. The steps depend on each other, because the label
 * keeps its count from start to end.
 */
#include <gtest/gtest.h>

#include "framework/ui/panel_entity.hpp"

#include <algorithm>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/ui/x_extra_behavior.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

// The control paths below spell this number out as "Layer50", so the two have to change together.
constexpr int kTestLayer = 50;

struct UITestPanel : game::XExtraBehavior {
  static constexpr const char* kClassName = "UITestPanel";
};
struct UITestPopup : game::XExtraBehavior {
  static constexpr const char* kClassName = "UITestPopup";
};

// A top bar with a button that counts its clicks into a label, the way a screen's template is
// laid out.
eng::GameObject* buildTestPanel(eng::Engine& e, eng::Transform* parent) {
  using namespace eng::ui;
  auto* page = createObject(e, "UITestPanel", parent, RectDef::stretch());
  // Above the game's own screens, which are open from the first game on.
  page->addComponent<fw::PanelSettings>(kTestLayer);
  // Anchored along the whole top edge and 200 high. The button inside it hangs from the right
  // edge, 40 inwards.
  auto* top = createObject(e, "Top", &page->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}});
  top->addComponent<Image>()->setColor(eng::Color::rgba8(30, 30, 60));
  auto* btn = createObject(e, "BtnOk", &top->transform(), {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, 0}, {160, 120}});
  btn->addComponent<Image>();
  auto* count =
      createObject(e, "Count", &page->transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 100}});
  auto* label = count->addComponent<Label>();
  // The count lives in this text alone. The click handler parses it with std::stoi, which throws
  // on text that does not start with a number, so it has to begin as "0".
  label->setText("0");
  // The handler keeps a handle instead of the raw pointer, so a click after the label has been
  // destroyed finds null and does nothing.
  eng::Handle<Label> h(label);
  btn->addComponent<Button>()->onClick().add([h] {
    if (Label* l = h.get()) l->setText(std::to_string(std::stoi(l->text()) + 1));
  });
  return page;
}

TEST(UIPress, TheHarnessPressesAControlByItsPathReadsLabelsAndListsPanels) {
  GameHarness h;
  ASSERT_TRUE(h.bootToFirstGame());
  auto& loader = h.service<fw::AssetLoader>();
  loader.registerTemplate("Assets/Test/UITestPanel.prefab", buildTestPanel);
  loader.registerTemplate("Assets/Test/UITestPopup.prefab", [](eng::Engine& e, eng::Transform* parent) {
    auto* popup = eng::ui::createObject(e, "UITestPopup", parent, eng::ui::RectDef::stretch());
    popup->addComponent<fw::PanelSettings>(kTestLayer);
    return popup;
  });
  auto& ui = h.service<game::IUI>();
  ui.OpenUI<UITestPanel>();
  h.frame();
  auto panels = h.openPanels();
  // Panels are listed by name without the ".prefab" suffix, next to the game's own ones such as
  // UIHighLayer.
  EXPECT_NE(std::find(panels.begin(), panels.end(), "UITestPanel"), panels.end());
  EXPECT_NE(std::find(panels.begin(), panels.end(), "UIHighLayer"), panels.end());

  EXPECT_TRUE(h.pressUI("Layer50/UITestPanel/Top/BtnOk"));
  EXPECT_EQ(h.labelText("Layer50/UITestPanel/Count"), "1");
  auto* es = eng::ui::EventSystem::current();
  ASSERT_NE(es, nullptr);
  ASSERT_NE(es->currentSelectedGameObject(), nullptr) << "the board's touch poll drops a press on the UI";
  // The press also selects the button, which is the state that tells a press on the UI from one on
  // the board.
  EXPECT_EQ(es->currentSelectedGameObject()->name(), "BtnOk");

  // A popup with a mask over the panel takes the press; a click on its mask closes it.
  ui.OpenUI("UITestPopup", std::make_unique<UITestPopup>(), {}, eng::Color{0, 0, 0, 0.6f}, true);
  h.frame();
  // The mask receives this press, so the button's count stays at 1. The same press closes the
  // popup, because it was opened with true as its last argument, and the third press therefore
  // gets through and makes the count 2.
  EXPECT_FALSE(h.pressUI("Layer50/UITestPanel/Top/BtnOk"));
  EXPECT_EQ(h.labelText("Layer50/UITestPanel/Count"), "1");
  panels = h.openPanels();
  EXPECT_EQ(std::find(panels.begin(), panels.end(), "UITestPopup"), panels.end());
  EXPECT_TRUE(h.pressUI("Layer50/UITestPanel/Top/BtnOk"));
  EXPECT_EQ(h.labelText("Layer50/UITestPanel/Count"), "2");

  // A path that leads nowhere makes a press return false, while reading a label throws; "Top"
  // exists but carries an Image and no Label.
  EXPECT_FALSE(h.pressUI("Layer50/UITestPanel/Top/Missing"));
  EXPECT_THROW(h.labelText("Layer50/UITestPanel/Top"), std::runtime_error);
}

}  // namespace
