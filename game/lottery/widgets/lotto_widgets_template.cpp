/*
 * Builds the lottery's number widgets as trees of UI objects: a single ball, a group row and the
 * big selected group. The row and the big group both create their balls through buildLottoBall,
 * then keep the LottoBall component found on each returned object. Each builder wires its
 * component's handles first and calls Show last, so a new widget starts in its empty state until a
 * caller shows real numbers. The returned pointer is the widget's root object, already placed
 * under the given parent.
 */
#include "game/lottery/widgets/lotto_widgets_template.hpp"

#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/shell/ui/ui_build.hpp"
#include "game/lottery/widgets/lotto_ball.hpp"
#include "game/lottery/widgets/lotto_group.hpp"

namespace game {
namespace {

using namespace ui_build;
using eng::Vec2;

// Left edge at half height, so x positions in a row run from its left side to each part's centre.
constexpr Vec2 kLeft{0, 0.5f};

}  // namespace

eng::GameObject* buildLottoBall(eng::Transform* parent, const char* name, const eng::ui::RectDef& def, bool tappable) {
  auto* ball = object(parent, name, def);
  auto* bg = disc(*ball, eng::Color::rgba8(0xE4, 0xE1, 0xF0));
  // Every inner size follows the width alone, so callers pass a square rect.
  const float d = def.size.x;
  auto* number = label(&ball->transform(), "Number", eng::ui::RectDef::stretch(), {.text = "", .size = d * 0.46f, .color = palette::kInk});
  auto* q = label(&ball->transform(), "QuestionIcon", eng::ui::RectDef::stretch(), {.text = "?", .size = d * 0.5f, .color = palette::kInkSoft});
  auto* star = object(&ball->transform(), "ColorIcon", at(kCentre, {}, {d * 0.36f, d * 0.36f}));
  disc(*star, palette::kRed)->setRaycastTarget(false);
  // The Button goes on before LottoBall, whose own button handle is private and is not set here.
  if (tappable) {
    auto* b = ball->addComponent<eng::ui::Button>();
    eng::ui::StateColors c;
    c.pressed = {0.85f, 0.85f, 0.85f, 1};
    b->setColors(c);
  }
  auto* comp = ball->addComponent<LottoBall>();
  comp->Bg = bg;
  comp->Number = number;
  comp->QuestionIcon = &q->gameObject();
  comp->ColorIcon = star;
  comp->Show(-1, false);
  return ball;
}

eng::GameObject* buildLottoGroup(eng::Transform* parent, const char* name, const eng::ui::RectDef& def) {
  auto* row = object(parent, name, def);
  auto* face = panel(*row, palette::kPanelDeep, 40);
  // The selection frame is a gold panel with a face-coloured panel inset by 6 on each side,
  // leaving a 6-unit gold border. Inner is its child, so switching the frame off hides both.
  auto* selected = object(&row->transform(), "SelectedImage", eng::ui::RectDef::stretch());
  panel(*selected, palette::kGold, 40)->setRaycastTarget(false);
  auto* inner = object(&selected->transform(), "Inner", eng::ui::RectDef::stretch());
  auto& ir = eng::ui::rectOf(*inner);
  ir.setOffsetMin({6, 6});
  ir.setOffsetMax({-6, -6});
  panel(*inner, palette::kPanelDeep, 36)->setRaycastTarget(false);
  selected->setActive(false);
  auto* button = row->addComponent<eng::ui::Button>();
  button->setTargetGraphic(face);
  auto* groupName = label(&row->transform(), "GroupName", at(kLeft, {90, 0}, {160, 80}),
                          {.text = "Line 1:", .size = 38, .color = palette::kCreamDeep});
  auto* comp = row->addComponent<LottoGroup>();
  comp->GroupButton = button;
  comp->GroupName = groupName;
  // For a 900 x 120 row d is 94: ball centres run from 222 to 638 in steps of 104, and the lucky
  // ball sits at 758.
  comp->SelectedImage = selected->getComponent<eng::ui::Image>();
  // Balls sized by the row's height, the multiplier in what is left on the right.
  const float d = def.size.y - 26;
  const float gap = 10;
  const float first = 175;
  for (int i = 0; i < 5; ++i) {
    auto* b = buildLottoBall(&row->transform(), ("Ball" + std::to_string(i)).c_str(), at(kLeft, {first + i * (d + gap) + d / 2, 0}, {d, d}), false);
    comp->NormalBalls[static_cast<std::size_t>(i)] = b->getComponent<LottoBall>();
  }
  const float luckyX = first + 5 * (d + gap) + 16 + d / 2;
  auto* c = buildLottoBall(&row->transform(), "ColorBall", at(kLeft, {luckyX, 0}, {d, d}), false);
  comp->ColorBall = c->getComponent<LottoBall>();
  const float multiLeft = luckyX + d / 2 + 8;
  // At 900 x 120 the text starts at 813 and gets 75 units; narrower rows still get 60, even past
  // the right margin.
  const float multiWidth = std::max(60.0f, def.size.x - multiLeft - 12);
  comp->MultiText = label(&row->transform(), "MultiText", at(kLeft, {multiLeft + multiWidth / 2, 0}, {multiWidth, 80}),
                          {.text = "x1", .size = 44, .color = palette::kGold, .outline = 2, .outlineColor = palette::kPanelDeep});
  comp->Show(nullptr, 0, 0, false);
  return row;
}

eng::GameObject* buildYourGroup(eng::Transform* parent, const char* name, const eng::ui::RectDef& def) {
  auto* obj = object(parent, name, def);
  auto* comp = obj->addComponent<YourGroup>();
  const float d = def.size.y - 20;
  const float gap = 18;
  // Six balls, five gaps and 30 extra before the lucky ball; with d = 100 that is 720, putting the
  // outer centres at -310 and 310.
  const float total = 6 * d + 5 * gap + 30;
  for (int i = 0; i < 6; ++i) {
    const float x = -total / 2 + d / 2 + i * (d + gap) + (i == 5 ? 30 : 0);
    auto* b = buildLottoBall(&obj->transform(), i == 5 ? "ColorBall" : ("Ball" + std::to_string(i)).c_str(), at(kCentre, {x, 0}, {d, d}), true);
    if (i == 5)
      comp->ColorBall = b->getComponent<LottoBall>();
    else
      comp->NormalBalls[static_cast<std::size_t>(i)] = b->getComponent<LottoBall>();
  }
  comp->Show(nullptr);
  return obj;
}

}  // namespace game
