/*
 * Checks which contact callbacks reach which listeners, in what order and with what data, and that
 * the contact lists agree with them. Listeners write to a shared log or keep the values they were
 * handed, the scene is stepped until something touches, and the log is then compared line by line.
 * Several tests change the scene between steps or from inside a callback, by disabling,
 * deactivating, moving or destroying objects, and check which exits and enters still arrive. Logs
 * are cleared between phases so that each comparison covers one phase.
 */
#include <algorithm>
#include <cmath>

#include "physics_fixture.hpp"

namespace physics_test {
namespace {

using Contacts = PhysicsFixture;

TEST_F(Contacts, EnterStayExitInOrderAfterTheStep) {
  std::vector<std::string> log;
  GameObject* floor = staticBox("floor", {0, -0.5f}, {10, 1});
  floor->addComponent<ContactLog>(&log);
  GameObject* b = ball("ball", {0, 1});
  b->addComponent<ContactLog>(&log);

  // The limit turns a contact that fails to arrive into a failed assertion instead of an endless
  // loop.
  int frames = 0;
  while (log.empty() && frames < 120) step(1), ++frames;
  // The older collider's receivers first.
  ASSERT_EQ(log, (std::vector<std::string>{"floor enter ball", "ball enter floor"}));
  log.clear();
  // A contact that persists through a step gives one stay to each listener, with no second enter.
  step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"floor stay ball", "ball stay floor"}));

  // Once both bodies sleep the stays stop.
  step(120);
  ASSERT_TRUE(rb(b).isSleeping());
  log.clear();
  step(5);
  EXPECT_TRUE(log.empty());

  // Moving the transform of a sleeping ball must still end its contact, and the exit is due in the
  // very next step.
  b->transform().setPosition({0, 3});
  step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"floor exit ball", "ball exit floor"}));
}

TEST_F(Contacts, CallbacksAreOrderedByPairOfColliders) {
  std::vector<std::string> log;
  GameObject* floor = staticBox("floor", {0, -0.5f}, {10, 1});
  floor->addComponent<ContactLog>(&log);
  // Created in this order, they land in the same step.
  GameObject* c = ball("c", {2, 0.6f});
  GameObject* a = ball("a", {-2, 0.6f});
  c->addComponent<ContactLog>(&log);
  a->addComponent<ContactLog>(&log);
  while (log.empty()) step(1);
  // The pair with c comes first because c was created before a, not because of where the balls
  // lie. Within each pair the floor is the older collider and hears first.
  EXPECT_EQ(log, (std::vector<std::string>{"floor enter c", "c enter floor", "floor enter a", "a enter floor"}));
}

TEST_F(Contacts, CollisionCarriesVelocitiesAndContactPoints) {
  // Copies the data while the callback runs, so the test can look at it after the frame is over.
  struct Probe : Component, ContactListener2D {
    bool entered = false;
    Vec2 relative, otherVelocity;
    std::vector<ContactPoint2D> points;
    Rigidbody2D* otherBody = nullptr;
    void onCollisionEnter2D(const Collision2D& c) override {
      entered = true;
      relative = c.relativeVelocity;
      otherVelocity = c.otherVelocity;
      otherBody = c.rigidbody;
      c.getContacts(points);
    }
  };
  GameObject* floor = staticBox("floor", {0, -0.5f}, {10, 1});
  auto* floorProbe = floor->addComponent<Probe>();
  GameObject* b = ball("ball", {0, 3});
  auto* ballProbe = b->addComponent<Probe>();
  while (!ballProbe->entered) step(1);

  // The body in the collision belongs to the other side, so it is null for the ball, whose partner
  // has no Rigidbody2D.
  EXPECT_EQ(floorProbe->otherBody, &rb(b));
  EXPECT_EQ(ballProbe->otherBody, nullptr);  // the floor is static
  // At impact the ball came down at about sqrt(2 g h) = 6.3 units per second.
  EXPECT_LT(floorProbe->relative.y, -5.5f);
  EXPECT_GT(ballProbe->relative.y, 5.5f);
  // After the step the impact has been resolved.
  EXPECT_GT(floorProbe->otherVelocity.y, -1.0f);
  EXPECT_EQ(floorProbe->otherVelocity, rb(b).velocity());
  // A circle on a flat face touches it at a single point.
  ASSERT_EQ(ballProbe->points.size(), 1u);
  EXPECT_NEAR(ballProbe->points[0].normal.y, 1, 1e-4f);  // from the floor towards the ball
  EXPECT_NEAR(floorProbe->points[0].normal.y, -1, 1e-4f);
  EXPECT_NEAR(ballProbe->points[0].point.y, 0, 0.02f);
}

TEST_F(Contacts, TouchingContactsOfACollider) {
  // The inner faces stand at x = -1.5 and 1.5, so three balls of diameter 1 fill the width exactly
  // and each touches its neighbours.
  walledBox(3, 5);
  GameObject* a = ball("a", {-1, 0.5f});
  GameObject* b = ball("b", {0, 0.5f});
  GameObject* c = ball("c", {1, 0.5f});
  step(60);
  // The list comes in order of creation: floor and walls first, then the balls.
  EXPECT_EQ(names(col(b).getContacts()), (std::vector<std::string>{"floor", "a", "c"}));
  EXPECT_EQ(names(col(a).getContacts()), (std::vector<std::string>{"floor", "wallL", "b"}));
  EXPECT_TRUE(col(a).isTouching(col(b)));
  EXPECT_FALSE(col(a).isTouching(col(c)));
  std::vector<Collider2D*> out;
  // The body gathers the contacts of its colliders, here the floor, a and c.
  EXPECT_EQ(rb(b).getContacts({}, out), 3);
}

TEST_F(Contacts, TriggersReportOverlapsAndTheirCallbacks) {
  std::vector<std::string> log;
  // The zone covers y from -0.5 to 0.5. A ball of radius 0.25 overlaps it while its centre is
  // between 0.75 and -0.75, which the fall from y = 2 passes within the 90 steps.
  GameObject* zone = staticBox("zone", {0, 0}, {4, 1});
  col(zone).setIsTrigger(true);
  zone->addComponent<ContactLog>(&log);
  GameObject* b = ball("ball", {0, 2}, 0.25f);
  b->addComponent<ContactLog>(&log);

  std::vector<Collider2D*> inside;
  bool sawInside = false, sawContact = false;
  for (int i = 0; i < 90; ++i) {
    step(1);
    // Asking the trigger itself reports the ball, even though the ball's own default contact list
    // stays empty during the overlap.
    col(zone).overlapCollider({}, inside);
    if (!inside.empty()) {
      sawInside = true;
      EXPECT_EQ(inside[0], &col(b));
    }
    // A trigger is not a touching contact for the default filter; it is with triggers on.
    EXPECT_TRUE(col(b).getContacts().empty());
    if (!col(b).getContacts(ContactFilter2D::noFilter()).empty()) sawContact = true;
  }
  EXPECT_TRUE(sawInside);
  EXPECT_TRUE(sawContact);
  EXPECT_LT(b->transform().position().y, -2);  // fell through
  // How many stays there are depends on how many steps the ball spends inside, so they are dropped
  // before the exact comparison.
  auto t = without(log, "tstay");
  EXPECT_EQ(t,
            (std::vector<std::string>{"zone tenter ball", "ball tenter zone", "zone texit ball", "ball texit zone"}));
  EXPECT_FALSE(without(log, "tenter").size() == log.size());
  EXPECT_NE(std::find(log.begin(), log.end(), "zone tstay ball"), log.end());
}

TEST_F(Contacts, DisablingAColliderEndsItsContactsAndEnablingRestoresThem) {
  std::vector<std::string> log;
  GameObject* floor = staticBox("floor", {0, -0.5f}, {10, 1});
  floor->addComponent<ContactLog>(&log);
  GameObject* b = ball("ball", {0, 0.5f});
  step(30);
  ASSERT_EQ(col(b).getContacts().size(), 1u);
  log.clear();

  col(floor).setEnabled(false);
  rb(b).setGravityScale(0);  // keep the ball in place meanwhile
  // Shapes, contact lists and point queries reflect the switch before any step is run; only the
  // exit callback waits for the next one.
  EXPECT_EQ(col(floor).shapeCount(), 0);
  EXPECT_TRUE(col(b).getContacts().empty());
  EXPECT_EQ(physics.overlapPoint({3, -0.5f}), nullptr);
  step(3);
  // Three steps still give a single exit.
  EXPECT_EQ(log, (std::vector<std::string>{"floor exit ball"}));
  log.clear();

  col(floor).setEnabled(true);
  rb(b).setGravityScale(1);
  step(3);
  // Only the first entry is compared, since stays may follow within the same three steps.
  EXPECT_EQ(log.front(), "floor enter ball");
  EXPECT_EQ(names(col(b).getContacts()), (std::vector<std::string>{"floor"}));
}

TEST_F(Contacts, DeactivatingAnObjectRemovesItsShapesUntilReactivated) {
  std::vector<std::string> log;
  GameObject* floor = staticBox("floor", {0, -0.5f}, {10, 1});
  floor->addComponent<ContactLog>(&log);
  GameObject* b = ball("ball", {0, 0.5f});
  b->addComponent<ContactLog>(&log);
  step(30);
  log.clear();
  b->setActive(false);
  step(2);
  // The inactive ball's own listeners are off; the floor hears of it.
  EXPECT_EQ(log, (std::vector<std::string>{"floor exit ball"}));
  EXPECT_EQ(physics.overlapPoint({0, 0.5f}), nullptr);
  log.clear();
  b->setActive(true);
  step(2);
  // The ball kept its place while inactive, so it touches the floor again as soon as its shape is
  // back, and both sides hear an enter.
  EXPECT_EQ(without(log, "stay"), (std::vector<std::string>{"floor enter ball", "ball enter floor"}));
}

TEST_F(Contacts, DestroyingObjectsInsideACallbackIsSafe) {
  // Writes its log line before it destroys anything. The floor asks for the victim's destruction
  // before the victim's own callback has run, while the last ball destroys itself from within its
  // own.
  struct Destroyer : Component, ContactListener2D {
    std::vector<std::string>* log;
    explicit Destroyer(std::vector<std::string>* l) : log(l) {}
    void onCollisionEnter2D(const Collision2D& c) override {
      log->push_back(gameObject().name() + " enter " + c.collider->gameObject().name());
      if (c.collider->gameObject().name() == "victim") engine().destroy(&c.collider->gameObject());
      if (gameObject().name() == "suicide") engine().destroy(&gameObject());
    }
    void onCollisionStay2D(const Collision2D& c) override {
      log->push_back(gameObject().name() + " stay " + c.collider->gameObject().name());
    }
    void onCollisionExit2D(const Collision2D& c) override {
      log->push_back(gameObject().name() + " exit " + c.collider->gameObject().name());
    }
  };
  std::vector<std::string> log;
  GameObject* floor = staticBox("floor", {0, -0.5f}, {10, 1});
  floor->addComponent<Destroyer>(&log);
  GameObject* victim = ball("victim", {-2, 0.6f});
  victim->addComponent<Destroyer>(&log);
  GameObject* suicide = ball("suicide", {2, 0.6f});
  suicide->addComponent<Destroyer>(&log);
  GameObject* survivor = ball("survivor", {0, 0.6f});
  // Handles turn empty when their object is destroyed, whereas the plain pointers would be left
  // dangling and could not be tested.
  Handle<GameObject> hv(victim), hs(suicide), hsurv(survivor);
  while (log.empty()) step(1);
  // Destruction waits for the end of the frame, so this step's callbacks still name them.
  EXPECT_EQ(log, (std::vector<std::string>{"floor enter victim", "victim enter floor", "floor enter suicide",
                                           "suicide enter floor", "floor enter survivor"}));
  EXPECT_FALSE(hv);
  EXPECT_FALSE(hs);
  EXPECT_TRUE(hsurv);
  log.clear();
  step(10);
  // The destroyed never appear again: no exits that name them.
  for (auto& l : log) {
    EXPECT_EQ(l.find("victim"), std::string::npos) << l;
    EXPECT_EQ(l.find("suicide"), std::string::npos) << l;
  }
  // The floor's contact list must have dropped the destroyed balls' colliders too.
  EXPECT_EQ(names(col(floor).getContacts()), (std::vector<std::string>{"survivor"}));
}

TEST_F(Contacts, SwitchingAColliderOffInsideACallbackVoidsItsRemainingCallbacks) {
  // Disables the other side's collider on enter, which takes effect at once and not at the end of
  // the frame as a destruction does.
  struct Switcher : Component, ContactListener2D {
    std::vector<std::string>* log;
    explicit Switcher(std::vector<std::string>* l) : log(l) {}
    void onCollisionEnter2D(const Collision2D& c) override {
      log->push_back(gameObject().name() + " enter " + c.collider->gameObject().name());
      c.collider->setEnabled(false);
    }
    void onCollisionExit2D(const Collision2D& c) override {
      log->push_back(gameObject().name() + " exit " + c.collider->gameObject().name());
    }
  };
  std::vector<std::string> log;
  GameObject* floor = staticBox("floor", {0, -0.5f}, {10, 1});
  floor->addComponent<Switcher>(&log);
  GameObject* b = ball("ball", {0, 0.6f});
  b->addComponent<Switcher>(&log);
  while (log.empty()) step(1);
  // Two more steps leave time for the exit that follows from the disabled collider.
  step(2);
  // The floor switched the ball's collider off before the ball heard of the contact: the ball
  // gets neither the enter nor the exit; the floor gets both.
  EXPECT_EQ(log, (std::vector<std::string>{"floor enter ball", "floor exit ball"}));
}

TEST_F(Contacts, ListenersOnTheBodysObjectHearChildColliders) {
  std::vector<std::string> log;
  staticBox("floor", {0, -0.5f}, {10, 1});
  GameObject* root = engine.createObject("root");
  root->transform().setPosition({0, 1});
  root->addComponent<Rigidbody2D>();
  root->addComponent<ContactLog>(&log);
  // The foot has a collider but no body, so its shape belongs to the root's body. The log sits on
  // the root, and its lines therefore carry the root's name although the foot is what touches.
  GameObject* foot = engine.createObject("foot", &root->transform());
  foot->addComponent<CircleCollider2D>();
  while (log.empty()) step(1);
  EXPECT_EQ(log.front(), "root enter floor");
}

TEST_F(Contacts, DisabledListenersHearNothing) {
  std::vector<std::string> log;
  staticBox("floor", {0, -0.5f}, {10, 1});
  GameObject* b = ball("ball", {0, 0.6f});
  b->addComponent<ContactLog>(&log)->setEnabled(false);
  // A drop of 0.1 units lands within about ten steps, so contact surely happens and the silence is
  // due to the disabled listener.
  step(30);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace physics_test
