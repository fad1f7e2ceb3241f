/*
 * Checks the particle effects in a booted game: effects that play their children in random order,
 * a burst that calls back when it stops, a start delay and the coin. The child tests build a
 * parent whose systems emit one long-lived particle a play, so a particle count tells how often a
 * child has played. Sounds are counted from the plays recorded by the null audio device. The last
 * test raises the game's own events and watches the effects on the running game screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/image.hpp"
#include "game/board/effect/eff_coin_prefab.hpp"
#include "game/board/effect/eff_fireworks.hpp"
#include "game/board/effect/par_effect.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "tests/support/game_harness.hpp"

namespace {

// A booted game, for its audio service and frame loop; effects are built by the tests.
struct ParticleEffects : ::testing::Test {
  testing_support::GameHarness h;
  void SetUp() override { ASSERT_TRUE(h.bootToFirstGame()); }

  // Built inactive: a test adds the effect, sets its values and then wakes it.
  eng::GameObject* effectWithChildren(int n) {
    auto* root = h.engine().createObject("Fx");
    // On an active object the added effect would wake with its default flags, auto play among
    // them, before the test could change them.
    root->setActive(false);
    for (int i = 0; i < n; ++i) {
      auto* child = h.engine().createObject("Child" + std::to_string(i), &root->transform());
      auto* ps = child->addComponent<eng::ParticleSystem>();
      eng::ParticleSettings s;
      s.playOnAwake = false;
      // One particle a play that lives 30 s makes the count equal the number of plays: 2 would
      // mean the child played twice.
      s.burstCount = 1;
      s.duration = 0.01f;
      s.startLifetime = {30};  // each play leaves one particle for the whole test
      ps->setSettings(s);
    }
    return root;
  }
  std::size_t rainbows() {
    // The cast is to a reference, so another kind of device throws here and does not pass as zero
    // sounds.
    auto& device = dynamic_cast<eng::NullAudioDevice&>(eng::AudioSystem::of(h.engine()).device());
    // Counts from the start of the game, so a test takes the number beforehand and compares the
    // difference.
    std::size_t n = 0;
    for (const auto& e : device.plays()) n += e.clipName == "rainbow";
    return n;
  }
  static int particlesOf(game::ARandomChildParEffect& fx, int i) { return fx.ChildSystem(i)->particleCount(); }
};

TEST_F(ParticleEffects, FireworksPlayEachChildOnceInRandomOrderWithRealTimeGaps) {
  auto* root = effectWithChildren(4);
  auto* fx = root->addComponent<game::EffFireworks>();
  // Set before the object wakes, so the explicit Play below is the only one running and four draws
  // are expected.
  fx->IsAutoPlay = false;
  fx->IsAutoRanPos = true;
  root->setActive(true);
  const std::size_t soundsBefore = rainbows();
  // Game time stands still: the gaps run on real time alone.
  h.engine().setTimeScale(0);
  fx->Play();
  std::vector<int> order;
  std::vector<double> at;
  const double start = h.engine().time().realtime;
  // Steps of 1 ms make the measured gaps fine enough for the limit below, and the loop ends after
  // 2000 steps if a child is never played.
  for (int ms = 0; ms < 2000 && order.size() < 4; ++ms) {
    for (int i = 0; i < 4; ++i)
      if (particlesOf(*fx, i) > 0 && std::find(order.begin(), order.end(), i) == order.end()) {
        order.push_back(i);
        at.push_back(h.engine().time().realtime - start);
      }
    h.frame(0.001);
  }
  h.engine().setTimeScale(1);
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 4u);
  // A gap stays under 300 ms; the extra 2 ms allow for the start and the end each being seen a
  // frame late.
  for (std::size_t i = 1; i < at.size(); ++i) EXPECT_LT(at[i] - at[i - 1], 0.300 + 0.002) << "gap " << i;
  // A further second gives any unwanted second play the time to show up in the counts.
  h.advance(1.0);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(particlesOf(*fx, i), 1) << "child " << i << " played once";
    // Columns of 1080 / 4 = 270: child k near 270 (k + 1) - 540, within -100 to 99.
    const float x = fx->ChildSystem(i)->transform().localPosition().x;
    // For child 0 the column centre is 270 - 540 = -270, so x lies from -370 to -171.
    EXPECT_GE(x, 270.0f * static_cast<float>(i + 1) - 540 - 100);
    EXPECT_LE(x, 270.0f * static_cast<float>(i + 1) - 540 + 99);
    EXPECT_LE(std::abs(fx->ChildSystem(i)->transform().localPosition().y), 800.0f);
  }
  EXPECT_EQ(rainbows() - soundsBefore, 4u);
}

TEST_F(ParticleEffects, FireworksWithNoChildEndAtOnceWithoutASound) {
  auto* root = effectWithChildren(0);
  auto* fx = root->addComponent<game::EffFireworks>();
  const std::size_t soundsBefore = rainbows();
  root->setActive(true);  // the auto play on waking finds nothing to play either
  fx->Play();
  h.advance(0.5);
  EXPECT_EQ(fx->ChildCount(), 0);
  EXPECT_EQ(rainbows(), soundsBefore);
  EXPECT_FALSE(h.logContains("fireworks"));
}

TEST_F(ParticleEffects, AnInactiveDollarFireWithAutoPlayPlaysOneChildMoreThanItHas) {
  auto* root = effectWithChildren(3);
  auto* fx = root->addComponent<game::EffDollarFire>();
  ASSERT_TRUE(fx->IsAutoPlay);
  const std::size_t soundsBefore = rainbows();
  fx->Play();
  EXPECT_TRUE(root->activeSelf());
  h.advance(2.0);
  // The activation's own play draws once before this play refills the shared list.
  EXPECT_EQ(fx->DrawCount(), 4);
  for (int i = 0; i < 3; ++i) EXPECT_GE(particlesOf(*fx, i), 1) << "child " << i;
  EXPECT_EQ(rainbows(), soundsBefore) << "the dollar fire makes no sound";
}

TEST_F(ParticleEffects, AChildGoneDuringTheWaitEndsThePlayThere) {
  auto* root = effectWithChildren(3);
  auto* fx = root->addComponent<game::EffFireworks>();
  fx->IsAutoPlay = false;
  fx->IsAudio = false;
  root->setActive(true);
  fx->Play();
  int first = -1;
  for (int i = 0; i < 3; ++i)
    if (particlesOf(*fx, i) > 0) first = i;
  ASSERT_GE(first, 0);
  // Play bursts the first child at once, with no frame in between, so it can be found by its
  // particle. Destroying it during the gap makes the waiting play end there and not go on to the
  // next child.
  h.engine().destroy(&fx->ChildSystem(first)->gameObject());
  h.advance(1.0);
  for (int i = 0; i < 3; ++i) {
    if (i != first) {
      EXPECT_EQ(particlesOf(*fx, i), 0) << "child " << i << " is never played";
    }
  }
}

TEST_F(ParticleEffects, ABurstCallsItsStoredCallbackOnceEachTimeItStops) {
  auto* obj = h.engine().createObject("Boom");
  auto* ps = obj->addComponent<eng::ParticleSystem>();
  eng::ParticleSettings s;
  s.playOnAwake = false;
  s.burstCount = 5;
  // The burst ends after about 0.05 + 0.3 = 0.35 s: still running at the 0.2 s check and over by
  // 0.7 s.
  s.duration = 0.05f;
  s.startLifetime = {0.3f};
  ps->setSettings(s);
  auto* boom = obj->addComponent<game::EffBallBoom>();
  std::vector<eng::GameObject*> calls;
  boom->Play([&](eng::GameObject& g) { calls.push_back(&g); });
  h.advance(0.2);
  EXPECT_TRUE(calls.empty());
  h.advance(0.5);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], obj);
  h.advance(1.0);
  EXPECT_EQ(calls.size(), 1u);
  boom->Play();  // no new callback: the stored one stays
  h.advance(1.0);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ParticleEffects, StartDelayCallsBackInGameTimeUnlessTheEffectGoes) {
  auto* a = h.engine().createObject("A")->addComponent<game::EffBallBoom>();
  auto* b = h.engine().createObject("B")->addComponent<game::EffBallBoom>();
  int fired = 0;
  a->StartDelay(0.5f, [&] { ++fired; });
  // Adding 10 and not 1 tells the two callbacks apart: a result of 1 means that a fired and b did
  // not.
  b->StartDelay(0.5f, [&] { fired += 10; });
  h.advance(0.3);
  h.engine().destroy(&b->gameObject());
  h.advance(0.4);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(h.logContains("effect delay"));
}

TEST_F(ParticleEffects, TheCoinKeepsItsTrailRateAndItsPictures) {
  auto* obj = h.engine().createObject("Coin");
  // Waking reads the trail's rate into EmissionNumInit, so the fields have to be assigned while
  // the coin is still inactive.
  obj->setActive(false);
  obj->addComponent<eng::ui::Image>();
  auto* trail = h.engine().createObject("Tran", &obj->transform())->addComponent<eng::ParticleSystem>();
  trail->settings().rateOverTime = 24;
  auto* boom = h.engine().createObject("Boom", &obj->transform())->addComponent<eng::ParticleSystem>();
  boom->settings().startLifetime = {0.75f};
  boom->settings().playOnAwake = false;
  auto* coin = obj->addComponent<game::EffCoinPrefab>();
  coin->Tran = trail;
  coin->Boom = boom;
  coin->sprites = {eng::Sprite::fromImage(eng::Image(8, 8), "a"), eng::Sprite::fromImage(eng::Image(16, 16), "b")};
  obj->setActive(true);
  EXPECT_FLOAT_EQ(coin->EmissionNumInit, 24);
  EXPECT_FLOAT_EQ(coin->BoomDuration(), 0.75f);
  coin->SetTranEmission(false);
  EXPECT_FLOAT_EQ(trail->settings().rateOverTime, 0);
  // The rate is now 0, so the 24 has to come from the value kept at waking and not from the trail
  // itself.
  coin->SetTranEmission(true);
  EXPECT_FLOAT_EQ(trail->settings().rateOverTime, 24);
  coin->SetSprite(1);
  EXPECT_EQ(coin->image()->sprite(), coin->sprites[1]);
  coin->SetSprite(5);  // outside the list: the picture stays
  EXPECT_EQ(coin->image()->sprite(), coin->sprites[1]);
  // Started first, or the check after Stop would pass on a burst that was not running.
  boom->play();
  coin->Stop(false);
  EXPECT_FALSE(boom->isEmitting());
}

// The game's own occasions: a "2048" burst fires the HUD's fireworks, a level-up its two
// sparkles, one at once and one 300 ms later.
TEST_F(ParticleEffects, TheGameScreenCelebratesTheBurstAndTheLevelUp) {
  ASSERT_TRUE(h.runUntil([&] { return !h.panelPath("UIGame").empty(); }));
  h.frames(3);  // the screen's behaviour wakes after its page is up
  const std::string hud = "UIRoot/" + h.panelPath("UIGame");
  auto find = [&](const std::string& path) {
    auto* t = h.engine().find(hud + "/" + path);
    return t ? t->getComponent<eng::ParticleSystem>() : nullptr;
  };
  auto* stars = find("Effects/LevelUp2/Stars");
  auto* halo = find("Effects/LevelUp/Halo");
  ASSERT_NE(stars, nullptr);
  ASSERT_NE(halo, nullptr);
  // Both must be quiet beforehand, so that being alive afterwards can be put down to the event.
  ASSERT_FALSE(halo->isAlive());
  ASSERT_FALSE(stars->isAlive());
  game::KorvexEx::CallEmpty<game::ELevelUp>();
  EXPECT_TRUE(stars->isAlive());
  EXPECT_FALSE(halo->isAlive());
  // Just past the 300 ms delay of the second sparkle.
  h.advance(0.32);
  EXPECT_TRUE(halo->isAlive());

  auto* fw = h.engine().find(hud + "/Effects/Firework");
  ASSERT_NE(fw, nullptr);
  auto* fx = fw->getComponent<game::EffFireworks>();
  ASSERT_NE(fx, nullptr);
  game::KorvexEx::CallEmpty<game::EventBoom2048>();
  // No frame has run since the event, so the first draw happens inside the call.
  EXPECT_EQ(fx->DrawCount(), 1) << "the first shell bursts at once";
  // Six shells have five gaps of less than 0.3 s, at most about 1.5 s in all, so 2 s sees the last
  // one.
  h.advance(2.0);
  EXPECT_EQ(fx->DrawCount(), fx->ChildCount());
  EXPECT_EQ(fx->ChildCount(), 6);
}

}  // namespace
