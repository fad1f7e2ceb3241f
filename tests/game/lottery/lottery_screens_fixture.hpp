#pragma once
// The lottery screens in the booted game: the fake advertisements of the screen tests, a cash
// service whose balances the test sets, and a server clock the test moves by hand.
#include <map>

#include "game/economy/fx/fx_manager.hpp"
#include "game/lottery/records/lotto_entity.hpp"
#include "game/lottery/screens/ui_rdm_lotto.hpp"
#include "game/lottery/service/lotto_clock.hpp"
#include "game/lottery/service/lotto_controller.hpp"
#include "game/shell/config/game_const.hpp"
#include "game/shell/time/time_util.hpp"
#include "tests/game/ui/screens_fixture.hpp"

namespace lottery_testing {

class FakeFX final : public game::IFX {
 public:
  std::map<std::string, float> cash;
  int subtractions = 0;

  bool FxReady() const override { return true; }
  void SendEvent(const std::string&) override {}
  void SendEvent(const std::string&, const std::string&) override {}
  std::string SendEventWithUnitId(const std::string&, const std::string&) override { return {}; }
  void SendReview(const std::string&, std::size_t, const std::string&, const std::string&,
                  std::function<void(bool, const std::string&)>) override {}
  void CancelEvent(const std::string&) override {}
  bool HasEvent(const std::string&) const override { return false; }
  void HoldEvent(const std::string&) override {}
  void ReleaseEvent(const std::string&) override {}
  std::int32_t GetShowAdNumber() const override { return 0; }
  std::int32_t GetDayActive() const override { return 0; }
  std::int32_t GetLevel() const override { return 0; }
  void SetLevel(std::int32_t) override {}
  std::optional<std::pair<std::string, game::RdmNS::CanShowResult>> GetShowResultItem(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<game::RdmNS::RdmItem> GetTaskItem(const std::string&, std::size_t) const override { return std::nullopt; }
  std::optional<std::vector<game::RdmNS::RdmItem>> GetTaskItems(const std::string&) const override { return std::nullopt; }
  std::optional<game::RdmNS::RdmItemCondition> GetTaskConditionItemValue(const std::string&, std::size_t,
                                                                   const std::string&) const override {
    return std::nullopt;
  }
  float GetCurrentCash(const std::string& c) const override {
    auto it = cash.find(c);
    return it == cash.end() ? 0.0f : it->second;
  }
  std::string GetCurrentCashStr(const std::string& c) const override { return std::to_string(GetCurrentCash(c)); }
  float GetTargetCash(const std::string&, std::size_t) const override { return 0; }
  std::string GetTargetCashStr(const std::string&, std::size_t) const override { return {}; }
  void CollectCash(const std::string&) override {}
  void CollectCash(const std::string&, float) override {}
  void LocalAddCash(const std::string& c, float a) override { cash[c] += a; }
  bool SubCash(const std::string& c, float a) override {
    if (a > GetCurrentCash(c)) return false;
    cash[c] -= a;
    ++subtractions;
    return true;
  }
  bool ShowCollectWithEvent(const std::string&, const std::string&, std::string&,
                            std::optional<game::RdmNS::CanShowResult>&) override {
    return false;
  }
  bool JudgeOp(std::int64_t, const std::string&, std::int64_t) const override { return false; }
  bool CheckEmail(const std::string&) const override { return false; }
  std::string CentToString(std::int64_t) const override { return {}; }
  std::string CentToString(float) const override { return {}; }
};

// 2026-01-01 00:00 on the lottery's scale (the harness's zone is UTC).
inline constexpr std::int64_t kDay = 1767225600;
constexpr std::int64_t at(int h, int m = 0, int s = 0) { return kDay + h * 3600 + m * 60 + s; }

struct LotteryScreens : screens_testing::ScreensTest {
  FakeFX fx;

  void SetUp() override {
    ScreensTest::SetUp();
    h.core().container().bindInstance<game::IFX>(fx);
    serverAnswers(at(15));
    lottoService().OnTimeTick();  // the back-fill, now that the server time is known
    h.clearEvents();
  }
  // The fakes die before the game does: the screens that hold them close first.
  void TearDown() override {
    for (const char* name : {"UIGetRewards", "UIPickNumbers", "UIPastDraw", "UIExplanation", "UIRdmLottoTutorial", "UIRdmLotto"})
      if (ui().IsExistUI(name, false)) ui().CloseUI(name, {});
    h.frames(2);
    game::GameConst::Rolling = false;
  }

  static void setNow(std::int64_t local) { game::TimeUtil::ServerTimeData()->SetInfo(true, local); }
  // The server's answer. The harness's time endpoint is a closed port, so a request that was
  // running when the answer is given fails later and takes the clock back to the device: give
  // it until a second passes with the answer standing and no request sent.
  static void serverAnswers(testing_support::GameHarness& h, std::int64_t local) {
    for (int i = 0; i < 10; ++i) {
      const int sent = game::TimeUtil::sentCount();
      setNow(local);
      h.advance(1.0);
      if (game::TimeUtil::ServerTimeData()->succeeded() && game::TimeUtil::sentCount() == sent) break;
    }
    setNow(local);
  }
  void serverAnswers(std::int64_t local) { serverAnswers(h, local); }
  game::LottoEntityExecute& lotto() { return h.service<game::IEntityManager>().Get<game::LottoEntityExecute>(); }
  game::LottoController& lottoService() { return static_cast<game::LottoController&>(h.service<game::ILotto>()); }
  void openLotto() {
    ASSERT_TRUE(game::UIRdmLotto::Open(ui()));
    h.frames(3);
  }
  game::UIRdmLotto* screen() {
    auto* e = ui().GetUI("UIRdmLotto");
    auto* host = e ? e->host.get() : nullptr;
    return host ? host->behaviourAs<game::UIRdmLotto>() : nullptr;
  }
  template <class T>
  T* panel(const char* name) {
    auto* e = ui().GetUI(name);
    auto* host = e ? e->host.get() : nullptr;
    return host ? host->behaviourAs<T>() : nullptr;
  }
  std::vector<bool> redPoints() const {
    std::vector<bool> out;
    for (auto& e : h.eventsOf<game::EventToUIRedPoint>())
      if (e.RedPointKey == "lottoRoll") out.push_back(e.IsTip);
    return out;
  }
  std::vector<std::string> toasts() const {
    std::vector<std::string> out;
    for (auto& e : h.eventsOf<game::EventTipMessage>()) out.push_back(e.Message);
    return out;
  }
  game::UserLotto group(std::array<std::int32_t, 5> n, std::int32_t c, std::int32_t multi = 1) {
    game::UserLotto g;
    g.NormalBalls = n;
    g.ColorBall = c;
    g.Multi = multi;
    return g;
  }
  // The player finished the lottery screen's guide (so draws are replayed for them).
  void guideDone() { lotto().SaveTutorialID(2); }
};

inline constexpr const char* kLotto = "Layer1/UIRdmLotto/";

}  // namespace lottery_testing
