/*
 * Checks a list that keeps views just for the items on screen, together with the snapper that
 * brings it to rest on an item. The fixture builds a masked horizontal strip, and the tests scroll
 * it by velocity, by smooth scroll or by setting its centre. Positions are counted in strides of
 * 200 + 50 = 250 units, so centre 3 means item 3 is in the middle.
 */
#include "engine/ui/recycling_list.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/ui/list_snapper.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

// Each holder shows its item's number in a label and counts how often it was bound.
class NumberList final : public RecyclingList {
 public:
  int made = 0;
  int binds = 0;

 protected:
  // Makes the views alone; the text is set later in updateViewsHolder(), so a holder can be bound
  // again to another item. The two counters tell reuse from creation.
  std::unique_ptr<ListViewHolder> createViewsHolder(RectTransform& content, int) override {
    ++made;
    auto h = std::make_unique<ListViewHolder>();
    GameObject* obj = createObject(engine(), "Item", &content.transform());
    obj->addComponent<Label>();
    h->root = obj;
    return h;
  }
  void updateViewsHolder(ListViewHolder& h) override {
    ++binds;
    h.root->getComponent<Label>()->setText(std::to_string(h.itemIndex));
  }
};

// A 1000 wide strip of 200 wide items with 50 between them: four or five items in view.
class RecyclingListTest : public UiFixture {
 protected:
  void build(bool loop, int count) {
    GameObject* view = make("view", nullptr, at({540, 960}, {1000, 300}));
    view->addComponent<Image>();
    view->addComponent<Mask>();
    view->addComponent<ScrollRect>();
    list = view->addComponent<NumberList>();
    list->setParams({.direction = RecyclingList::Direction::Horizontal, .itemSize = 200, .spacing = 50, .loop = loop});
    // The listener is added before the items are set and the first frame runs, so the
    // initialisation is not missed.
    list->onInitialized().add([this] { ++initialised; });
    snapper = view->addComponent<ListSnapper>();
    list->resetItems(count);
    frame();
  }
  std::string text(ListViewHolder* h) const { return h->root->getComponent<Label>()->text(); }
  // Frames until the list has stopped and settled on an item.
  bool settle(int maxFrames = 60 * 30) {
    for (int i = 0; i < maxFrames; ++i) {
      frame();
      if (list->velocity() == Vec2{} && !snapper->isSnapping() && !list->isSmoothScrolling()) return true;
    }
    return false;
  }
  NumberList* list = nullptr;
  ListSnapper* snapper = nullptr;
  int initialised = 0;
};

TEST_F(RecyclingListTest, OnlyItemsInViewHaveHoldersAndALoopRepeatsTheItems) {
  build(true, 9);
  EXPECT_EQ(initialised, 1);
  ASSERT_TRUE(list->isInitialized());
  // Centre 0: the items at -2 .. 2 strides reach into the 1000 wide view.
  ASSERT_EQ(list->visibleHolders().size(), 5u);
  std::vector<std::string> shown;
  for (auto* h : list->visibleHolders()) shown.push_back(text(h));
  // Virtual indices -2 to 2 wrap round nine items, so -2 shows 7 and -1 shows 8.
  EXPECT_EQ(shown, (std::vector<std::string>{"7", "8", "0", "1", "2"}));
  EXPECT_EQ(text(list->middleHolder()), "0");

  // A long spin makes no more holders than the view ever needs.
  list->setDecelerationRate(1.0f);
  for (int i = 0; i < 600; ++i) {
    // A negative x velocity moves the content left and the centre towards higher indices. It is
    // set again each frame, so neither slowing nor snapping ends the spin.
    list->setVelocity({-5000, 0});
    frame();
  }
  // At most five items are in view, so this leaves room for one spare holder.
  EXPECT_LE(list->made, 6);
  EXPECT_GT(list->centrePosition(), 150) << "5000 units a second for 10 s, in 250 unit strides";
  // In C++ the remainder of a negative number is negative or zero, so 9 is added before the second
  // remainder: -2 becomes 7.
  for (auto* h : list->visibleHolders()) EXPECT_EQ(h->itemIndex, ((h->virtualIndex % 9) + 9) % 9);
}

TEST_F(RecyclingListTest, ACoastingListSlowsAndTheSnapperRestsItOnTheItemNearestTheCentre) {
  build(true, 9);
  list->setDecelerationRate(0.95f);
  list->setVelocity({-5000, 0});
  ASSERT_TRUE(settle());
  const float c = list->centrePosition();
  EXPECT_NEAR(c, std::round(c), 1e-3f) << "at rest on an item";
  EXPECT_GT(c, 3) << "it coasted several items";
  ListViewHolder* middle = list->middleHolder();
  ASSERT_NE(middle, nullptr);
  // The virtual index is not wrapped, so it can be compared with the centre even after full turns
  // of the loop.
  EXPECT_EQ(middle->virtualIndex, static_cast<int>(std::round(c)));
  EXPECT_EQ(snapper->middleHolder(), middle);
}

TEST_F(RecyclingListTest, NearestTheCentreEvenWhenAnEvenNumberOfItemsIsInView) {
  build(true, 9);
  // Almost half a stride on, items 2 to 5 are in view: the one at half the visible count is 4,
  // but 3 is nearer the centre.
  list->setCentrePosition(3.45f);
  // Switched off before the frame, or the snapper could pull the list away from 3.45.
  snapper->setEnabled(false);
  frame();
  ASSERT_EQ(list->visibleHolders().size(), 4u);
  ASSERT_NE(list->middleHolder(), nullptr);
  // Item 3 is 0.45 strides from the centre and item 4 is 0.55.
  EXPECT_EQ(list->middleHolder()->virtualIndex, 3);
}

TEST_F(RecyclingListTest, ASmoothScrollArrivesOnceAndAPlainListStopsAtItsEnds) {
  build(false, 4);
  int arrived = 0;
  list->smoothScrollTo(3, 0.3f, [&] { ++arrived; });
  frames(30);
  EXPECT_EQ(arrived, 1);
  EXPECT_NEAR(list->centrePosition(), 3, 1e-4f);
  EXPECT_EQ(text(list->middleHolder()), "3");

  // Pushes on from the last item; without a loop the list must stay where it is.
  list->setVelocity({-5000, 0});
  frames(10);
  EXPECT_NEAR(list->centrePosition(), 3, 1e-4f) << "no items past the last";
  for (auto* h : list->visibleHolders()) EXPECT_TRUE(h->itemIndex >= 0 && h->itemIndex < 4);

  list->smoothScrollTo(0, 0, [&] { ++arrived; });
  // Checked with no frame between, so the callback has to run inside the call. A total of 2 also
  // shows that the first callback did not run again.
  EXPECT_EQ(arrived, 2) << "0 s jumps at once";
  EXPECT_NEAR(list->centrePosition(), 0, 1e-4f);
}

TEST_F(RecyclingListTest, AResetBindsEveryHolderAgain) {
  build(true, 9);
  const int before = list->binds;
  list->resetItems(4);
  EXPECT_EQ(list->itemsCount(), 4);
  // Read right after the reset, so holders are bound within the call, once each.
  EXPECT_EQ(list->binds, before + static_cast<int>(list->visibleHolders().size()));
  std::set<int> items;
  for (auto* h : list->visibleHolders()) items.insert(h->itemIndex);
  // Five places share four items, so item 2 shows at both ends and the set drops the repeat.
  EXPECT_EQ(items, (std::set<int>{0, 1, 2, 3}));
  list->resetItems(0);
  EXPECT_TRUE(list->visibleHolders().empty());
  EXPECT_EQ(list->middleHolder(), nullptr);
}

}  // namespace
}  // namespace eng::ui::test
