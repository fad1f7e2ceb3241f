/*
 * Looks for texts that run past their rectangles as levels, scores and tips get longer. The helper
 * lays out the labels under UIRoot and lists those that stick out; the test sets the values,
 * raises a tip, waits for the toast to grow and expects that list to be empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/render_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/game/ui/screens_fixture.hpp"

namespace {

using game::EventTipMessage;
using screens_testing::ScreensTest;

using LabelFit = ScreensTest;

// The labels on screen whose text runs past their rectangle ("path: text").
std::vector<std::string> overflowing(testing_support::GameHarness& h) {
  std::vector<std::string> out;
  auto* root = h.engine().find("UIRoot");
  // A missing root is returned as an entry, since an empty list would read as everything fitting.
  if (!root) return {"no UIRoot"};
  auto& texts = eng::RenderSystem::of(h.engine()).texts();
  for (auto* label : root->getComponentsInChildren<eng::ui::Label>()) {
    if (label->text().empty()) continue;
    auto* canvas = label->canvas();
    // Building the mesh lays the text out at the canvas's scale; the pieces read below come from
    // it.
    label->mesh({&texts, canvas ? canvas->scaleFactor() : 1, canvas});
    const eng::Rect r = label->rectTransform().rect();
    // Half a unit of slack absorbs rounding. One piece outside is enough, and the break lists its
    // label once.
    for (const auto& p : label->pieces()) {
      if (p.box.x < r.x - 0.5f || p.box.x + p.box.w > r.x + r.w + 0.5f || p.box.y < r.y - 0.5f ||
          p.box.y + p.box.h > r.y + r.h + 0.5f) {
        const auto* parent = label->gameObject().parent();
        out.push_back((parent ? parent->name() + "/" : "") + label->gameObject().name() + ": " + label->text());
        break;
      }
    }
  }
  return out;
}

TEST_F(LabelFit, TheLevelUpTipAndLongLevelsAndScoresStayInsideTheirFrames) {
  struct Case {
    int level;
    int score;
    int clearedUpTo;
  };
  const Case cases[] = {{1, 0, 8}, {99, 12345, 64}, {123, 999999, 512}, {1000, 2000000000, 2048}};
  for (const auto& c : cases) {
    // Set one short because EnterNextLevel moves on by one: 122 becomes 123.
    progress().Entity.GameLevel = c.level - 1;
    progress().EnterNextLevel();
    progress().Entity.Score = c.score;
    // The score was written straight into the entity; adding zero runs the normal score path
    // without changing it.
    progress().AddScore(0);
    EventTipMessage tip("Level up, and diamonds with numbers no more than " + std::to_string(c.clearedUpTo) +
                        " will be cleared!");
    tip.TipStaus = EventTipMessage::Staus::EAutoKill;
    game::KorvexEx::Call(tip);
    h.advance(0.6);  // the toast has grown to its full size
    EXPECT_TRUE(active("Layer10/UIHighLayer/Toast")) << c.level;
    EXPECT_EQ(h.labelText("Layer0/UIGame/Top/Level/CurLevel/TxtCurLevel"), std::to_string(c.level));
    EXPECT_EQ(overflowing(h), std::vector<std::string>{}) << "level " << c.level;
    h.advance(3.0);
  }
}

}  // namespace
