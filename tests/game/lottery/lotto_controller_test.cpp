/*
 * Checks the lottery service from its slot table to the payout, in a world whose clock, zone,
 * saved record and prize table the test picks. Time reaches the service through the server time. A
 * slot at 06:00, 14:00 or 22:00 on the local-seconds scale becomes a stored result, and settling
 * that result compares the player's groups with it and sets the reward and the replay flag.
 * Back-fill, ticks and settlement share one saved record, read here through rec(). The server time
 * must be set before Init or a tick can draw.
 */
#include "game/lottery/service/lotto_controller.hpp"

#include <gtest/gtest.h>

#include <set>

#include "game/lottery/service/lotto_draw.hpp"
#include "tests/game/lottery/lotto_world.hpp"
#include "tests/support/log_capture.hpp"

namespace {

using lotto_test::hms;
using lotto_test::kDay;
using lotto_test::LottoWorld;
using lotto_test::unixOf;

// Zones in POSIX form: the offset at the epoch is what the local-seconds scale adds. Under the
// US rule the summer offset (-4 h) differs from the one at the epoch (-5 h): the scale keeps -5 h.
struct Zone {
  // POSIX writes the offset with the sign reversed: IST-5:30 lies 5.5 hours ahead of UTC, so its
  // epochOffset is positive.
  const char* tz;
  std::int64_t epochOffset;
};
// 5.5 x 3600 = 19800 and -5 x 3600 = -18000. The half-hour zone catches an offset rounded to
// hours, the summer-time zone one taken from the July date.
const Zone kZones[] = {{"UTC0", 0}, {"IST-5:30", 19800}, {"EST5EDT,M3.2.0,M11.1.0", -18000}};

TEST(LottoSlots, TheSlotTableFollowsLocalSecondsInEveryZone) {
  struct Case {
    // Both values are seconds from the midnight of kDay, so a negative slot belongs to the day
    // before.
    std::int64_t at, slot;
  };
  // Each slot is probed at its own second and at the last second before it. Before 06:00 the
  // previous evening's 22:00 still holds, which is -2 x 3600 = -7200, and midnight itself falls
  // there too.
  const Case cases[] = {{hms(5, 59, 59), -7200}, {hms(6), hms(6)},      {hms(13, 59, 59), hms(6)},
                        {hms(14), hms(14)},      {hms(21, 59, 59), hms(14)}, {hms(22), hms(22)},
                        {hms(23, 59, 59), hms(22)}, {0, -7200}};
  for (const auto& z : kZones) {
    for (const auto& c : cases) {
      // unixOf takes the zone's offset off again, so every zone starts at the same local reading:
      // 06:00 in the IST row is 00:30 UTC.
      LottoWorld w(z.tz, unixOf(kDay + c.at, z.epochOffset));
      w.serverAnswered();
      EXPECT_EQ(w.now(), kDay + c.at) << z.tz;
      EXPECT_EQ(game::LottoController::GetRecordTicks(), kDay + c.slot) << z.tz << " at " << c.at;
    }
  }
}

TEST(LottoSlots, TheScaleUsesTheOffsetAtTheEpochNotTodays) {
  // 12:00 wall time in New York in July is 16:00 UTC; on the lottery's scale it reads 11:00.
  LottoWorld w("EST5EDT,M3.2.0,M11.1.0", kDay + hms(16));
  w.serverAnswered();
  EXPECT_EQ(w.now(), kDay + hms(11));
  // Unix second 0 has nothing but the offset added to it, so this reads the scale's constant
  // directly.
  EXPECT_EQ(game::LottoClock::ToLocal(0), -18000);
}

TEST(LottoBackFill, AFreshInstallGetsTenResultsUpToTheCurrentSlot) {
  LottoWorld w("IST-5:30", unixOf(kDay + hms(15), 19800));
  w.serverAnswered();
  w.lotto->Init();
  const auto& records = w.rec().LottoRecords();
  ASSERT_EQ(records.size(), 10u);
  // Ten slots have nine gaps, and 9 x 8 h = 72 h, so the oldest result lies exactly three days
  // before the newest.
  EXPECT_EQ(records.front()->LottoTicks, kDay - 3 * 86400 + hms(14));
  EXPECT_EQ(records.back()->LottoTicks, kDay + hms(14));
  for (std::size_t i = 1; i < records.size(); ++i)
    EXPECT_EQ(records[i]->LottoTicks - records[i - 1]->LottoTicks, 28800) << "oldest first, one per slot";
  EXPECT_EQ(w.rec().LastDrawTicks(), kDay + hms(14));
  EXPECT_EQ(w.rec().CurrentReward(), 0.0f);
  EXPECT_FALSE(w.rec().Given());
  EXPECT_EQ(w.rec().CurrentRecord(), records.back()) << "the last draw was settled (against no groups)";
}

TEST(LottoBackFill, NothingIsDrawnBeforeTheServerHasAnswered) {
  LottoWorld w("UTC0", kDay + hms(15));
  w.lotto->Init();
  w.run(5);
  EXPECT_TRUE(w.rec().LottoRecords().empty()) << "the device clock never creates results";
  EXPECT_EQ(w.rec().LastDrawTicks(), 0);
  EXPECT_FALSE(w.lotto->BackFilled());
  // Init is not called again: the back-fill it could not do stays open, and the next one-second
  // tick completes it.
  w.serverAnswered();
  w.run(1);
  EXPECT_TRUE(w.lotto->BackFilled());
  EXPECT_EQ(w.rec().LottoRecords().size(), 10u);
  EXPECT_EQ(w.rec().LastDrawTicks(), kDay + hms(14));
}

TEST(LottoBackFill, TheCatchUpAddsResultsMissingBehindTheLastDrawTime) {
  // A record whose newest result is three slots older than its last draw time.
  const std::int64_t slot = kDay + hms(14);
  // The callback runs before the entity manager is built, so this file is already there when the
  // record is first read.
  LottoWorld w("UTC0", kDay + hms(15), lotto_test::prizeBytes(lotto_test::kRows), [&](const std::filesystem::path& dir) {
    // The stream is a temporary, closed at the end of the statement, so the whole text is on disk
    // before anything loads it.
    std::ofstream(dir / "LottoEntity", std::ios::binary)
        << "\xEF\xBB\xBF{\"LastDrawTicks\":" << slot << ",\"LottoRecords\":[{\"LottoTicks\":" << slot - 3 * 28800
        << ",\"NormalBalls\":[1,2,3,4,5],\"ColorBall\":6}],\"UUID\":\"u\"}";
  });
  w.serverAnswered();
  w.lotto->Init();
  const auto& records = w.rec().LottoRecords();
  // One stored result plus the three missing slots up to LastDrawTicks. The list is not filled up
  // to ten, as it would be on a fresh install.
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[1]->LottoTicks, slot - 2 * 28800);
  EXPECT_EQ(records[3]->LottoTicks, slot);
  EXPECT_EQ(w.rec().CurrentRecord(), nullptr) << "the catch-up stores results without settling them";
}

// Starting point for tests that need a settled history: ten results, the newest one current. A
// start at 21:59:55 gives the same state as 15:00, since 14:00 is still the current slot.
struct TickWorld : LottoWorld {
  // Started at 15:00 with the back-fill done, so LastDrawTicks is today's 14:00.
  explicit TickWorld(std::int64_t startLocal = kDay + hms(15)) : LottoWorld("UTC0", startLocal) {
    serverAnswered();
    lotto->Init();
  }
  // Moves only the server time, not the virtual clock, so no timer fires by itself and the test
  // calls OnTimeTick when it wants the check made.
  void jumpTo(std::int64_t local) { game::TimeUtil::ServerTimeData()->SetInfo(true, local); }
};

TEST(LottoTick, NoDrawAtTheSlotSecondItselfAndOneASecondLater) {
  TickWorld w;
  w.jumpTo(kDay + hms(22));
  w.lotto->OnTimeTick();
  EXPECT_EQ(w.rec().LastDrawTicks(), kDay + hms(14)) << "LastDrawTicks + 28800 must be passed strictly";
  w.jumpTo(kDay + hms(22, 0, 1));
  w.lotto->OnTimeTick();
  EXPECT_EQ(w.rec().LastDrawTicks(), kDay + hms(22));
  EXPECT_EQ(w.rec().LottoRecords().back()->LottoTicks, kDay + hms(22));
  EXPECT_EQ(w.rec().LottoRecords().size(), 10u) << "the oldest went";
}

TEST(LottoTick, TheOneSecondTimerDrawsWhenTheSlotHasPassed) {
  TickWorld w(kDay + hms(21, 59, 55));
  // Five frames of one second take the clock from 21:59:55 to exactly 22:00:00, which is not yet
  // past the slot. The two further seconds below cross it.
  w.run(5);
  EXPECT_EQ(w.rec().LastDrawTicks(), kDay + hms(14));
  w.run(2);
  EXPECT_EQ(w.rec().LastDrawTicks(), kDay + hms(22));
}

TEST(LottoTick, ALongSuspendFillsEveryMissedSlotAsAStartWould) {
  struct Case {
    std::int64_t jumpTo;
    // Slots expected at the end of the list, oldest first. Left empty where all ten results are
    // new and the checks on spacing and on the latest slot already fix them.
    std::vector<std::int64_t> newSlots;
  };
  const Case cases[] = {
      // 20 hours after 15:00: the 22:00 and the next day's 06:00 slots.
      {kDay + hms(35), {kDay + hms(22), kDay + hms(30)}},
      // Five days: the ten latest slots, no more.
      {kDay + 5 * 86400 + hms(15), {}},
  };
  for (const auto& c : cases) {
    TickWorld w;
    w.jumpTo(c.jumpTo);
    w.lotto->OnTimeTick();
    const auto& records = w.rec().LottoRecords();
    const std::int64_t current = game::LottoClock::SlotAt(c.jumpTo);
    EXPECT_EQ(w.rec().LastDrawTicks(), current);
    ASSERT_EQ(records.size(), 10u);
    for (std::size_t i = 1; i < records.size(); ++i) EXPECT_EQ(records[i]->LottoTicks - records[i - 1]->LottoTicks, 28800);
    // Aligned to the end of the list: with two new slots, i = 0 and 1 look at records 8 and 9.
    for (std::size_t i = 0; i < c.newSlots.size(); ++i)
      EXPECT_EQ(records[records.size() - c.newSlots.size() + i]->LottoTicks, c.newSlots[i]);
    EXPECT_EQ(w.rec().CurrentRecord(), records.back()) << "the latest draw is the settled one";
  }
}

TEST(LottoTick, AFutureLastDrawTimeWaitsAndRemovesNothing) {
  TickWorld w;
  // A copy of the list, not a reference, so the comparison below notices any result added, removed
  // or replaced.
  const auto before = w.rec().LottoRecords();
  // 30 h is 06:00 of the next day, so the next draw is due only after 30 + 8 = 38 h, that day's
  // 14:00.
  w.rec().SetLastDrawTicks(kDay + hms(30));  // the clock went back after a draw
  w.jumpTo(kDay + hms(38));
  w.lotto->OnTimeTick();
  EXPECT_EQ(w.rec().LottoRecords(), before);
  w.jumpTo(kDay + hms(38, 0, 1));
  w.lotto->OnTimeTick();
  EXPECT_EQ(w.rec().LastDrawTicks(), kDay + hms(38));
  EXPECT_EQ(w.rec().LottoRecords().size(), 10u);
  EXPECT_EQ(w.rec().LottoRecords().back()->LottoTicks, kDay + hms(38));
}

// A result with chosen numbers, stored as the tick would, waiting for its settlement.
std::shared_ptr<game::LottoRecord> storeResult(LottoWorld& w, std::int64_t slot, std::array<std::int32_t, 5> normals,
                                               std::int32_t color) {
  auto r = std::make_shared<game::LottoRecord>();
  r->LottoTicks = slot;
  r->NormalBalls = normals;
  r->ColorBall = color;
  w.rec().SetLastDrawTicks(slot);
  w.rec().AddRecord(r, true);
  return r;
}

game::UserLotto group(std::array<std::int32_t, 5> normals, std::int32_t color, std::int32_t multi = 1) {
  game::UserLotto g;
  g.NormalBalls = normals;
  g.ColorBall = color;
  g.Multi = multi;
  return g;
}

TEST(LottoSettlement, MatchesCountByPositionAndTheLastPrizeRowWins) {
  TickWorld w;
  // The replay flag is set only for a player past the guide. With the id still 0 the reward would
  // be the same but Given() would stay false.
  w.rec().SaveTutorialID(1);
  // normal 2 (positions 2 and 4), colour 1: rows 3 and 4 match, row 4's 10 counts; x3 = 30.
  w.rec().UserLottos().push_back(group({1, 2, 3, 4, 5}, 7, 3));
  // normal 1 (position 0), colour 1: row 2, 2 x 1.
  w.rec().UserLottos().push_back(group({2, 40, 41, 42, 43}, 7));
  // nothing matches by position although all numbers are drawn: no row, 0.
  w.rec().UserLottos().push_back(group({1, 3, 5, 2, 9}, 8));
  // Against these numbers the first group agrees at 3 and 5, the second at its leading 2, and the
  // third nowhere, since its 1, 3, 5 and 9 were all drawn at other positions.
  auto result = storeResult(w, kDay + hms(22), {2, 1, 3, 9, 5}, 7);
  test_support::LogCapture log;
  w.lotto->Settle(result);
  EXPECT_EQ(w.rec().CurrentRecord(), result);
  // The groups are summed: 10 x 3 + 2 x 1 + 0 = 32.
  EXPECT_FLOAT_EQ(w.rec().CurrentReward(), 32.0f);
  EXPECT_TRUE(w.rec().Given());
  EXPECT_TRUE(log.contains("---> normalCount :2, colorCount : 1 multi : 3"));
  EXPECT_FLOAT_EQ(w.lotto->CalcReward(2, 1, 3), 30.0f);
  EXPECT_EQ(w.lotto->CalcReward(4, 0, 5), 0.0f) << "no row";
  // Reads the file from disk, so the reward must have been saved by the settlement itself, with no
  // later call to write it.
  EXPECT_NE(w.file().find("\"CurrentReward\":32.0"), std::string::npos) << w.file();
}

TEST(LottoSettlement, APlayerWithoutTheGuideGetsNoReplay) {
  TickWorld w;
  ASSERT_EQ(w.rec().TutorialID(), 0);
  w.rec().UserLottos().push_back(group({1, 2, 3, 4, 5}, 7));
  w.lotto->Settle(storeResult(w, kDay + hms(22), {1, 2, 3, 4, 5}, 7));
  EXPECT_FALSE(w.rec().Given());
  // Five positions and the colour match row 1, which pays 100 at the default multiplier of 1.
  EXPECT_FLOAT_EQ(w.rec().CurrentReward(), 100.0f) << "settled all the same";
}

TEST(LottoSettlement, ADrawDuringAReplayIsStoredAndSettledWhenTheReplayEnds) {
  TickWorld w;
  w.rec().SaveTutorialID(1);
  w.rec().UserLottos().push_back(group({1, 2, 3, 4, 5}, 7, 3));
  // Not null: the back-fill settled its last result, so the checks below can tell "unchanged" from
  // "never set".
  const auto before = w.rec().CurrentRecord();
  w.rec().UserHistory().insert_or_assign("1301103", 200000);
  // Rolling is a global that marks a replay on screen. While it is set, a tick still draws, stores
  // and empties the history, but leaves the current result and the reward being shown alone.
  game::GameConst::Rolling = true;
  w.jumpTo(kDay + hms(22, 0, 5));
  w.lotto->OnTimeTick();
  EXPECT_EQ(w.rec().LastDrawTicks(), kDay + hms(22));
  EXPECT_EQ(w.rec().LottoRecords().back()->LottoTicks, kDay + hms(22));
  EXPECT_TRUE(w.rec().UserHistory().empty());
  EXPECT_EQ(w.rec().CurrentRecord(), before);
  EXPECT_FALSE(w.rec().Given());
  w.lotto->OnTimeTick();
  EXPECT_EQ(w.rec().CurrentRecord(), before) << "still replaying";

  game::GameConst::Rolling = false;
  // Settles what the tick put off. Were this step left out of the flow, the stored draw would have
  // no reward.
  w.lotto->SettlePending();
  EXPECT_EQ(w.rec().CurrentRecord(), w.rec().LottoRecords().back());
  EXPECT_TRUE(w.rec().Given());
  // Given is cleared by hand so that a second settlement would show up by raising it again.
  w.rec().SetGiven(false);
  w.lotto->OnTimeTick();
  EXPECT_FALSE(w.rec().Given()) << "settled once";
}

TEST(LottoSettlement, GroupsBetAfterTheSlotAreNotSettledByIt) {
  TickWorld w;
  w.rec().UserLottos().push_back(group({1, 2, 3, 4, 5}, 7));
  // Equality counts as too late: a group changed at 22:00:00 does not take part in the 22:00 draw,
  // so nobody can bet on numbers already due.
  w.rec().SetLastLottoTicks(kDay + hms(22));  // groups changed at the slot's second
  const auto before = w.rec().CurrentRecord();
  w.jumpTo(kDay + hms(22, 0, 1));
  w.lotto->OnTimeTick();
  EXPECT_EQ(w.rec().LastDrawTicks(), kDay + hms(22)) << "stored";
  EXPECT_EQ(w.rec().CurrentRecord(), before) << "not settled";
  // The skipped settlement is dropped, not queued, so a later call cannot pay these groups for the
  // old result.
  w.lotto->SettlePending();
  EXPECT_EQ(w.rec().CurrentRecord(), before) << "nothing waits either";
}

TEST(LottoSettlement, TheCatchUpResultsStayUnsettledOnLaterTicks) {
  LottoWorld w("UTC0", kDay + hms(15), lotto_test::prizeBytes(lotto_test::kRows), [&](const std::filesystem::path& dir) {
    std::ofstream(dir / "LottoEntity", std::ios::binary)
        << "\xEF\xBB\xBF{\"LastDrawTicks\":" << kDay + hms(14) << ",\"LottoRecords\":[{\"LottoTicks\":" << kDay + hms(6)
        << ",\"NormalBalls\":[1,2,3,4,5],\"ColorBall\":6}],\"UUID\":\"u\"}";
  });
  w.serverAnswered();
  w.lotto->Init();
  // The 14:00 result was added by the catch-up. Three ticks must not mistake it for a draw waiting
  // for settlement.
  w.run(3);
  EXPECT_EQ(w.rec().CurrentRecord(), nullptr);
}

TEST(LottoServiceOps, ClearUserLottosMakesSixEmptyGroupsAndMultiRaisesOneGroup) {
  TickWorld w;
  w.lotto->ClearUserLottos();
  ASSERT_EQ(w.rec().UserLottos().size(), 6u);
  for (const auto& g : w.rec().UserLottos()) {
    // -1 marks a number not yet chosen, because 0 is a ball that can be drawn.
    EXPECT_EQ(g.ColorBall, -1);
    EXPECT_EQ(g.Multi, 0);
    EXPECT_EQ(g.NormalBalls[0], -1);
  }
  w.lotto->SetMulti(2, 4);
  EXPECT_EQ(w.rec().UserLottos()[2].Multi, 4);
  // The change is stamped with the current time, and settlement compares that stamp with the slot
  // to decide whether the groups take part.
  EXPECT_EQ(w.rec().LastLottoTicks(), w.now());
  w.lotto->SetMulti(9, 4);  // no such group: nothing but the time
  w.lotto->SetMainIndex(3);
  EXPECT_EQ(w.rec().MainIndex(), 3);
}

// Normal numbers are 0 to 59 and distinct within a draw, the colour is 0 to 29. The fixed seed
// makes the run repeatable.
TEST(LottoDrawNumbers, AShuffleMakesEveryPositionUniform) {
  std::mt19937_64 rng(99);
  constexpr int kDraws = 6000;
  int highFirst = 0;
  std::set<int> firsts, colors;
  for (int i = 0; i < kDraws; ++i) {
    const auto n = game::LottoDraw::Born(rng);
    std::set<int> distinct(n.normals.begin(), n.normals.end());
    ASSERT_EQ(distinct.size(), 5u);
    for (int v : n.normals) ASSERT_TRUE(v >= 0 && v <= 59);
    ASSERT_TRUE(n.color >= 0 && n.color <= 29);
    highFirst += n.normals[0] > 29;
    firsts.insert(n.normals[0]);
    colors.insert(n.color);
  }
  // Half of the 60 numbers exceed 29. Over 6000 draws the share has a standard deviation of about
  // 0.0065, so 0.03 leaves room for chance but not for sorted numbers.
  EXPECT_NEAR(highFirst / static_cast<double>(kDraws), 0.5, 0.03) << "position 0 is not biased to small numbers";
  // Each number is expected about 6000 / 60 = 100 times at position 0, so a missing one means it
  // cannot come up there.
  EXPECT_EQ(firsts.size(), 60u);
  EXPECT_EQ(colors.size(), 30u);
}

TEST(LottoDrawNumbers, TwoLaunchesDrawDifferentNumbers) {
  std::vector<std::array<std::int32_t, 5>> firstDraws;
  for (std::uint64_t seed : {1u, 2u}) {
    LottoWorld w("UTC0", kDay + hms(15));
    // The seed has to be set before Init, which draws the ten results at once. The two worlds are
    // otherwise built alike, so the seed alone accounts for the difference.
    w.engine.random().seed(seed);
    w.serverAnswered();
    w.lotto->Init();
    firstDraws.push_back(w.rec().LottoRecords().front()->NormalBalls);
  }
  EXPECT_NE(firstDraws[0], firstDraws[1]);
}

}  // namespace
