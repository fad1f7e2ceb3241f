/*
 * Exercises work put off to the end of a frame with atFrameEnd, which takes a key and a callback.
 * The components ask from inside their own callbacks, and the log shows when the work ran against
 * the lines written around it. Besides the normal end of a frame, the tests cover what makes
 * waiting work run early: lost focus, pause, shutdown and an explicit runFrameEndNow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"

namespace eng::test {
namespace {

// A component that asks for work at the end of the frame from its update.
struct Asker : Component {
  std::vector<std::string>* log = nullptr;
  int asks = 1;
  void update() override {
    for (int i = 0; i < asks; ++i)
      engine().atFrameEnd(this, [this] { log->push_back("work"); });
    // Written after the asks, so "update" ahead of "work" in the log proves that the work was put
    // off.
    log->push_back("update");
  }
};

struct FrameEndTest : ::testing::Test {
  void frame() {
    clock->advance(1.0 / 60.0);
    engine.frame();
  }
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  Engine engine{EngineConfig{clock, 1}};
  std::vector<std::string> log;
};

TEST_F(FrameEndTest, OutsideAFrameWorkRunsAtOnce) {
  EXPECT_FALSE(engine.inFrame());
  engine.atFrameEnd(this, [this] { log.push_back("now"); });
  EXPECT_EQ(log, (std::vector<std::string>{"now"}));
}

TEST_F(FrameEndTest, ManyAsksUnderOneKeyRunOnceAtTheEndOfTheFrame) {
  auto* a = engine.createObject("a")->addComponent<Asker>();
  a->log = &log;
  // Five asks with the component as their key leave one "work" in the log, not five.
  a->asks = 5;
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"update", "work"}));
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"update", "work", "update", "work"})) << "once per frame, every frame";
}

TEST(FrameEnd, FocusLossAndPauseRunWhatWaits) {
  // Work asked for inside a frame and not yet run (the frame is cut short by the event).
  struct Cutter : Component {
    std::vector<std::string>* log = nullptr;
    int event = 0;
    void update() override {
      // The callback captures the log pointer itself, so running it does not read the component.
      std::vector<std::string>* out = log;
      Engine& e = engine();
      e.atFrameEnd(this, [out] { out->push_back("work"); });
      // The event comes in the middle of update, so the waiting work has to run inside this call
      // to land ahead of "after".
      if (event == 0) e.setFocus(false);
      if (event == 1) e.setPaused(true);
      out->push_back("after");
    }
  };
  for (int event = 0; event < 2; ++event) {
    SCOPED_TRACE(event);
    std::vector<std::string> seen;
    auto clock2 = std::make_shared<VirtualClock>();
    Engine e{EngineConfig{clock2, 1}};
    auto* c = e.createObject("c")->addComponent<Cutter>();
    c->log = &seen;
    c->event = event;
    clock2->advance(1.0 / 60.0);
    e.frame();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "work") << "written before the frame goes on";
  }
}

TEST_F(FrameEndTest, ShutdownRunsWhatWaits) {
  // Work left over by a quit handler is written before the objects go.
  struct Quitter : Component {
    std::vector<std::string>* log = nullptr;
    void onApplicationQuit() override {
      std::vector<std::string>* out = log;
      engine().atFrameEnd(this, [out] { out->push_back("written"); });
    }
  };
  engine.createObject("q")->addComponent<Quitter>()->log = &log;
  engine.shutdown();
  EXPECT_EQ(log, (std::vector<std::string>{"written"}));
}

TEST_F(FrameEndTest, AnOwnerGoingAwayRunsItsWorkNow) {
  struct Owner : Component {
    std::vector<std::string>* log = nullptr;
    void update() override { engine().atFrameEnd(this, [this] { log->push_back("saved"); }); }
    void onDestroy() override {
      if (engine().runFrameEndNow(this)) log->push_back("flushed by owner");
    }
  };
  auto* o = engine.createObject("o")->addComponent<Owner>();
  o->log = &log;
  // Destruction waits for the frame, so update still runs and asks for its work. onDestroy then
  // runs that work while the captured component is alive, and the single "saved" shows that it
  // does not run a second time.
  engine.destroy(&o->gameObject());
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"saved", "flushed by owner"}));
}

}  // namespace
}  // namespace eng::test
