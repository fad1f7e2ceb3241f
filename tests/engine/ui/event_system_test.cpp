/*
 * Plays presses, moves and releases through the fixture and checks what the UI makes of them:
 * clicks, tints, scales, selection, hover and the order of trigger events. The tests read results
 * through counters that the buttons raise, a probe component that samples the selection during its
 * update, and recorders attached to event triggers. Positions are canvas units with y growing
 * upwards, so each test depends on where its objects were laid out. Tests that share the
 * two-button layout call build() first; the drag, scroll and group tests lay out their own objects
 * and run a frame before the first press.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

class EventSystemTest : public UiFixture {
 protected:
  // Two buttons side by side and a plain image (no widget) below them.
  void build() {
    // A covers x 200 to 400 and B x 600 to 800, both y 950 to 1050; the plain image covers x 240
    // to 840, y 350 to 650. Points such as (300, 1400) or (540, 1600) therefore hit nothing.
    a = button("A", nullptr, at({300, 1000}, {200, 100}), &clicksA);
    b = button("B", nullptr, at({700, 1000}, {200, 100}), &clicksB);
    plain = image("Plain", nullptr, at({540, 500}, {600, 300}));
    frame();
  }
  int clicksA = 0, clicksB = 0;
  Button *a = nullptr, *b = nullptr;
  Image* plain = nullptr;
};

// A press, a path of moves and a release, each a frame; then the click counts.
struct ClickCase {
  const char* name;
  std::vector<Vec2> path;  // first: press, last: release, between: moves
  int clicksA, clicksB;
  friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

class Clicks : public EventSystemTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Clicks, AClickNeedsThePressAndTheReleaseOnTheSameTarget) {
  build();
  const auto& path = GetParam().path;
  press(path.front());
  // The first and last points belong to the press and the release. With a path of two points the
  // body does not run, and the release alone carries the pointer to its end.
  for (std::size_t i = 1; i + 1 < path.size(); ++i) moveTo(path[i]);
  release(path.back());
  EXPECT_EQ(clicksA, GetParam().clicksA);
  EXPECT_EQ(clicksB, GetParam().clicksB);
}

// Only the targets at the press and at the release count, so leaving A and coming back still gives
// a click. The case names contain spaces, which test names may not, so the index names the test
// and PrintTo shows the readable name.
INSTANTIATE_TEST_SUITE_P(
    Paths, Clicks,
    ::testing::Values(ClickCase{"tap", {{300, 1000}, {300, 1000}}, 1, 0},
                      ClickCase{"small wobble", {{300, 1000}, {320, 1010}, {310, 990}}, 1, 0},
                      ClickCase{"released on the other button", {{300, 1000}, {700, 1000}}, 0, 0},
                      ClickCase{"released on nothing", {{300, 1000}, {300, 1400}}, 0, 0},
                      ClickCase{"off and back again", {{300, 1000}, {300, 1400}, {300, 1000}}, 1, 0},
                      ClickCase{"pressed on nothing, released on a button", {{300, 1400}, {700, 1000}}, 0, 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(EventSystemTest, AButtonThatIsNotInteractableGivesNoClickAndShowsItsDisabledTint) {
  build();
  a->setInteractable(false);
  tap({300, 1000});
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(a->targetGraphic()->tint(), a->colors().disabled);
  // The same button is enabled again, so the single click at the end also shows that the refused
  // tap was not kept for later.
  a->setInteractable(true);
  press({300, 1000});
  EXPECT_EQ(a->targetGraphic()->tint(), a->colors().pressed) << "pressed feedback while held";
  release({300, 1000});
  EXPECT_EQ(a->targetGraphic()->tint(), a->colors().normal);
  EXPECT_EQ(clicksA, 1);
}

TEST_F(EventSystemTest, APressedScaleShrinksTheButtonWhileHeldAndRestoresIt) {
  build();
  a->setPressedScale(0.9f);
  // A scale other than 1 tells restoring from resetting: held, the button shows 1.2 * 0.9 = 1.08,
  // and afterwards it must return to 1.2, not to 1.
  a->transform().setLocalScale({1.2f, 1.2f, 1});
  press({300, 1000});
  EXPECT_NEAR(a->transform().localScale().x, 1.08f, 1e-5f);
  moveTo({300, 1400});
  EXPECT_NEAR(a->transform().localScale().x, 1.2f, 1e-5f) << "not pressed once the pointer left it";
  moveTo({300, 1000});
  release({300, 1000});
  EXPECT_NEAR(a->transform().localScale().x, 1.2f, 1e-5f);
}

// Records the selection as a component updating after the event system would see it, the way
// the board's touch poll does.
class SelectionProbe final : public Component {
 public:
  std::vector<std::string> seen;

 protected:
  void update() override {
    // Samples only on the frames of a press, so each tap leaves one entry. An empty string stands
    // for no selection.
    if (!InputSystem::of(engine()).pointerDown()) return;
    GameObject* sel = EventSystem::current()->currentSelectedGameObject();
    seen.push_back(sel ? sel->name() : "");
  }
};

TEST_F(EventSystemTest, EveryPressOnTheUiSelectsSomethingInItsOwnFrameAndAPressElsewhereClears) {
  build();
  auto* probe = engine.createObject("Board")->addComponent<SelectionProbe>();
  // The caption stretches over the whole of A and is what the pointer meets first; the selection
  // has to climb from it to the button that holds it.
  GameObject* label = make("Caption", &a->transform(), RectDef::stretch());
  label->addComponent<Label>()->setText("A");
  b->setInteractable(false);
  tap({300, 1000});  // on the caption of A: A takes the selection
  tap({540, 500});   // a plain image: nothing to select, the image itself is taken
  tap({700, 1000});  // a button that is not interactable: still UI, still taken
  tap({540, 1600});  // nothing: the press is the board's
  tap({300, 1000});
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"A", "Plain", "B", "", "A"}));
  EXPECT_TRUE(a->isSelected());
  // The first and the last tap landed on A; the three between them went elsewhere.
  EXPECT_EQ(clicksA, 2);
  EXPECT_EQ(EventSystem::current(), events);
}

TEST_F(EventSystemTest, ThePointerIsOverTheUiOnlyAboveARaycastTarget) {
  build();
  moveTo({300, 1000});
  EXPECT_TRUE(events->isPointerOverGameObject());
  EXPECT_EQ(events->hoveredGameObject(), &a->gameObject());
  // This point is above all three objects, and a move without a press is enough to change the
  // hover.
  moveTo({540, 1700});
  EXPECT_FALSE(events->isPointerOverGameObject());
}

// The events one trigger saw, in order.
struct Recorder {
  std::vector<std::string> events;
  void attach(EventTrigger& t, const std::string& prefix = "") {
    const std::pair<EventTriggerType, const char*> kinds[] = {
        {EventTriggerType::PointerEnter, "enter"}, {EventTriggerType::PointerExit, "exit"},
        {EventTriggerType::PointerDown, "down"},   {EventTriggerType::PointerUp, "up"},
        {EventTriggerType::PointerClick, "click"}, {EventTriggerType::BeginDrag, "begin"},
        {EventTriggerType::Drag, "drag"},          {EventTriggerType::EndDrag, "end"},
        {EventTriggerType::Drop, "drop"}};
    for (auto [type, name] : kinds) {
      std::string label = prefix + name;
      // The callback keeps a pointer to this recorder, so the recorder must stay at its address
      // for as long as the trigger can fire.
      t.add(type, [this, label](PointerEventData&) {
        // A run of drag events is stored once, because its length depends on the number of steps.
        // Other events are stored even when repeated, and a drag after a different event starts a
        // new entry. A prefix must not contain "drag", or every label would be collapsed this way.
        if (events.empty() || events.back() != label || label.find("drag") == std::string::npos)
          events.push_back(label);
      });
    }
  }
};

TEST_F(EventSystemTest, ADragBeginsPastTheThresholdAndEndsWithTheRelease) {
  GameObject* pad = make("pad", nullptr, at({540, 960}, {600, 600}));
  // The trigger draws nothing; the image gives the pointer something to hit.
  pad->addComponent<Image>();
  Recorder rec;
  rec.attach(*pad->addComponent<EventTrigger>());
  frame();
  press({540, 960});
  moveTo({545, 960});  // inside the threshold: no drag yet
  EXPECT_EQ(rec.events, (std::vector<std::string>{"enter", "down"}));
  dragBy({545, 960}, {700, 960}, 5);
  release({700, 960});
  EXPECT_EQ(rec.events, (std::vector<std::string>{"enter", "down", "begin", "drag", "up", "click", "end", "exit"}))
      << "one object that takes both the press and the drag keeps its click";
}

TEST_F(EventSystemTest, AReleaseAfterADragDropsOnTheObjectUnderThePointer) {
  GameObject* from = make("from", nullptr, at({300, 960}, {200, 200}));
  from->addComponent<Image>();
  Recorder src, dst;
  src.attach(*from->addComponent<EventTrigger>(), "from.");
  GameObject* to = make("to", nullptr, at({800, 960}, {200, 200}));
  to->addComponent<Image>();
  dst.attach(*to->addComponent<EventTrigger>(), "to.");
  frame();
  press({300, 960});
  // The drag stays with the object it began on: after the pointer leaves it, "from" still gets
  // drag, up and end. It gets no click, since the release is over another object, and "to" sees
  // the drop without a down or an up.
  dragBy({300, 960}, {800, 960}, 10);
  release({800, 960});
  EXPECT_EQ(src.events, (std::vector<std::string>{"from.enter", "from.down", "from.begin", "from.drag", "from.exit",
                                                  "from.drag", "from.up", "from.end"}));
  EXPECT_EQ(dst.events, (std::vector<std::string>{"to.enter", "to.drop", "to.exit"}));
}

TEST_F(EventSystemTest, AScrollViewThatTakesTheDragCancelsTheClickOfTheButtonPressed) {
  GameObject* view = make("view", nullptr, at({540, 960}, {600, 800}));
  view->addComponent<Image>();
  auto* scroll = view->addComponent<ScrollRect>();
  scroll->setHorizontal(false);
  // The content hangs from the top edge of the view and spans its width. At 2000 high in a view of
  // 800 it has room to scroll.
  RectDef contentDef{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000}};
  GameObject* content = make("content", &view->transform(), contentDef);
  scroll->setContent(&rectOf(*content));
  int clicks = 0;
  Button* row = button("row", &content->transform(), {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {500, 150}}, &clicks);
  frame();
  // The view's centre plus half its height is its top, 1360; the row starts 100 below that and is
  // 150 high, so its middle is at 1185.
  const Vec2 onRow{540, 960 + 400 - 100 - 75};
  tap(onRow);
  EXPECT_EQ(clicks, 1);
  // The tap before proved that the row can be clicked from this point, so a missing click now
  // comes from the drag. Here the drag belongs to a parent of the pressed object, not to the
  // object itself.
  press(onRow);
  EXPECT_TRUE(row->isPressed());
  dragBy(onRow, onRow + Vec2{0, 300}, 6);
  EXPECT_FALSE(row->isPressed()) << "the drag took the pointer from the button";
  release(onRow + Vec2{0, 300});
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(rectOf(*content).anchoredPosition().y, 0) << "the content followed the drag up";
}

TEST_F(EventSystemTest, CanvasGroupsSwitchInteractionForEverythingBelowThemAndNest) {
  GameObject* panel = make("panel", nullptr, RectDef::stretch());
  auto* outer = panel->addComponent<CanvasGroup>();
  GameObject* inner = make("inner", &panel->transform(), RectDef::stretch());
  auto* innerGroup = inner->addComponent<CanvasGroup>();
  int clicks = 0;
  Button* ok = button("ok", &inner->transform(), at({540, 960}, {300, 120}), &clicks);
  frame();
  // clicksAfter is a running total: the tap counts in the first step, is refused in the next two,
  // and counts again once the inner group ignores the blocked outer one.
  struct Step {
    bool outer, inner, ignoreParents;
    int clicksAfter;
  } steps[] = {{true, true, false, 1}, {false, true, false, 1}, {true, false, false, 1}, {false, true, true, 2}};
  for (const Step& s : steps) {
    outer->setInteractable(s.outer);
    innerGroup->setInteractable(s.inner);
    innerGroup->setIgnoreParentGroups(s.ignoreParents);
    tap({540, 960});
    EXPECT_EQ(clicks, s.clicksAfter) << s.outer << s.inner << s.ignoreParents;
    EXPECT_EQ(ok->isInteractable(), s.inner && (s.outer || s.ignoreParents));
  }
  EXPECT_FLOAT_EQ(CanvasGroup::alphaAt(ok->gameObject()), 1);
  outer->setAlpha(0.5f);
  innerGroup->setAlpha(0.5f);
  // The last step left the inner group ignoring its parents. Only with that undone do the two
  // alphas multiply, 0.5 * 0.5 = 0.25.
  innerGroup->setIgnoreParentGroups(false);
  EXPECT_FLOAT_EQ(CanvasGroup::alphaAt(ok->gameObject()), 0.25f);
}

}  // namespace
}  // namespace eng::ui::test
