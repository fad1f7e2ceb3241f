/*
 * Checks how a prop button turns a count into a number or an advertisement badge, and when its
 * point shows. The fixture builds the objects by hand, and the first test connects them to the
 * behaviour's fields before calling Show.
 */
#include "game/board/hud/prop_button.hpp"

#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/behaviour_host.hpp"
#include "game/board/hud/btn_prop.hpp"

namespace {

// The order of the members matters: each child is created under the transform of an object
// declared above it.
struct PropButtons : ::testing::Test {
  std::shared_ptr<eng::VirtualClock> clock = std::make_shared<eng::VirtualClock>();
  eng::Engine engine{eng::EngineConfig{clock}};
  eng::GameObject* button = engine.createObject("BtnHammer");
  eng::GameObject* container = engine.createObject("count", &button->transform());
  eng::ui::Label* number = engine.createObject("num", &container->transform())->addComponent<eng::ui::Label>();
  eng::ui::Image* ad = engine.createObject("ad", &button->transform())->addComponent<eng::ui::Image>();
};

}  // namespace

TEST_F(PropButtons, ShowsTheCountWhileThereIsOneAndTheAdBadgeAtNone) {
  auto behaviour = std::make_unique<game::PropButton>();
  // The pointer is taken before the move, since the host owns the behaviour afterwards.
  auto* prop = behaviour.get();
  button->addComponent<fw::BehaviourHost>()->attach(std::move(behaviour));
  prop->m_Number = number;
  prop->m_ad = ad;
  prop->m_NumberContainer = container;
  struct Case {
    int count;
    const char* text;
    bool countShown, adShown;
  };
  // Going from 3 to 0 and back to 1 shows that the badge and the number change places in both
  // directions.
  for (const auto& c : {Case{3, "3", true, false}, Case{0, "0", false, true}, Case{1, "1", true, false}}) {
    prop->Show(c.count);
    EXPECT_EQ(number->text(), c.text);
    EXPECT_EQ(container->activeSelf(), c.countShown) << c.count;
    EXPECT_EQ(number->gameObject().activeSelf(), c.countShown) << c.count;
    EXPECT_EQ(ad->gameObject().activeSelf(), c.adShown) << c.count;
  }
  prop->m_NumberContainer = {};
  prop->Show(2);
  EXPECT_EQ(number->text(), "2") << "the container is optional";
}

TEST_F(PropButtons, ThePointOfAPropButtonShowsWhileItHoldsProps) {
  auto* btn = button->addComponent<game::BtnProp>();
  // A negative count is treated like none, so -1 shows no point.
  for (int n : {-1, 0, 1, 5}) {
    btn->Num = n;
    EXPECT_EQ(btn->CheckPoint(), n > 0) << n;
  }
}
