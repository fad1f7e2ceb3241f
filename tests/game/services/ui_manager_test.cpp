/*
 * Exercises opening, showing, hiding, closing and messaging of panels by class, name and instance
 * id inside a booted game. The fixture boots a new harness for each test and registers templates
 * for two panel classes, leaving a third without one so that failing opens can be tried. One panel
 * class writes the messages it receives to a list owned by the fixture, and the tests compare that
 * list or look up entities by id. Asynchronous opens finish while the harness runs frames, so
 * those tests must advance it before they look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/ui/ui_kit.hpp"
#include "game/services/ui/ui.hpp"
#include "game/services/ui/x_extra_behavior.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

// Panels cannot be handed the fixture's list when the service opens them by class, so they reach
// it through this pointer. It is null outside a running test, and the panel then records nothing.
std::vector<std::string>* gMessages = nullptr;

struct UIHome : game::XExtraBehavior {
  static constexpr const char* kClassName = "UIHome";
  // Records the bare name, or the name and the first argument, such as "Ping:1". The first
  // argument has to be an int, as it is in the calls below.
  void onMessage(const std::string& name, const fw::Args& args) override {
    if (gMessages) gMessages->push_back(name + (args.empty() ? "" : ":" + std::to_string(args.get<int>(0))));
  }
};
struct UIRdmCollectPP : game::XExtraBehavior {
  static constexpr const char* kClassName = "UIRdmCollectPP";
};
struct UIMissing : game::XExtraBehavior {
  static constexpr const char* kClassName = "UIMissing";
};

struct UIManagerTest : ::testing::Test {
  GameHarness h;
  std::vector<std::string> messages;
  game::IUI* ui = nullptr;
  void SetUp() override {
    gMessages = &messages;
    // A failed boot leaves SetUp here with ui still null; GoogleTest then skips the test body but
    // still runs TearDown.
    ASSERT_TRUE(h.bootToFirstGame());
    auto& loader = h.service<fw::AssetLoader>();
    // The templates are bare objects carrying the class name. The lambda copies a pointer to a
    // string literal, which stays valid after the loop has ended.
    for (const char* name : {"UIHome", "UIRdmCollectPP"})
      loader.registerTemplate(std::string("Assets/Test/") + name + ".prefab",
                              [name](eng::Engine& e, eng::Transform* parent) { return e.createObject(name, parent); });
    ui = &h.service<game::IUI>();
  }
  // The harness is declared before the message list and is therefore destroyed after it. Clearing
  // the pointer first keeps a message sent during the harness's teardown from writing to a
  // destroyed vector.
  void TearDown() override { gMessages = nullptr; }
};

TEST_F(UIManagerTest, OpenByClassFindsTheTemplateAndRecordsThePage) {
  int id = ui->OpenUI<UIHome>(fw::Args::of(7));
  auto* entity = ui->GetUI(id);
  ASSERT_NE(entity, nullptr);
  // The id handed out is the instance id of the panel's game object, and the asset name is the
  // class name plus the ".prefab" suffix.
  EXPECT_EQ(entity->assetName, "UIHome.prefab");
  EXPECT_EQ(entity->gameObject()->instanceId(), id);
  EXPECT_EQ(messages, std::vector<std::string>{"OnOpenUIMessage:7"}) << "open arguments come first";
  ui->CloseUI(id, {});
  EXPECT_EQ(ui->GetUI(id), nullptr);
  EXPECT_FALSE(ui->IsExistUI("UIHome", false));
}

TEST_F(UIManagerTest, AsyncOpenWaitsUnderItsName) {
  auto task = ui->OpenUIAsync<UIRdmCollectPP>();
  // A panel counts either as waiting or as open: the name sits in the wait set until the frames
  // below finish the load, then moves over.
  EXPECT_TRUE(ui->IsExistWaitUI("UIRdmCollectPP"));
  EXPECT_FALSE(ui->IsExistUI("UIRdmCollectPP", false));
  h.frames(2);
  ASSERT_TRUE(task.isSucceeded());
  EXPECT_FALSE(ui->IsExistWaitUI("UIRdmCollectPP"));
  EXPECT_TRUE(ui->IsExistUI("UIRdmCollectPP", false));
  ui->CloseUI<UIRdmCollectPP>();
  EXPECT_FALSE(ui->IsExistUI("UIRdmCollectPP", false));
}

TEST_F(UIManagerTest, FailedOpensReportAndLeaveNoName) {
  // The direct open throws at the call. The asynchronous one returns a task that faults, and the
  // same error type surfaces when its result is read. The name must leave the wait set on failure
  // too, or the panel would look as if it were still on its way.
  EXPECT_THROW(ui->OpenUI<UIMissing>(), game::UIOpenError);
  auto task = ui->OpenUIAsync<UIMissing>();
  h.frames(2);
  ASSERT_TRUE(task.isFaulted());
  EXPECT_THROW(task.result(), game::UIOpenError);
  EXPECT_FALSE(ui->IsExistWaitUI("UIMissing"));
}

TEST_F(UIManagerTest, TwoPanelsOfOneNameLookAtTheEarlierAndCloseTogether) {
  int first = ui->OpenUI<UIHome>();
  int second = ui->OpenUI<UIHome>();
  ui->HideUI(first, {});
  // With true the test asks for a visible panel, with false for an open one. A name resolves to
  // the earlier panel, so the second one being visible does not help here.
  EXPECT_FALSE(ui->IsExistUI("UIHome", true)) << "the earlier one is hidden";
  ui->HideUI(second, {});
  ui->ShowUI(first, {});
  EXPECT_TRUE(ui->IsExistUI("UIHome", true));
  ui->CloseUI<UIHome>();
  EXPECT_EQ(ui->GetUI(first), nullptr);
  EXPECT_EQ(ui->GetUI(second), nullptr);
  EXPECT_TRUE(h.service<fw::UIKit>().entities().size() == 1u) << "only the top layer remains";
}

TEST_F(UIManagerTest, HideSendsItsMessageButThePanelsOwnHideDoesNot) {
  int id = ui->OpenUI<UIHome>();
  messages.clear();
  ui->HideUI(id, fw::Args::of(3));
  EXPECT_EQ(messages, std::vector<std::string>{"OnHideUIMessage:3"});
  EXPECT_FALSE(ui->GetUI(id)->gameObject()->activeSelf());
  ui->ShowUI(id, {});
  messages.clear();
  // Hiding through the service sends a message and deactivates the object; the panel's own Hide
  // deactivates it silently.
  auto* panel = ui->GetUI(id)->host->behaviourAs<UIHome>();
  panel->Hide();
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(ui->GetUI(id)->gameObject()->activeSelf());
}

TEST_F(UIManagerTest, APanelClosedByAnyPathIsForgotten) {
  // Three ways past the service's own close: through the kit, through the engine, and by the panel
  // itself. After each one the id must give null rather than a stale entity.
  int viaKit = ui->OpenUI<UIHome>();
  h.service<fw::UIKit>().close(*ui->GetUI(viaKit), {});
  EXPECT_EQ(ui->GetUI(viaKit), nullptr);

  int destroyed = ui->OpenUI<UIHome>();
  h.engine().destroy(ui->GetUI(destroyed)->gameObject());
  // The destroyed object is looked up after a frame has run; the other two closes are checked at
  // once.
  h.frame();
  EXPECT_EQ(ui->GetUI(destroyed), nullptr);

  int selfClosed = ui->OpenUI<UIHome>();
  ui->GetUI(selfClosed)->host->behaviourAs<UIHome>()->Close();
  EXPECT_EQ(ui->GetUI(selfClosed), nullptr);
}

TEST_F(UIManagerTest, CloseOfAPanelWithoutEntityOnlyWarns) {
  // This panel is made on the stack and never opened, so it has no entity to close.
  UIHome loose;
  EXPECT_NO_THROW(loose.Close());
  EXPECT_TRUE(h.logContains("Close on a panel that is not open"));
}

TEST_F(UIManagerTest, MessagesByNameReachEveryPanelOfThatName) {
  ui->OpenUI<UIHome>();
  ui->OpenUI<UIHome>();
  messages.clear();
  ui->SendMessage<UIHome>("Ping", fw::Args::of(1));
  EXPECT_EQ(messages, (std::vector<std::string>{"Ping:1", "Ping:1"}));
}

TEST_F(UIManagerTest, QueueAndStackAddRawNamesToTheWaitSet) {
  // The queue takes a factory instead of a finished panel. The raw name "UIHome" enters the wait
  // set, while the test by name looks for "UIHome.prefab" and so misses it; the test without a
  // name sees that something waits.
  ui->EnqueueUI("UIHome", [] { return std::make_unique<UIHome>(); }, std::nullopt, false, {});
  EXPECT_TRUE(ui->WaitInQueue("UIHome"));
  EXPECT_FALSE(ui->IsExistWaitUI("UIHome")) << "the name test adds the template suffix";
  EXPECT_TRUE(ui->IsExistWaitUI());
  ui->DequeueUI();
  EXPECT_FALSE(ui->WaitInQueue());
  EXPECT_TRUE(ui->IsExistUI("UIHome", false));

  ui->PushUI("UIRdmCollectPP", [] { return std::make_unique<UIRdmCollectPP>(); }, std::nullopt, false, {});
  ui->PushUI("UIHome", [] { return std::make_unique<UIHome>(); }, std::nullopt, false, {});
  EXPECT_FALSE(ui->IsExistUI("UIRdmCollectPP", true)) << "pushing hides the old top";
  ui->PopUI();
  // IsExistUI answers for the earliest panel of a name, which may be one the push has hidden.
  // Counting the active entities directly avoids that.
  int shown = 0;
  for (auto* e : h.service<fw::UIKit>().entities())
    shown += e->assetName == "UIRdmCollectPP.prefab" && e->gameObject()->activeSelf();
  EXPECT_EQ(shown, 1) << "popping opens the new top again";
  EXPECT_FALSE(ui->IsExistUI("UIHome.prefab", false));
  // Popping removes the top entry alone; the panel shown again keeps its place on the stack.
  EXPECT_TRUE(ui->WaitInStack("UIRdmCollectPP"));
}

TEST_F(UIManagerTest, ShowSendsItsMessageWithItsArgumentsByIdAndByName) {
  int id = ui->OpenUI<UIHome>();
  ui->HideUI(id, {});
  messages.clear();
  ui->ShowUI(id, fw::Args::of(5));
  EXPECT_EQ(messages, std::vector<std::string>{"OnShowUIMessage:5"});
  EXPECT_TRUE(ui->GetUI(id)->gameObject()->activeSelf());
  ui->HideUI(id, {});
  messages.clear();
  // Showing by name must act like showing by id: one message with its argument, and the object
  // active again.
  ui->ShowUI("UIHome", fw::Args::of(6));
  EXPECT_EQ(messages, std::vector<std::string>{"OnShowUIMessage:6"});
  EXPECT_TRUE(ui->GetUI(id)->gameObject()->activeSelf());
}

}  // namespace
