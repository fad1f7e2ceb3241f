// Every guide, walked by a player's taps through its holes: whole with its real controls, and
// with one step's control removed or hidden in turn. A guide never leaves the player under its
// mask: a step it cannot show is skipped and, with no step left, the mask goes and the board is
// let go.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/economy/diamond/ui_rdm_shop_diamond.hpp"
#include "game/lottery/records/lotto_entity.hpp"
#include "game/lottery/screens/ui_pick_numbers.hpp"
#include "game/lottery/screens/ui_rdm_lotto.hpp"
#include "game/shell/ui/guide_mask.hpp"
#include "tests/game/economy/shop/shop_rig.hpp"
#include "tests/game/ui/guide_taps.hpp"

namespace {

enum class Removal { None, Hide, Destroy };

struct GuideCase {
  const char* guide;
  int removedStep;  // whose control goes (-1: none)
  Removal removal;
};

void PrintTo(const GuideCase& c, std::ostream* os) {
  const char* how[] = {"whole", "hidden before it starts", "destroyed while it runs"};
  *os << c.guide << ", step " << c.removedStep << " " << how[static_cast<int>(c.removal)];
}

std::string caseName(const ::testing::TestParamInfo<GuideCase>& info) {
  const char* how[] = {"Whole", "Hidden", "Destroyed"};
  const auto& c = info.param;
  return std::string(c.guide) + how[static_cast<int>(c.removal)] + (c.removedStep < 0 ? "" : std::to_string(c.removedStep));
}

class GuideWalk : public economy_test::ShopRig, public ::testing::WithParamInterface<GuideCase> {
 protected:
  // What one guide is: how it comes up around the moment its controls are taken away, where its
  // mask is, each step's control, and whether it counts as seen afterwards.
  struct Guide {
    std::function<void()> open;      // up to just before the guide starts
    std::function<void()> begin;     // the guide starts
    std::function<std::string()> page;
    std::vector<std::function<eng::GameObject*()>> controls;  // one per step
    const char* maskName;
    std::function<bool()> seen;
  };

  eng::GameObject* at(const std::string& page, const std::string& path) {
    return page.empty() ? nullptr : rig.engine().find("UIRoot/" + page + "/" + path);
  }
  static eng::GameObject* firstNamed(eng::Transform& t, const std::string& name) {
    for (std::size_t i = 0; i < t.childCount(); ++i) {
      auto& c = *t.child(i);
      if (c.gameObject().name() == name && c.gameObject().activeInHierarchy()) return &c.gameObject();
      if (auto* o = firstNamed(c, name)) return o;
    }
    return nullptr;
  }

  Guide guide(const std::string& name) {
    auto lottoRecord = [this]() -> game::LottoEntityExecute& { return entities().Get<game::LottoEntityExecute>(); };
    if (name == "PayPal") {
      const std::string bar = "Layer0/UIGame/RdmBtns";
      return {[] {}, [this] {
                game::KorvexEx::CallEmpty<game::EventToUIPPGuide>();
                rig.frame();
              },
              [bar] { return bar; }, {[this, bar] { return at(bar, "BtnPP/GudieTarget"); }}, "GuideMask",
              [this] { return global().PPShopTutorial(); }};
    }
    if (name == "Lottery") {
      auto page = [] { return std::string("Layer1/UIRdmLotto"); };
      std::vector<std::function<eng::GameObject*()>> controls;
      for (const char* p : {"YourNumbers", "PopupRoot/GroupPanel/Rows", "Buttons/BtnRules", "Buttons/BtnBet"})
        controls.push_back([this, page, p] { return at(page(), p); });
      return {[this] { ui().OpenUI<game::UIRdmLotto>(); }, [this] { rig.frame(); }, page, controls, "Guide",
              [lottoRecord] { return lottoRecord().TutorialID() == 1; }};
    }
    if (name == "Picking") {
      auto page = [] { return std::string("Layer1/UIPickNumbers"); };
      std::vector<std::function<eng::GameObject*()>> controls;
      for (const char* p : {"YourGroup", "YourGroup", "BtnQuick"}) controls.push_back([this, page, p] { return at(page(), p); });
      return {[this] { ui().OpenUI<game::UIPickNumbers>(fw::Args::of(0, false)); }, [this] { rig.frame(); }, page, controls,
              "Guide", [lottoRecord] { return lottoRecord().TutorialID() == 2; }};
    }
    // The diamond shop: its guide starts once the default page has shown.
    auto page = [this] { return h().panelPath(game::UIRdmShopDiamond::kClassName); };
    return {[this] {
              setCash("Diamond", 600);
              ui().OpenUI(game::UIRdmShopDiamond::kClassName, nullptr, {});
              rig.advance(0.3);
            },
            [this] { rig.advance(1.0); }, page,
            {[this, page] { return at(page(), "Content/GroupKinds"); },
             [this, page] {
               auto* contents = at(page(), "Content/Contents");
               return contents ? firstNamed(contents->transform(), "Item0") : nullptr;
             },
             [this, page] { return at(page(), "Content/BtnReturn"); }},
            "Guide", [this] { return global().DiamondShopTutorial(); }};
  }
};

TEST_P(GuideWalk, TheGuideEndsWithItsMaskGoneAndTheBoardLetGo) {
  const auto& c = GetParam();
  Guide g = guide(c.guide);
  g.open();
  std::vector<eng::GameObject*> controls;
  for (auto& control : g.controls) controls.push_back(control());
  eng::GameObject* removed = c.removedStep < 0 ? nullptr : controls[static_cast<std::size_t>(c.removedStep)];
  if (c.removedStep >= 0) {
    ASSERT_NE(removed, nullptr) << "the step's control is there to take away";
  }
  // One tap for each step left with a control; the first step shows before a destruction.
  int showable = 0;
  for (std::size_t i = 0; i < controls.size(); ++i)
    showable += controls[i] != removed || (c.removal == Removal::Destroy && i == 0);
  // Hidden before the guide starts; destroyed while it runs (the engine ends an object after the
  // frame it was destroyed in), under the step that shows already when that is its step.
  if (c.removal == Removal::Hide) removed->setActive(false);
  const std::size_t logBefore = h().logLines().size();
  g.begin();
  // The mask goes with its screen when the guide's end closes that.
  eng::Handle<eng::GameObject> maskObj(at(g.page(), g.maskName));
  ASSERT_TRUE(maskObj);
  eng::Handle<game::GuideMask> mask(maskObj->getComponent<game::GuideMask>());
  ASSERT_TRUE(mask);
  if (c.removal == Removal::Destroy) {
    rig.engine().destroy(removed);
    rig.frame();
  }

  auto showing = [&] { return maskObj && maskObj->activeInHierarchy(); };
  int taps = 0;
  for (; showing() && taps <= static_cast<int>(controls.size()); ++taps) {
    ASSERT_TRUE(mask->IsPlaying()) << "a mask that shows waits for a tap, tap " << taps;
    ASSERT_EQ(guide_testing::tapHole(h(), *mask), "") << "tap " << taps;
    rig.frame();
    rig.frame();
  }
  EXPECT_FALSE(showing()) << "the mask ends";
  EXPECT_EQ(taps, showable);
  EXPECT_TRUE(g.seen()) << "the guide counts as seen";
  EXPECT_EQ(game::AppManager::Ins().PauseSet().count("Guide"), 0u) << "no guide holds the board";
  bool skipped = false;
  for (std::size_t i = logBefore; i < h().logLines().size(); ++i)
    skipped = skipped || h().logLines()[i].find("skipped") != std::string::npos;
  EXPECT_EQ(skipped, showable < static_cast<int>(controls.size())) << "a skipped step is logged";
}

std::vector<GuideCase> cases() {
  std::vector<GuideCase> out;
  const std::pair<const char*, int> guides[] = {{"PayPal", 1}, {"Lottery", 4}, {"Picking", 3}, {"Diamond", 3}};
  for (auto [name, steps] : guides) {
    out.push_back({name, -1, Removal::None});
    for (int s = 0; s < steps; ++s)
      for (Removal r : {Removal::Hide, Removal::Destroy}) out.push_back({name, s, r});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryGuide, GuideWalk, ::testing::ValuesIn(cases()), caseName);

}  // namespace
