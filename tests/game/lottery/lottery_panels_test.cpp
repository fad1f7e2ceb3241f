/*
 * Opens the lottery's panels through the UI manager and checks what they show and what they change
 * in the lottery state behind lotto(). A test that depends on groups, cash or a prize sets them
 * before the panel opens, then lets a few frames run before it looks the panel up. Input comes as
 * a button press by path or as a direct call on the panel, and the outcome is read back from
 * labels, active nodes, counted events and lotto(). Several tests also follow a panel's own name
 * in AppManager's pause set, where it must not remain after closing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/lottery/screens/marquee.hpp"
#include "game/lottery/screens/ui_explanation.hpp"
#include "game/lottery/screens/ui_get_rewards.hpp"
#include "game/lottery/screens/ui_past_draw.hpp"
#include "game/lottery/screens/ui_pick_numbers.hpp"
#include "game/lottery/widgets/lotto_ball.hpp"
#include "game/lottery/widgets/lotto_group.hpp"
#include "engine/ui/ui_effect.hpp"
#include "game/economy/app/app_manager.hpp"
#include "tests/game/lottery/lottery_screens_fixture.hpp"

namespace {

using lottery_testing::at;
using lottery_testing::LotteryScreens;

// Adds one shortcut to the shared fixture: openPick opens the number panel directly, without the
// lottery screen or its bet button, so the arguments of a free, paid or advertised bet come from
// the test itself. It returns what the panel lookup finds after three frames, and callers assert
// on it before use.
struct LotteryPanels : LotteryScreens {
  game::UIPickNumbers* openPick(const fw::Args& args) {
    ui().OpenUI<game::UIPickNumbers>(args);
    h.frames(3);
    return panel<game::UIPickNumbers>("UIPickNumbers");
  }
};

// The same button has two roles: it fills the group while the group is incomplete and submits it
// once the group is ready. Its label, first "Quick Pick" and then "Submit", has to follow that
// state.
TEST_F(LotteryPanels, QuickPickMakesADistinctReadyGroupAndASecondPressSubmitsIt) {
  guideDone();
  auto* pick = openPick(fw::Args::of(0, false));
  ASSERT_TRUE(pick);
  EXPECT_EQ(h.labelText("Layer1/UIPickNumbers/BtnQuick/Text"), "Quick Pick");
  for (int round = 0; round < 20; ++round) {
    pick->RandomNumber();
    // A set drops duplicates, so a size of 5 proves the five numbers distinct. An unfilled slot
    // holds -1 and would fail the range check that follows. Twenty rounds also show that a new
    // pick replaces a complete group.
    std::set<int> n(pick->group().NormalBalls.begin(), pick->group().NormalBalls.end());
    ASSERT_EQ(n.size(), 5u);
    for (int v : n) ASSERT_TRUE(v >= 0 && v <= 59);
    ASSERT_TRUE(pick->group().ColorBall >= 0 && pick->group().ColorBall <= 29);
  }
  EXPECT_TRUE(pick->ready());
  EXPECT_EQ(h.labelText("Layer1/UIPickNumbers/BtnQuick/Text"), "Submit");
  EXPECT_EQ(h.labelText("Layer1/UIPickNumbers/PickText"), "Pick 1 Lucky Number");
  // A copy, because the press below closes the panel, and the stored group must still be compared
  // with what was on show.
  const auto chosen = pick->group();
  h.clearEvents();
  ASSERT_TRUE(h.pressUI("Layer1/UIPickNumbers/BtnQuick"));
  h.frames(2);
  EXPECT_FALSE(open("UIPickNumbers"));
  ASSERT_EQ(lotto().UserLottos().size(), 1u);
  EXPECT_EQ(lotto().UserLottos()[0].NormalBalls, chosen.NormalBalls);
  EXPECT_EQ(lotto().PickIndex(), 1);
  EXPECT_EQ(lotto().MainIndex(), 0);
  // The flag reads true once the free bet has been used, despite its name. That is why the count
  // of subtractions stays at zero here.
  EXPECT_TRUE(lotto().IsFirstLotto()) << "the first paid-path bet is free and used up";
  EXPECT_EQ(fx.subtractions, 0);
  EXPECT_EQ(h.countEvents("EventLottoNumbers"), 1u);
}

TEST_F(LotteryPanels, APaidBetChargesOnceAndIsRefusedWhenTheBalanceFellMeanwhile) {
  guideDone();
  // Uses up the free bet beforehand. Otherwise the first paid case would go through without a
  // charge and the expected balances would be wrong.
  lotto().SetFirstLotto();
  struct Case {
    const char* what;
    fw::Args args;
    float balance;
    int charges;
    bool added;
    float left;  // the balance afterwards: a paid bet costs 2.00
  };
  // The second argument separates the paid path from the advertised one. With it, 5.00 becomes
  // 3.00 and exactly 2.00 still pays, leaving 0.00, while 1.99 is refused and left untouched.
  // Without it, the group is added for nothing even at 0.50.
  const Case cases[] = {
      {"paid", fw::Args::of(0, false), 5.0f, 1, true, 3.0f},
      {"paid with the price exactly", fw::Args::of(0, false), 2.0f, 1, true, 0.0f},
      {"the balance went below the price", fw::Args::of(0, false), 1.99f, 0, false, 1.99f},
      {"after a watched advertisement", fw::Args::of(0), 0.5f, 0, true, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lotto().UserLottoClear();
    // Set after the previous case has spent from the same account. The panel opens even at 1.99,
    // so the refusal these cases look for happens at the submit and not at the opening.
    fx.cash["PayPal"] = c.balance;
    fx.subtractions = 0;
    auto* pick = openPick(c.args);
    ASSERT_TRUE(pick);
    // Makes the group ready, so that the next click submits instead of picking numbers.
    pick->RandomNumber();
    pick->OnQuickClick();
    // No frame runs between the two clicks, so the second reaches a panel that has already handled
    // the first. A repeated charge would show as two subtractions, and a repeated submit as two
    // groups.
    pick->OnQuickClick();  // a second tap of the same submit
    h.frames(2);
    EXPECT_EQ(fx.subtractions, c.charges);
    EXPECT_FLOAT_EQ(fx.cash["PayPal"], c.left);
    EXPECT_EQ(lotto().UserLottos().size(), c.added ? 1u : 0u);
    // A refused submit may leave the panel open. Closing it here lets the next case open a new one
    // with its own arguments.
    ui().CloseUI("UIPickNumbers", {});
    h.frames(2);
  }
}

TEST_F(LotteryPanels, PickingAndUnpickingMoveBetweenTheTwoGrids) {
  guideDone();
  auto* pick = openPick(fw::Args::of(2, false));
  // Six clicks give five numbers: the repeated 3 takes no slot, so 12 lands in the third place and
  // 59 fills the last.
  for (int n : {3, 9, 3, 12, 40, 59}) pick->OnNormalLottoClick(n);  // the second 3 is ignored
  EXPECT_EQ(pick->group().NormalBalls, (std::array<std::int32_t, 5>{3, 9, 12, 40, 59}));
  EXPECT_EQ(h.labelText("Layer1/UIPickNumbers/PickText"), "Pick 1 Lucky Number");
  pick->OnNormalLottoClick(7);  // a sixth changes nothing
  EXPECT_EQ(pick->group().NormalBalls[4], 59);
  pick->OnColorLottoClick(21);
  EXPECT_TRUE(pick->ready());
  // Background 1 marks a chosen ball in the normal grid, and 2 a chosen one in the lucky grid.
  auto* ball9 = object("Layer1/UIPickNumbers/Centre/Normal/9")->getComponent<game::LottoBall>();
  EXPECT_EQ(ball9->background(), 1);
  auto* lucky21 = object("Layer1/UIPickNumbers/Centre/Lucky/21")->getComponent<game::LottoBall>();
  EXPECT_EQ(lucky21->background(), 2);
  pick->OnSelectedNormalClick(9);
  // Unpicking leaves a hole of -1 in the number's own slot and does not move the later numbers
  // forward: 3, 9, 12, 40, 59 becomes 3, -1, 12, 40, 59. The prompt goes back to "Pick 5 Numbers"
  // although four are still chosen.
  EXPECT_EQ(pick->group().NormalBalls[1], -1);
  EXPECT_FALSE(pick->ready());
  EXPECT_EQ(h.labelText("Layer1/UIPickNumbers/PickText"), "Pick 5 Numbers");
  pick->OnSelectedColorClick(21);
  EXPECT_EQ(pick->group().ColorBall, -1);
  h.clearEvents();
  ASSERT_TRUE(h.pressUI("Layer1/UIPickNumbers/BtnClose"));
  h.frames(2);
  EXPECT_TRUE(lotto().UserLottos().empty()) << "closing adds nothing";
  // The event is sent on closing as well, even though no group was added, so listeners cannot take
  // it as proof of a new bet.
  EXPECT_EQ(h.countEvents("EventLottoNumbers"), 1u);
}

// Covers the result panel for a losing group and its claim button. Unlike OK, claiming empties the
// list of groups and sets the pick index back to zero.
TEST_F(LotteryPanels, TheResultMarksMatchesByPositionAndClaimClearsTheGroups) {
  guideDone();
  auto result = std::make_shared<game::LottoRecord>();
  result->LottoTicks = at(14);
  result->NormalBalls = {8, 4, 15, 16, 42};
  result->ColorBall = 9;
  lotto().SetCurrentRecord(result);
  // The group holds the drawn 8 and 4 in swapped places, so neither counts as a match. Only 15 and
  // 16 stand where they were drawn, and 23 misses 42, which gives the backgrounds 0, 0, 1, 1, 0.
  // The colour ball 9 matches and gets background 2.
  lotto().UserLottos().push_back(group({4, 8, 15, 16, 23}, 9));
  lotto().SetRewardNum(0);
  ui().OpenUI<game::UIGetRewards>();
  h.frames(3);
  auto* r = panel<game::UIGetRewards>("UIGetRewards");
  ASSERT_TRUE(r);
  ASSERT_EQ(r->rows().size(), 1u);
  auto* row = r->rows()[0].get();
  const int expected[5] = {0, 0, 1, 1, 0};
  for (int j = 0; j < 5; ++j) {
    auto* ball = row->NormalBalls[static_cast<std::size_t>(j)].get();
    EXPECT_EQ(ball->background(), expected[j]) << j;
    auto* effect = ball->Bg->gameObject().getComponent<eng::ui::UIEffect>();
    (void)effect;
  }
  EXPECT_EQ(row->ColorBall->background(), 2);
  EXPECT_EQ(h.labelText("Layer1/UIGetRewards/Panel/Title"), "Unfortunately");
  EXPECT_EQ(h.labelText("Layer1/UIGetRewards/Panel/Description"), "You didn't win the prize.");
  // This node depends on whether groups took part, not on the prize, so it is active here beside
  // the title for a loss.
  EXPECT_TRUE(active("Layer1/UIGetRewards/Panel/Success")) << "groups took part";
  EXPECT_EQ(h.labelText("Layer1/UIGetRewards/Panel/RewardFrame/Prize"), "$0.00");
  EXPECT_TRUE(game::AppManager::Ins().PauseSet().count("UIGetRewards"));
  h.clearEvents();
  ASSERT_TRUE(h.pressUI("Layer1/UIGetRewards/Panel/BtnClaim"));
  h.frames(2);
  EXPECT_TRUE(lotto().UserLottos().empty());
  EXPECT_EQ(lotto().PickIndex(), 0);
  EXPECT_EQ(h.countEvents("EventLottoNumbers"), 1u);
  EXPECT_FALSE(game::AppManager::Ins().PauseSet().count("UIGetRewards"));
}

// Runs the panel through a win, a plain visit without groups, and a leftover prize without groups.
// The prize is shown only when a group is listed: 1234.5 reads "$1,234.50" with one group and
// "$0.00" with none.
TEST_F(LotteryPanels, AWonPrizeShowsWithItsTextsAndOkKeepsTheGroups) {
  struct Case {
    int groups;
    float reward;
    const char* title;
    bool success;
    const char* prize;
  };
  // A prize left from a settlement whose groups were claimed away since belongs to no listed group.
  const Case cases[] = {{1, 1234.5f, "fortunately", true, "$1,234.50"},
                        {0, 0, "Unfortunately", false, "$0.00"},
                        {0, 1234.5f, "Unfortunately", false, "$0.00"}};
  for (const auto& c : cases) {
    // OK keeps the groups, so the group of the previous case would still be here and turn the
    // cases without groups into wins.
    lotto().UserLottoClear();
    for (int i = 0; i < c.groups; ++i) lotto().UserLottos().push_back(group({1, 2, 3, 4, 5}, 6));
    lotto().SetRewardNum(c.reward);
    ui().OpenUI<game::UIGetRewards>();
    h.frames(3);
    EXPECT_EQ(h.labelText("Layer1/UIGetRewards/Panel/Title"), c.title);
    EXPECT_EQ(active("Layer1/UIGetRewards/Panel/Success"), c.success);
    EXPECT_EQ(active("Layer1/UIGetRewards/Panel/Failed"), !c.success);
    EXPECT_EQ(h.labelText("Layer1/UIGetRewards/Panel/RewardFrame/Prize"), c.prize);
    EXPECT_EQ(h.labelText("Layer1/UIGetRewards/Panel/Description"),
              c.success ? "Congratulation\xEF\xBC\x81You won the prize." : "You didn't win the prize.");
    ASSERT_TRUE(h.pressUI("Layer1/UIGetRewards/Panel/BtnOK"));
    h.frames(2);
    EXPECT_EQ(lotto().UserLottos().size(), static_cast<std::size_t>(c.groups)) << "OK keeps the groups";
  }
}

TEST_F(LotteryPanels, PastDrawsListTheStoredResultsNewestFirst) {
  ui().OpenUI<game::UIPastDraw>();
  h.frames(3);
  auto* past = panel<game::UIPastDraw>("UIPastDraw");
  ASSERT_TRUE(past);
  const auto& records = lotto().LottoRecords();
  ASSERT_EQ(records.size(), 10u);
  ASSERT_EQ(past->rowCount(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    // The records are stored oldest first and listed in reverse: row 0 shows records[9] and row 9
    // shows records[0].
    const auto& r = *records[9 - i];
    auto* row = past->row(i);
    EXPECT_EQ(row->NormalBalls[0]->number, r.NormalBalls[0]);
    EXPECT_EQ(row->ColorBall->number, r.ColorBall);
    EXPECT_EQ(row->TimeText->text(), game::TimeUtil::TicksToDateTime(r.LottoTicks, true));
  }
  // The loop formats its expected dates with the game's own function, so an error in the format
  // would pass there. The written-out text pins the format itself.
  EXPECT_EQ(past->row(0)->TimeText->text(), "Jan.01,2026");
  ASSERT_TRUE(h.pressUI("Layer1/UIPastDraw/Panel/BtnReturn"));
  h.frames(2);
  EXPECT_FALSE(open("UIPastDraw"));
  EXPECT_FALSE(game::AppManager::Ins().PauseSet().count("UIPastDraw"));
}

TEST_F(LotteryPanels, AFreshRosterHoldsTheJackpotAndTenToEighteenWinners) {
  // The roster has to be empty before the screen opens, as the test is about the one made on
  // opening.
  lotto().UserHistory().clear();
  guideDone();
  openLotto();
  auto& roster = lotto().UserHistory();
  // The bounds are the sums of the tiers below: 1 jackpot + 1 + 3 + 5 gives 10, and 1 + 2 + 5 + 10
  // gives 18. If the size of a tier changes, these two must change with it.
  ASSERT_GE(roster.size(), 10u);
  ASSERT_LE(roster.size(), 18u);
  auto it = roster.begin();
  EXPECT_EQ(it->first, "1301103");
  EXPECT_EQ(it->second, 200000);
  // Starting at the jackpot's amount lets the first comparison hold for any lower tier. After
  // that, each prize may equal the one before it but not exceed it.
  int big = 0, mid = 0, small = 0, last = 200000;
  for (++it; it != roster.end(); ++it) {
    const int id = std::stoi(it->first);
    EXPECT_TRUE(id >= 1110000 && id <= 1899998 && id != 1301103) << id;
    EXPECT_LE(it->second, last) << "50000s, then 3000s, then 1000s";
    last = it->second;
    big += it->second == 50000;
    mid += it->second == 3000;
    small += it->second == 1000;
  }
  EXPECT_TRUE(big >= 1 && big <= 2);
  EXPECT_TRUE(mid >= 3 && mid <= 5);
  EXPECT_TRUE(small >= 5 && small <= 10);
  // The jackpot has wording of its own and a thousands separator, while other prizes are printed
  // as plain digits: "jackpot $200,000" against "$3000".
  EXPECT_EQ(game::Marquee::RanMarqueen("1301103", 200000),
            "congratulations! <color=#FF0000>ID:1301103</color> won the <color=#00FF04>jackpot $200,000</color>");
  EXPECT_EQ(game::Marquee::RanMarqueen("1234567", 3000),
            "congratulations! <color=#FF0000>ID:1234567</color> won the <color=#00FF04> $3000</color>");
  EXPECT_NE(h.labelText("Layer1/UIRdmLotto/Marquee/Text").find("ID:1301103"), std::string::npos);
}

// Scroll takes the start and end of a swipe. The distance must be more than 5, and a falling
// coordinate turns to the next page. Half a second passes after the swipes so that a page move can
// finish before the index is read.
TEST_F(LotteryPanels, RulesPagesTurnOnSwipesLongerThanFivePoints) {
  ui().OpenUI<game::UIExplanation>();
  h.frames(3);
  auto* rules = panel<game::UIExplanation>("UIExplanation");
  ASSERT_TRUE(rules);
  EXPECT_TRUE(game::AppManager::Ins().PauseSet().count("UIExplanation"));
  auto* content = object("Layer1/UIExplanation/Panel/Viewport/Content");
  const float x0 = content->transform().localPosition().x;
  rules->Scroll(100, 105);  // exactly 5: no turn
  h.advance(0.5);
  EXPECT_EQ(rules->pageIndex(), 0);
  rules->Scroll(100, 106);  // to the right on the first page: stays
  h.advance(0.5);
  EXPECT_EQ(rules->pageIndex(), 0);
  EXPECT_FLOAT_EQ(content->transform().localPosition().x, x0);
  rules->Scroll(106, 100);
  // Had this second swipe counted, the index would be 2 and the content two page widths away,
  // instead of 1 and a single width of 896.4.
  rules->Scroll(106, 100);  // during the move: ignored
  h.advance(0.5);
  EXPECT_EQ(rules->pageIndex(), 1);
  EXPECT_NEAR(content->transform().localPosition().x, x0 - 896.4f, 0.01f);
  EXPECT_TRUE(active("Layer1/UIExplanation/Panel/Dots/Dot1/Mark"));
  EXPECT_FALSE(active("Layer1/UIExplanation/Panel/Dots/Dot0/Mark"));
  // From page 1, the first of these swipes reaches page 2 and the other two must change nothing.
  for (int i = 0; i < 3; ++i) {
    rules->Scroll(106, 100);
    h.advance(0.5);
  }
  EXPECT_EQ(rules->pageIndex(), 2) << "the last page stays the last";
  ASSERT_TRUE(h.pressUI("Layer1/UIExplanation/Panel/BtnReturn"));
  h.frames(2);
  EXPECT_FALSE(game::AppManager::Ins().PauseSet().count("UIExplanation"));
}

// What the pages draw lies on the card, at rest and while a page slides in; the page beside
// the shown one draws nothing.
TEST_F(LotteryPanels, RulesPagesDrawOnlyOnTheirCard) {
  ui().OpenUI<game::UIExplanation>();
  h.frames(3);
  auto* rules = panel<game::UIExplanation>("UIExplanation");
  ASSERT_TRUE(rules);
  auto* card = object("Layer1/UIExplanation/Panel");
  auto* content = object("Layer1/UIExplanation/Panel/Viewport/Content");
  ASSERT_TRUE(card && content);
  auto* canvas = eng::ui::Canvas::of(*card);
  ASSERT_TRUE(canvas);
  // A rectangle in the canvas image's pixels.
  auto imageRect = [&](const eng::Affine2& toWorld, const eng::Rect& r) {
    const eng::Affine2 m = canvas->worldToImage() * toWorld;
    eng::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (eng::Vec2 p : {eng::Vec2{r.x, r.y}, eng::Vec2{r.x + r.w, r.y}, eng::Vec2{r.x, r.y + r.h}, eng::Vec2{r.x + r.w, r.y + r.h}}) {
      const eng::Vec2 q = m.apply(p);
      lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
      hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return eng::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  };
  // Checks one moment of the display. A page number also requires that what is visible belongs to
  // that page, while -1 leaves this out, since two pages may be partly in view during a slide. A
  // failed ASSERT in here leaves only the lambda it stands in, not the test.
  auto check = [&](const char* when, int shownPage) {
    SCOPED_TRACE(when);
    canvas->refresh();
    eng::Rect cardRect{};
    int drawn = 0;
    // A first pass finds the card's rectangle, so the second does not depend on the order in which
    // graphics are visited. If the card is not met, the width stays 0 and the assertion below
    // stops the check.
    canvas->visitGraphics(1, [&](const eng::ui::GraphicVisit& v) {
      if (&v.graphic->gameObject() == card) cardRect = imageRect(v.world, v.rect);
    });
    ASSERT_GT(cardRect.w, 0);
    canvas->visitGraphics(1, [&](const eng::ui::GraphicVisit& v) {
      const auto& obj = v.graphic->gameObject();
      if (!obj.transform().isChildOf(content->transform())) return;
      ASSERT_TRUE(v.clipped) << obj.name();
      const eng::Rect r = imageRect(v.world, v.rect);
      // The visible part is the overlap of the graphic with its clip rectangle. A graphic may
      // reach beyond the card as long as this overlap does not; half a pixel is allowed for
      // rounding.
      const float x0 = std::max(r.x, v.clip.x), x1 = std::min(r.x + r.w, v.clip.x + v.clip.w);
      const float y0 = std::max(r.y, v.clip.y), y1 = std::min(r.y + r.h, v.clip.y + v.clip.h);
      if (x1 <= x0 || y1 <= y0) return;  // clipped away whole
      ++drawn;
      EXPECT_GE(x0, cardRect.x - 0.5f) << obj.name();
      EXPECT_LE(x1, cardRect.x + cardRect.w + 0.5f) << obj.name();
      EXPECT_GE(y0, cardRect.y - 0.5f) << obj.name();
      EXPECT_LE(y1, cardRect.y + cardRect.h + 0.5f) << obj.name();
      if (shownPage >= 0) {
        const std::string page = "Page" + std::to_string(shownPage);
        EXPECT_TRUE(obj.name() == page || obj.parent()->name() == page) << obj.name() << " beside the shown page";
      }
    });
    // Without this, a panel whose graphics were all clipped away would pass.
    EXPECT_GT(drawn, 0);
  };
  check("the first page", 0);
  rules->Move(1).forget("rules page");
  // Stops the clock while the page is still moving; the later half second lets it arrive.
  h.advance(0.15);
  check("between the first and the second page", -1);
  h.advance(0.5);
  check("the second page", 1);
}

TEST_F(LotteryPanels, TheTutorialPagesFollowItsMessageAndButtons) {
  ui().OpenUI<game::UIRdmLottoTutorial>();
  h.frames(3);
  auto* t = panel<game::UIRdmLottoTutorial>("UIRdmLottoTutorial");
  ASSERT_TRUE(t);
  EXPECT_TRUE(game::AppManager::Ins().PauseSet().count("UIRdmLottoTutorial"));
  ui().SendMessage<game::UIRdmLottoTutorial>("Tutorial", fw::Args::of(1));
  h.frames(2);
  EXPECT_EQ(t->pageIndex(), 1);
  EXPECT_TRUE(active("Layer1/UIRdmLottoTutorial/Panel/Pages/Page1"));
  ui().SendMessage<game::UIRdmLottoTutorial>("Tutorial", fw::Args::of(9));  // no such page
  h.frames(2);
  EXPECT_EQ(t->pageIndex(), 1);
  // Seven presses from page 1 would lead to 8, so ending on 5 shows that the button stops at the
  // last page.
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(h.pressUI("Layer1/UIRdmLottoTutorial/Panel/BtnRight"));
  EXPECT_EQ(t->pageIndex(), 5);
  ui().CloseUI("UIRdmLottoTutorial", {});
  h.frames(2);
  EXPECT_FALSE(game::AppManager::Ins().PauseSet().count("UIRdmLottoTutorial"));
}

}  // namespace
