/*
 * Lists the stored lottery results as rows built in code. On start the screen pauses the app,
 * walks the records from last to first, and for each one has buildItemPastDraw make a row and
 * ItemPastDraw::Show fill it. The builder stores the balls and the label in the item, so it must
 * run before Show. The app resumes once, on the close message or on destruction.
 */
#include "game/lottery/screens/ui_past_draw.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/core.hpp"
#include "game/shell/ui/ui_build.hpp"
#include "game/economy/app/app_manager.hpp"
#include "game/lottery/widgets/lotto_ball.hpp"
#include "game/lottery/widgets/lotto_widgets_template.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/time/time_util.hpp"
#include "game/lottery/records/lotto_entity.hpp"
#include "game/shell/ui/screen_parts.hpp"

namespace game {

// Can run on a partly built row: a ball or label whose handle is empty is skipped. The record's
// numbers go to the balls in their stored order.
void ItemPastDraw::Show(const LottoRecord& record) {
  for (std::size_t i = 0; i < NormalBalls.size(); ++i)
    if (auto* b = NormalBalls[i].get()) b->Show(record.NormalBalls[i], false);
  if (auto* c = ColorBall.get()) c->Show(record.ColorBall, true);
  if (auto* t = TimeText.get()) t->setText(TimeUtil::TicksToDateTime(record.LottoTicks, true));
}

// The row is anchored to the top middle of its parent, so y is its offset from the top and grows
// more negative down the list.
eng::GameObject* buildItemPastDraw(eng::Transform* parent, const std::string& name, float y) {
  using namespace ui_build;
  auto* row = object(parent, name, at({0.5f, 1}, {0, y}, {900, 144}, {0.5f, 1}));
  panel(*row, palette::kPanelDeep, 40)->setRaycastTarget(false);
  auto* item = row->addComponent<ItemPastDraw>();
  item->TimeText = label(&row->transform(), "TimeText", at({0, 1}, {150, -30}, {260, 44}), {.text = "", .size = 34, .color = palette::kCreamDeep});
  const float d = 82;
  for (int i = 0; i < 6; ++i) {
    // Gives the ball's center: a left margin of 70, steps of 82 + 14 = 96, and half a ball. Ball 0
    // sits at 111 and ball 4 at 495; the last gets 24 more, at 615, which sets it apart from the
    // normal five.
    const float x = 70 + i * (d + 14) + (i == 5 ? 24 : 0) + d / 2;
    // The joined name is a temporary string, so its pointer is good only until this statement
    // ends.
    auto* b = buildLottoBall(&row->transform(), i == 5 ? "ColorBall" : ("Ball" + std::to_string(i)).c_str(),
                             at({0, 0}, {x, 14 + d / 2}, {d, d}), false);
    if (i == 5)
      item->ColorBall = b->getComponent<LottoBall>();
    else
      item->NormalBalls[static_cast<std::size_t>(i)] = b->getComponent<LottoBall>();
  }
  return row;
}

void UIPastDraw::awake() {
  screen_parts::onClickAt<XScaleButton>(transform(), "Panel/BtnReturn", [this] { Close(); });
  if (auto* em = fw::Core::main()->container().tryResolve<IEntityManager>()) lotto_ = &em->Get<game::LottoEntityExecute>();
}

void UIPastDraw::start() {
  // Pausing comes before the early returns, so even an empty list holds the app and is matched by
  // one Resume.
  paused_ = true;
  AppManager::Pause(kClassName);
  if (!lotto_) return;
  auto* content = transform().find("Panel/List/Content");
  if (!content) return;
  const auto& records = lotto_->LottoRecords();
  int k = 0;
  // Walking backwards puts the record stored last at the top, while k counts upwards for the row's
  // name and place.
  for (auto it = records.rbegin(); it != records.rend(); ++it, ++k) {
    // Rows are 144 high and 154 apart, which leaves a gap of 10: y is -8, then -162, then -316.
    auto* obj = buildItemPastDraw(content, "Item" + std::to_string(k), -8.0f - k * 154.0f);
    obj->transform().setLocalScale({1, 1, 1});
    obj->setActive(true);
    auto* item = obj->getComponent<ItemPastDraw>();
    item->Show(**it);
    rows_.push_back(item);
  }
}

void UIPastDraw::onMessage(const std::string& name, const fw::Args&) {
  if (name == "OnCloseUIMessage") resumeOnce();
}

void UIPastDraw::resumeOnce() {
  // Stops a second Resume when destruction follows the close message, and any Resume if start
  // never paused.
  if (resumed_ || !paused_) return;
  resumed_ = true;
  AppManager::Resume(kClassName);
}

void UIPastDraw::onDestroy() { resumeOnce(); }

}  // namespace game
