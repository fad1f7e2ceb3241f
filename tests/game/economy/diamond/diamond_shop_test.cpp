// The diamond shop in the booted program against the loopback redeem server: paging, kind taps,
// the first-visit guide, coin flights, the gift cards for diamonds and the diamond purchase.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/label.hpp"
#include "game/board/reward/reward_anim.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/diamond/event_shop_click.hpp"
#include "game/economy/diamond/item_diamond_to_real.hpp"
#include "game/economy/diamond/item_pp_to_diamond.hpp"
#include "game/economy/diamond/item_shop_d_kind.hpp"
#include "game/economy/diamond/player_id.hpp"
#include "game/economy/diamond/rolvo_shop_lists.hpp"
#include "game/economy/diamond/ui_rdm_shop_diamond.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/economy/rdm/rdm_store.hpp"
#include "game/services/event/event.hpp"
#include "game/shell/sprite/i_atlas.hpp"
#include "game/shell/ui/guide_mask.hpp"
#include "tests/game/economy/shop/shop_rig.hpp"
#include "tests/support/log_capture.hpp"

namespace {

using game::ERedeemState;
using game::UIRdmShopDiamond;
constexpr const char* kShop = "UIRdmShopDiamond";

// The helpers look the shop up through the UI on each call and keep nothing, so a test can close
// and reopen it and ask again. Cell pointers held by a test belong to the page that was open then
// and must be fetched anew after a reopen.
struct DiamondShop : economy_test::ShopRig {
  UIRdmShopDiamond* shopScreen() { return behaviour<UIRdmShopDiamond>(kShop); }
  // Null when the shop has no UI entry or its host is gone. The lookups below pass that on as an
  // empty list, a null or -1, so a test asserts on their result before using it.
  eng::GameObject* page() {
    auto* e = ui().GetUI(kShop);
    return e && e->host.get() ? &e->host->gameObject() : nullptr;
  }
  // Opens the shop and lets its default view and guide come up.
  void openShop() {
    open(kShop);
    rig.advance(1.0);
  }
  // Puts the event on the bus directly instead of pressing a cell. The kind strip counts one
  // higher than the pages, since its cell 0 is blank: tap(4) leads to page 3. With click false the
  // event tells that the strip came to rest on a cell.
  void tap(int kind, bool click = true) {
    game::EventShopClick e;
    e.DataIndex = kind;
    e.IsKindItemClick = click;
    game::KorvexEx::Call(e);
    rig.frame();
  }
  template <class T>
  std::vector<T*> shown() {
    std::vector<T*> out;
    if (auto* p = page())
      for (auto* c : p->template getComponentsInChildren<T>(false)) out.push_back(c);
    return out;
  }
  // Finds the cell by its own ItemIndex, not by its place in the list. Index 3 is the card
  // recorded as order "g3" and priced at 2500 diamonds.
  game::ItemDiamondToReal* giftCell(int itemIndex) {
    for (auto* c : shown<game::ItemDiamondToReal>())
      if (c->ItemIndex == itemIndex) return c;
    return nullptr;
  }
  game::ItemPPToDiamond* exchangeCell(int ppIndex) {
    for (auto* c : shown<game::ItemPPToDiamond>())
      if (c->PPItemIndex == ppIndex) return c;
    return nullptr;
  }
  game::GuideMask* mask() {
    auto* p = page();
    auto* t = p ? p->transform().find("Guide") : nullptr;
    return t ? t->gameObject().getComponent<game::GuideMask>() : nullptr;
  }
  // Rounds the list's position to the nearest cell. The -1 for a missing page, list or component
  // matches no cell the tests expect, so a broken path fails the comparison instead of passing as
  // cell 0.
  int centreOf(const char* list) {
    auto* p = page();
    auto* t = p ? p->transform().find(std::string("Content/") + list) : nullptr;
    auto* l = t ? t->gameObject().getComponent<game::RolvoShopList>() : nullptr;
    return l ? static_cast<int>(std::lround(l->centrePosition())) : -1;
  }
  // Sets the raw text, spaces included; trimming and checking happen only when OnRedeemClick runs.
  void typeId(game::ItemDiamondToReal& cell, const std::string& id) { cell.TxtUserId->setText(id); }
  bool button(const char* name) { return h().panelActive(kShop, std::string("Content/") + name); }
};

TEST_F(DiamondShop, OpensOnPageOneWithTheBoardPausedAndTheShopAtlasRegistered) {
  openShop();
  auto* s = shopScreen();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->CurDataIndex(), 1);
  EXPECT_EQ(s->BgName(), "bg1");
  EXPECT_EQ(centreOf("GroupKinds"), 2) << "the kind shown is the page's";
  EXPECT_EQ(centreOf("Contents"), 1);
  // The pause is held under the screen's own name, so the count must be back at 0 after the close
  // or the board would stay paused.
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kShop), 1u);
  EXPECT_NE(h().service<game::IAtlas>().GetSprOfShop("title0"), nullptr);
  // Stays false when cell 2 is not found at all, so the one check below covers a missing cell as
  // well as a wrong picture.
  bool iconed = false;
  for (auto* k : shown<game::ItemShopDKind>())
    if (k->Idx == 2) iconed = k->ImgIcon->sprite() == h().service<game::IAtlas>().GetSprOfShop("title1");
  EXPECT_TRUE(iconed) << "kind cell 2 shows the second kind's picture";
  close(kShop);
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count(kShop), 0u);
}

TEST_F(DiamondShop, PagingButtonsAtTheEnds) {
  openShop();
  auto* s = shopScreen();
  // Pages run from 0 to 5, and each end hides the button that would lead past it. SetDefaultIndex
  // moves there without a glide, so one frame is enough before looking.
  s->SetDefaultIndex(0);
  rig.frame();
  EXPECT_TRUE(button("NextBtn"));
  EXPECT_FALSE(button("PreBtn"));
  s->SetDefaultIndex(5);
  rig.frame();
  EXPECT_FALSE(button("NextBtn"));
  EXPECT_TRUE(button("PreBtn"));
  // Two presses from page 5 must end on 4. Ending on 3 would mean that the second press was queued
  // or had cut into the running glide.
  s->OnPreClick();
  s->OnPreClick();  // refused while the first glide runs
  rig.advance(0.5);
  EXPECT_EQ(s->CurDataIndex(), 4);
  EXPECT_EQ(s->BgName(), "bg4");
  EXPECT_FALSE(s->Scrolling());
  EXPECT_EQ(centreOf("Contents"), 4);
}

TEST_F(DiamondShop, AKindTapGoesStraightToThatKind) {
  openShop();
  auto* s = shopScreen();
  ASSERT_EQ(s->CurDataIndex(), 1);
  // Kind 4 is page 3, two pages from the current one, and the lists go there in one glide. The tap
  // on 6 would mean page 5, so the final index also shows which tap won.
  tap(4);
  EXPECT_TRUE(s->Scrolling());
  tap(6);  // ignored while the lists glide
  rig.advance(0.5);
  EXPECT_EQ(s->CurDataIndex(), 3);
  EXPECT_FALSE(s->Scrolling());
  EXPECT_EQ(centreOf("GroupKinds"), 4);
  EXPECT_EQ(centreOf("Contents"), 3);
  EXPECT_EQ(s->BgName(), "bg3");
  EXPECT_TRUE(button("NextBtn"));
  EXPECT_TRUE(button("PreBtn"));
}

TEST_F(DiamondShop, TappingTheShownKindOrABlankCellMovesNothing) {
  openShop();
  auto* s = shopScreen();
  // Must exist before the tap, as it has to catch what the tap logs. Page 1 already shows kind 2,
  // so this tap asks for nothing new.
  test_support::LogCapture log;
  tap(2);
  EXPECT_FALSE(log.contains("_curKindIndex")) << "no sound, no log";
  EXPECT_FALSE(s->Scrolling());
  // Taking one off gives -1, 6 and 39, all outside pages 0 to 5: the blank before the first kind,
  // the one after the last, and an index far past the strip.
  for (int blank : {0, 7, 40}) {
    tap(blank);
    EXPECT_EQ(s->CurDataIndex(), 1);
    EXPECT_FALSE(s->Scrolling());
  }
  tap(5, false);  // the strip came to rest there: a sound only
  EXPECT_EQ(s->CurDataIndex(), 1);
}

TEST_F(DiamondShop, TheGuideOnlyOnTheFirstVisitWithDiamonds) {
  openShop();
  ASSERT_NE(mask(), nullptr);
  EXPECT_FALSE(mask()->IsPlaying()) << "no diamonds, no guide";
  close(kShop);

  // The first visit ended without a guide and left the tutorial flag unset, so this second opening
  // still counts as the first one with diamonds.
  setCash("Diamond", 600);
  openShop();
  auto* s = shopScreen();
  using R = UIRdmShopDiamond::GuideRole;
  EXPECT_EQ(s->GuideSteps(), (std::vector<R>{R::Kinds, R::Cell, R::Return}));
  EXPECT_TRUE(mask()->IsPlaying());
  EXPECT_EQ(mask()->GuideText->text(), UIRdmShopDiamond::kGuideKinds);
  mask()->OnButtonClick();
  rig.frame();
  EXPECT_EQ(mask()->GuideText->text(), UIRdmShopDiamond::kGuideCell);
  // The flag is still unset while the cell step shows. It is set on reaching the return step,
  // before the click that closes the shop.
  EXPECT_FALSE(global().DiamondShopTutorial());
  mask()->OnButtonClick();
  rig.frame();
  EXPECT_TRUE(global().DiamondShopTutorial()) << "saved at the return button's step";
  EXPECT_TRUE(h().isOpen(kShop));
  mask()->OnButtonClick();
  rig.frame();
  EXPECT_FALSE(h().isOpen(kShop)) << "the third click closes the shop";

  // The 600 diamonds are still there, so it is the saved flag alone that keeps the guide away now.
  openShop();
  EXPECT_FALSE(mask()->IsPlaying());
}

TEST_F(DiamondShop, TheGuideSkipsAStepWhoseTargetIsMissing) {
  setCash("Diamond", 600);
  // Not openShop, whose full second would let the guide start before the cells are renamed.
  open(kShop);
  // Once the default page shows and before the guide starts: the page loses its cells' names.
  rig.advance(0.3);
  ASSERT_EQ(shopScreen()->CurDataIndex(), 1);
  // The cells stay in place and keep working; only a search by name no longer finds them, which
  // makes the guide drop its cell step.
  for (auto* c : shown<game::ItemDiamondToReal>()) c->gameObject().setName("Other");
  rig.advance(1.0);
  auto* s = shopScreen();
  using R = UIRdmShopDiamond::GuideRole;
  EXPECT_EQ(s->GuideSteps(), (std::vector<R>{R::Kinds, R::Return}));
  // With one step left out, two clicks do what takes three in the full guide: the first reaches
  // the return step and saves the flag, the second closes the shop.
  mask()->OnButtonClick();
  mask()->OnButtonClick();
  rig.frame();
  EXPECT_FALSE(h().isOpen(kShop));
  EXPECT_TRUE(global().DiamondShopTutorial());
}

TEST_F(DiamondShop, BalanceChangesFlyIconsOnlyWhileTheShopIsOnTop) {
  openShop();
  auto& anim = dynamic_cast<game::RewardAnimManager&>(h().service<game::IRewardAnim>());
  // Icons are counted against a baseline, so any already in flight do not disturb the result.
  const auto before = anim.ActiveIconCount();
  setCash("PayPal", 2.5f);
  game::KorvexEx::Call(game::FXMoney("PayPal", 2.5f));
  rig.frame();
  EXPECT_EQ(anim.ActiveIconCount() - before, 3u);
  EXPECT_EQ(h().panelText(kShop, "Content/Top/LablePP/title"), "$2.50");
  // Lets the three icons land. Otherwise one arriving during the next frame would change the count
  // the fall is compared with.
  rig.advance(3.0);
  const auto settled = anim.ActiveIconCount();
  // The event carries the change, -1.5, while the label must show the balance that is left, 2.5 -
  // 1.5 = $1.00. The balance is therefore set before the event is sent.
  setCash("PayPal", 1.0f);
  game::KorvexEx::Call(game::FXMoney("PayPal", -1.5f));
  rig.frame();
  EXPECT_EQ(anim.ActiveIconCount(), settled) << "a fall only refreshes the labels";
  EXPECT_EQ(h().panelText(kShop, "Content/Top/LablePP/title"), "$1.00");
}

TEST_F(DiamondShop, GiftCardRefusals) {
  // Ten diamonds short of the price, so even a valid id is refused. The bad ids still get their
  // own tips, which shows that the id is checked before the balance.
  setCash("Diamond", 2490);
  openShop();
  auto* cell = giftCell(3);  // worth 2500
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(cell->CurState(), ERedeemState::ENormal);
  struct Case {
    std::string id;
    const char* tip;
  };
  // The 65 characters are one over the limit. The last id is valid once its spaces are trimmed, so
  // it gets as far as the balance check.
  const Case cases[] = {
      {"", "Please enter Player Id!"},
      {"   ", "Please enter Player Id!"},
      {"a b", game::PlayerId::kInvalid},
      {"x\"&y=1", game::PlayerId::kInvalid},
      {std::string(65, 'p'), game::PlayerId::kInvalid},
      {"  player_1 ", "Not Enough Diamond"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Without this the tips of the earlier cases would still be in the list, and the comparison
    // with a single tip would fail.
    h().clearEvents();
    typeId(*cell, c.id);
    cell->OnRedeemClick();
    rig.frame();
    EXPECT_EQ(tips(), std::vector<std::string>{c.tip});
    EXPECT_TRUE(rig.raised<game::EventToUIActiveLoading>().empty()) << "nothing sent";
  }
  EXPECT_EQ(shop().GetRedeem("Diamond", "g3"), nullptr);
  EXPECT_EQ(game::RdmNS::RdmApi::GetCash("Diamond"), 2490);
}

// A balance equal to the price, to the cent, pays for the gift card: also one that an older run
// stored a hair below the cent.
TEST_F(DiamondShop, AGiftCardPricedAtTheWholeBalanceIsSent) {
  // 2499.996 is 0.4 of a cent below the price and rounds to 250000 cents, the same as 2500. A
  // plain float comparison would refuse it.
  for (const float stored : {2500.0f, 2499.996f}) {
    SCOPED_TRACE(stored);
    // The order of the previous pass would otherwise still be pending, and the card would not be
    // on offer.
    shop().Entity.redeemDatas.clear();
    // Writes the stored value itself, so the shop starts from exactly this balance, fraction
    // included.
    game::RdmNS::RdmStore::SetFloat("cash_amount_Diamond", stored);
    openShop();
    auto* cell = giftCell(3);  // worth 2500
    ASSERT_NE(cell, nullptr);
    h().clearEvents();
    typeId(*cell, "player_1");
    cell->OnRedeemClick();
    rig.frame();
    EXPECT_EQ(tips(), std::vector<std::string>{std::string(game::ItemDiamondToReal::kSubmitted) + "g3"});
    ASSERT_NE(shop().GetRedeem("Diamond", "g3"), nullptr);
    EXPECT_EQ(cell->CurState(), ERedeemState::EAdCondi);
    // Exactly zero: the missing 0.004 must not be left behind as a small negative balance.
    EXPECT_EQ(game::RdmNS::RdmApi::GetCash("Diamond"), 0.0f);
    close(kShop);
  }
}

TEST_F(DiamondShop, AGiftCardCashOutIsRecordedAndAdvancesWithAdvertisements) {
  setCash("Diamond", 2600);
  openShop();
  auto* cell = giftCell(3);
  ASSERT_NE(cell, nullptr);
  h().clearEvents();
  typeId(*cell, "  player_1 ");
  cell->OnRedeemClick();
  rig.frame();
  auto order = shop().GetRedeem("Diamond", "g3");
  ASSERT_NE(order, nullptr);
  // The deadline is a point in time, the moment of the request plus the waiting period, not a
  // length of time.
  EXPECT_EQ(order->ExchangeTicksCondi, now() + game::RedeemData::kCondiSeconds);
  EXPECT_EQ(order->RedeemCashAmount, 0);
  EXPECT_EQ(game::RdmNS::RdmApi::GetCash("Diamond"), 100);
  EXPECT_EQ(cell->CurState(), ERedeemState::EAdCondi);
  EXPECT_EQ(tips(), std::vector<std::string>{std::string(game::ItemDiamondToReal::kSubmitted) + "g3"});
  // Other money events may be raised in the same frame, so the loop looks for one that matches.
  // Its amount is 0 because it only asks for the balance to be shown again and reports no gain.
  bool notice = false;
  for (auto& m : rig.raised<game::FXMoney>()) notice |= m.Currency == "Diamond" && m.Money == 0;
  EXPECT_TRUE(notice) << "the balance notice goes on the bus";
  EXPECT_EQ(h().panelText(kShop, "Content/Top/LabelDiamond/title"), "100.00");

  // One short of the threshold: 19 leave the order where it is and the 20th moves it on. The next
  // stage then takes kActiveAdNumber more.
  given(19);
  EXPECT_EQ(cell->CurState(), ERedeemState::EAdCondi);
  given();
  EXPECT_EQ(cell->CurState(), ERedeemState::EActiveOrder) << "20 advertisements activate it";
  EXPECT_GT(order->ExchangeTicksActiveOrder, 0);
  given(game::RedeemData::kActiveAdNumber);
  EXPECT_EQ(cell->CurState(), ERedeemState::EWaitDes);
  EXPECT_EQ(h().panelText(kShop, "Content/Top/LabelDiamond/title"), "100.00");
}

TEST_F(DiamondShop, ADeliveredGiftCardIsOfferedAgain) {
  // Planted so that it opens in EWaitDes. When the clock moves to kNow + 10, only the kNow + 2 of
  // its three times has passed, and that one ends the wait.
  order("Diamond", "g3", kNow + 100, kNow + 100, kNow + 2, 20, 80);
  openShop();
  auto* cell = giftCell(3);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->CurState(), ERedeemState::EWaitDes);
  h().setServerTime(kNow + 10);
  // Nothing is tapped here: the open cell has to notice the passed time by itself, drop the order
  // and return to ENormal.
  rig.advance(1.5);
  EXPECT_EQ(cell->CurState(), ERedeemState::ENormal);
  EXPECT_EQ(shop().GetRedeem("Diamond", "g3"), nullptr);
  // Unlike a cash row's, the diamond gift card can be cashed out again.
  setCash("Diamond", 2600);
  typeId(*cell, "player_1");
  cell->OnRedeemClick();
  rig.frame();
  auto again = shop().GetRedeem("Diamond", "g3");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetRedeemState(), ERedeemState::EAdCondi);
  EXPECT_EQ(cell->CurState(), ERedeemState::EAdCondi);
}

TEST_F(DiamondShop, BuyingDiamondsChecksTheBalanceAndSendsOneRequestAtATime) {
  openShop();
  auto* cell = exchangeCell(2);  // $20 for the offer of ExchangeDA2
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->Reward());
  const float reward = cell->Reward()->value;
  EXPECT_EQ(reward, 2300);
  h().clearEvents();
  cell->OnRedeemClick();
  rig.frame();
  EXPECT_EQ(tips(), std::vector<std::string>{"Not enought money"});
  EXPECT_TRUE(rig.raised<game::EventToUIActiveLoading>().empty());

  // Enough for two purchases of $20, so the second tap below cannot be refused for lack of money,
  // only because a request is on its way.
  setCash("PayPal", 45);
  h().clearEvents();
  // Scripted before the click, so that the reply to this very request is held back.
  rig.server->script(redeem::Endpoint::Submit, redeem::ScriptedReply{.hold = true});
  cell->OnRedeemClick();
  EXPECT_TRUE(cell->Sending());
  h().frame(1.0 / 60.0);  // the request leaves; the server holds its answer
  // Waits until the server really has the request, so the second tap surely falls between the
  // request and its answer.
  ASSERT_TRUE(rig.server->waitForHeld(1, std::chrono::milliseconds(5000)));
  cell->OnRedeemClick();  // refused: the first is on its way
  h().frame(1.0 / 60.0);
  // The second tap leaves the first request's mask up and reports no failure.
  EXPECT_TRUE(cell->Sending());
  auto masks = rig.raised<game::EventToUIActiveLoading>();
  ASSERT_EQ(masks.size(), 1u);
  EXPECT_TRUE(masks[0].Active);
  EXPECT_TRUE(tips().empty());
  rig.server->releaseHeld();
  rig.frame();
  EXPECT_FALSE(cell->Sending());
  // The list has not been cleared since the first tap, so it holds the pair: the mask put up, then
  // taken down.
  masks = rig.raised<game::EventToUIActiveLoading>();
  ASSERT_EQ(masks.size(), 2u);
  EXPECT_FALSE(masks[1].Active);
  EXPECT_TRUE(tips().empty()) << "no \"Server not responding\"";
  std::size_t submits = 0;
  for (auto& r : rig.server->requests()) submits += r.endpoint == redeem::Endpoint::Submit;
  EXPECT_EQ(submits, 1u);
  EXPECT_EQ(game::RdmNS::RdmApi::GetCash("PayPal"), 25);
  EXPECT_EQ(game::RdmNS::RdmApi::GetCash("Diamond"), reward);
  std::vector<std::pair<std::string, float>> money;
  for (auto& m : rig.raised<game::FXMoney>()) money.emplace_back(m.Currency, m.Money);
  // The order matters: the diamonds gained are announced first, then the price as a negative
  // amount. 45 - 20 leaves 25 in PayPal.
  EXPECT_EQ(money, (std::vector<std::pair<std::string, float>>{{"Diamond", reward}, {"PayPal", -20.0f}}));
  EXPECT_EQ(h().panelText(kShop, "Content/Top/LabelDiamond/title"), "2,300.00");
}

// The server answers after the shop has gone: what it took is still recorded and credited.
TEST_F(DiamondShop, RequestsAnsweredAfterTheCloseStillCount) {
  setCash("Diamond", 2600);
  setCash("PayPal", 20);
  openShop();
  auto* gift = giftCell(3);
  auto* buy = exchangeCell(2);
  ASSERT_NE(gift, nullptr);
  ASSERT_NE(buy, nullptr);
  typeId(*gift, "player_1");
  gift->OnRedeemClick();
  // Closed before any frame has run since the click, so the answer finds no page. The order and
  // the charge must not depend on the cell.
  ui().CloseUI(kShop, {});
  rig.frame();
  ASSERT_FALSE(h().isOpen(kShop));
  auto order = shop().GetRedeem("Diamond", "g3");
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->GetRedeemState(), ERedeemState::EAdCondi);
  EXPECT_EQ(game::RdmNS::RdmApi::GetCash("Diamond"), 100);

  openShop();
  // The earlier pointer belonged to the page that was closed, so the cell is looked up again.
  buy = exchangeCell(2);
  ASSERT_NE(buy, nullptr);
  buy->OnRedeemClick();
  ui().CloseUI(kShop, {});
  rig.frame();
  EXPECT_EQ(game::RdmNS::RdmApi::GetCash("PayPal"), 0);
  // 2600 - 2500 for the card leaves 100, and the purchase adds 2300.
  EXPECT_EQ(game::RdmNS::RdmApi::GetCash("Diamond"), 2400);
}

TEST_F(DiamondShop, OffersDecidedForTheCellsAreLetGoOnClose) {
  openShop();
  auto& fx = h().service<game::IFX>();
  // Copies of the ids, because the cells they come from go away with the page.
  std::vector<std::string> ids;
  if (auto* p = page())
    for (auto* c : p->getComponentsInChildren<game::ItemPPToDiamond>(true))
      if (!c->RewardUnitId().empty()) ids.push_back(c->RewardUnitId());
  // With no ids both loops below would pass without checking anything.
  ASSERT_FALSE(ids.empty());
  for (auto& id : ids) EXPECT_TRUE(fx.HasEvent(id));
  close(kShop);
  for (auto& id : ids) EXPECT_FALSE(fx.HasEvent(id)) << id;
}

}  // namespace
