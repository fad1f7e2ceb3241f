/*
 * Drives four small UI parts through real engine frames: a collider that reports the pointer, a
 * label with an optional button, lights built from a template, and a helper that scrolls an item
 * into place. Each test builds its own objects on the shared fixture, steps frames by hand, then
 * reads back a log, a counter or a position. Pointer, click and scroll effects are read after at
 * least one frame, while the lights are built inside setActive itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider2d.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "game/shell/ui/btn_light_comp.hpp"
#include "game/shell/ui/collider_2d_check_mouse.hpp"
#include "game/shell/ui/ui_extensions.hpp"
#include "game/shell/ui/x_prog.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace {

using namespace game;

struct SmallWidgets : eng::ui::test::UiFixture {};

TEST_F(SmallWidgets, ColliderMouseCheckRunsTheActionsItWasGiven) {
  auto* box = engine.createObject("Box");
  box->addComponent<eng::BoxCollider2D>()->setSize({2, 2});
  auto* check = box->addComponent<Collider2DCheck_Mouse>();
  std::vector<std::string> log;
  // The third action is null, so holding the press over the box for two frames must add nothing to
  // the log.
  check->SetCallBack([&] { log.push_back("enter"); }, [&] { log.push_back("exit"); }, nullptr);
  frame();
  auto at = [&](eng::Vec2 world) {
    input->move(camera->worldToScreen(world));
    frame();
  };
  at({0, 0});
  input->press(camera->worldToScreen({0, 0}));
  frame();
  frame();  // a drag, without a drag action
  input->release(camera->worldToScreen({0, 0}));
  frame();
  // The 2 by 2 box reaches 1 unit each way from the origin, so (5, 5) is outside it and the move
  // counts as leaving.
  at({5, 5});
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(SmallWidgets, LabelTakesItsButtonsClickEventOrNone) {
  int clicks = 0;
  auto* b = button("Paypal", nullptr, at({540, 960}, {200, 100}));
  image("icon", &b->transform(), at({0, 0}, {10, 10}));
  auto* label = b->gameObject().addComponent<XLabel>();
  ASSERT_NE(label->onClick(), nullptr);
  label->onClick()->add([&] { ++clicks; });
  frame();
  tap({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(label->Icon.get(), nullptr);
  EXPECT_EQ(label->Title.get(), nullptr) << "no title child";

  auto* plain = make("Plain", nullptr)->addComponent<XLabel>();
  EXPECT_EQ(plain->onClick(), nullptr);
}

TEST_F(SmallWidgets, LightsAreMadeFromTheirTemplateWhenTheComponentWakes) {
  auto* obj = make("Lights", nullptr);
  // Switched off before the component is added, so that it does not wake until the count and the
  // template are set.
  obj->setActive(false);
  auto* lights = obj->addComponent<BtnLightComp>();
  int built = 0;
  lights->LightCount = 2;
  lights->ImgPrefab = [&](eng::Engine& e, eng::Transform* parent) {
    ++built;
    auto* light = eng::ui::createObject(e, "ring", parent);
    light->setActive(false);  // templates may come hidden: lights are shown
    return light;
  };
  EXPECT_TRUE(lights->Lights().empty());
  obj->setActive(true);
  EXPECT_EQ(built, 2);
  ASSERT_EQ(lights->Lights().size(), 2u);
  for (auto& l : lights->Lights()) {
    EXPECT_EQ(l->gameObject().name(), "ring");
    EXPECT_TRUE(l->gameObject().activeInHierarchy());
    EXPECT_EQ(l->gameObject().transform().parent(), &obj->transform());
  }
  obj->setActive(false);
  obj->setActive(true);
  EXPECT_EQ(lights->Lights().size(), 2u) << "made once";
}

TEST_F(SmallWidgets, ScrollExtensionPlacesTheItemTwoFramesLater) {
  auto* view = make("View", nullptr, at({540, 960}, {600, 800}));
  auto* scroll = view->addComponent<eng::ui::ScrollRect>();
  // The item sits 900 below the content's top; less half the view's height, 800 / 2, that scrolls
  // the content by 500, inside its travel of 2000 - 800 = 1200.
  eng::ui::RectDef contentDef;
  contentDef.anchorMin = contentDef.anchorMax = {0.5f, 1};
  contentDef.pivot = {0.5f, 1};
  contentDef.size = {600, 2000};
  auto* content = make("Content", &view->transform(), contentDef);
  scroll->setContent(&eng::ui::rectOf(*content));
  eng::ui::RectDef itemDef;
  itemDef.anchorMin = itemDef.anchorMax = {0.5f, 1};
  itemDef.position = {0, -900};
  itemDef.size = {600, 100};
  auto* item = make("Item", &content->transform(), itemDef);
  frame();
  ScrollRectExctend::ScrollToItemVer(*scroll, eng::ui::rectOf(*item));
  EXPECT_EQ(eng::ui::rectOf(*content).anchoredPosition().y, 0) << "not at once";
  frames(3);
  EXPECT_FLOAT_EQ(eng::ui::rectOf(*content).anchoredPosition().y, 500);
}

}  // namespace
