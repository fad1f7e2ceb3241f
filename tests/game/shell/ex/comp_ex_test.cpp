// Shared helpers that act on UI objects: titles, sprite-font texts, scrolling and click switches.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/scroll_rect.hpp"
#include "game/shell/ex/comp_ex.hpp"
#include "game/shell/ex/game_ex.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/log_capture.hpp"

namespace {

using namespace game;

// scrollView() must run before row() and contentY(), which use the content it creates; until then
// the pointer is null.
struct OnUi : eng::ui::test::UiFixture {
  // A scroll view 800 high over content 2000 high anchored at its top; rows are 100 high.
  eng::ui::ScrollRect* scrollView(eng::Transform* firstChild = nullptr) {
    auto* view = make("View", nullptr, at({540, 960}, {600, 800}));
    auto* scroll = view->addComponent<eng::ui::ScrollRect>();
    // No spring back from past the ends: what the helpers set stays to be seen.
    scroll->setMovementType(eng::ui::ScrollRect::MovementType::Unrestricted);
    // Attached before the content is made, so that it is the view's first child, the one
    // ScrollToTop looks at.
    if (firstChild) firstChild->setParent(&view->transform(), false);
    eng::ui::RectDef contentDef;
    // With anchor and pivot both at the top centre, the content's y is how far it has been moved
    // up: 0 shows its start, and larger values show what lies further down.
    contentDef.anchorMin = contentDef.anchorMax = {0.5f, 1};
    contentDef.pivot = {0.5f, 1};
    contentDef.size = {600, 2000};
    content = make("Content", &view->transform(), contentDef);
    scroll->setContent(&eng::ui::rectOf(*content));
    return scroll;
  }
  // Rows hang from the top of the content, so a negative y places them below its start.
  eng::GameObject* row(float y) {
    eng::ui::RectDef d;
    d.anchorMin = d.anchorMax = {0.5f, 1};
    d.position = {0, y};
    d.size = {600, 100};
    return make("Row", &content->transform(), d);
  }
  float contentY() { return eng::ui::rectOf(*content).anchoredPosition().y; }
  eng::GameObject* content = nullptr;
};

TEST_F(OnUi, SetTitleWritesTheChildTitleOrLogsThatThereIsNone) {
  auto* panel = make("WalletWait", nullptr);
  auto* title = make("title", &panel->transform())->addComponent<eng::ui::Label>();
  GameEx::SetTitle_TM(panel->transform(), "<b>Waiting</b>");
  EXPECT_EQ(title->text(), "<b>Waiting</b>");

  test_support::LogCapture log;
  // The label named title sits two levels down, inside frame, so a search of the whole tree would
  // find it and a search of direct children does not.
  auto* deep = make("Deep", nullptr);
  auto* frameObj = make("frame", &deep->transform());
  auto* grandchild = make("title", &frameObj->transform())->addComponent<eng::ui::Label>();
  GameEx::SetTitle_TM(deep->transform(), "x");
  EXPECT_EQ(grandchild->text(), "") << "only a child of that name counts";
  // The message says that Deep has no child object named title.
  EXPECT_EQ(log.lines, std::vector<std::string>{"error: Deep 不存在名为 title 的子物体"});
}

// Each character gets a sprite tag of its own with the font as the sprite sheet, punctuation
// included: "$0.5" becomes four tags, one of them for the dot.
TEST_F(OnUi, SetRiceTextShowsEveryCharacterAsASpriteOfTheFont) {
  struct Case {
    const char* text;
    const char* font;
    const char* rich;
  };
  const Case cases[] = {
      {"12", "num", R"(<sprite="num" name="1"><sprite="num" name="2">)"},
      {"$0.5", "gold", R"(<sprite="gold" name="$"><sprite="gold" name="0"><sprite="gold" name="."><sprite="gold" name="5">)"},
      {"", "num", ""},
  };
  auto* label = make("Amount", nullptr)->addComponent<eng::ui::Label>();
  for (const auto& c : cases) {
    CompEx::SetRiceText(*label, c.text, c.font);
    EXPECT_EQ(label->text(), c.rich) << c.text;
  }
}

TEST_F(OnUi, ScrollToTopTakesTheScrollViewsFirstChildTwoFramesLater) {
  // The view's first child is its viewport at the top: the rule sends the content to its start,
  // however far down the content's own first row sits.
  auto* viewport = make("Viewport", nullptr, at({0, 0}, {600, 800}));
  auto* scroll = scrollView(&viewport->transform());
  row(-900);
  // Starts the content away from the top, so a move to 0 can be seen.
  eng::ui::rectOf(*content).setAnchoredPosition({0, 700});
  frame();
  CompEx::ScrollToTop(*scroll);
  EXPECT_EQ(contentY(), 700) << "not at once";
  frame();
  EXPECT_EQ(contentY(), 700) << "nor after one frame";
  // The move is put off, so it needs frames to run; after these two, three have passed since the
  // call.
  frames(2);
  EXPECT_EQ(contentY(), 0);

  auto* empty = make("Empty", nullptr)->addComponent<eng::ui::ScrollRect>();
  CompEx::ScrollToTop(*empty);  // no child at all: nothing to do
  frames(3);
}

TEST_F(OnUi, ScrollToBotSetsTheContentToItsHeightTwoFramesLater) {
  auto* scroll = scrollView();
  row(-50);
  // The x of 30 is there to show that the helper moves the content vertically and leaves x alone.
  eng::ui::rectOf(*content).setAnchoredPosition({30, 100});
  frame();
  CompEx::ScrollToBot(*scroll);
  frame();
  EXPECT_EQ(contentY(), 100) << "not before two frames have ended";
  frames(2);
  // The y is the full content height of 2000, not the 1200 (2000 less the view's 800) at which the
  // last row meets the bottom edge. The fixture's unrestricted movement lets that value stay.
  EXPECT_EQ(eng::ui::rectOf(*content).anchoredPosition(), (eng::Vec2{30, 2000})) << "x unchanged";

  CompEx::ScrollToBot(*scroll);
  // Destroyed while the delayed move is still pending, so that move must cope with a view that no
  // longer exists.
  engine.destroy(&scroll->gameObject());
  frames(3);  // the view went first: nothing is moved
}

TEST_F(OnUi, SwitchRaycastSetsTheClicksOfTheObjectAndEverythingBelowIt) {
  auto* card = image("Card", nullptr, at({540, 960}, {300, 300}));
  auto* badge = image("Badge", &card->transform(), {});
  auto* hidden = image("Hidden", &badge->transform(), {});
  // Made inactive before the switch, to show that the walk down the tree does not skip inactive
  // objects.
  hidden->gameObject().setActive(false);
  auto* beside = image("Beside", nullptr, at({100, 100}, {50, 50}));
  // Off, on, off: the first pass shows a change from the starting state, the second that it can be
  // undone, and the last leaves clicks off for the pointer check below.
  for (bool enable : {false, true, false}) {
    CompEx::SwitchRaycast(card->gameObject(), enable);
    EXPECT_EQ(card->raycastTarget(), enable);
    EXPECT_EQ(badge->raycastTarget(), enable);
    EXPECT_EQ(hidden->raycastTarget(), enable) << "inactive ones too";
    EXPECT_TRUE(beside->raycastTarget()) << "not below it";
  }
  EXPECT_EQ(topName({540, 960}), "") << "nothing below the pointer takes clicks";
  CompEx::SwitchRaycast(card->gameObject(), true);
  // The badge lies over the card and takes the click. Hidden is deeper still and enabled again,
  // but an inactive object is not hit.
  EXPECT_EQ(topName({540, 960}), "Badge");
}

}  // namespace
