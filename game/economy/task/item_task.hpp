#pragma once
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/sprite.hpp"
#include "engine/tween/sequence.hpp"
#include "game/shell/config/tasks.hpp"

namespace eng::ui {
class Image;
class Label;
}  // namespace eng::ui

namespace game {

class XScaleButton;

// One cell of the task screen: the task's text, its progress and its claim button.
class ItemTask final : public eng::Component {
 public:
  using Click = std::function<void(ItemTask&)>;

  eng::Handle<eng::ui::Image> Prog;
  eng::Handle<eng::ui::Label> TxtDec;
  eng::Handle<eng::ui::Label> TxtProg;
  // Its first child is the look of a claimable task, its second the look of one not yet done.
  eng::Handle<XScaleButton> BtnGain;
  eng::Handle<eng::ui::Image> Icon;
  eng::Handle<eng::GameObject> ImgGain;

  void Init(const Tasks& task, float prog, int target, const std::string& dec, bool isGain, Click click);
  void SetIcon(const eng::SpritePtr& sprite);
  void SetBtnEnable(bool enable);
  void GainSuc(bool isGain, bool anim);
  const Tasks& Task() const { return task_; }

  // A task text with {0} as the target and, for a task with a child type, {1} as that type. A
  // text whose placeholders do not fit is shown as written.
  static std::string Describe(const std::string& text, int number, int childType);
  // "3/3": the progress (capped at the target, in its shortest form) and the target.
  static std::string ProgText(float prog, int target);

 protected:
  void onDestroy() override;

 private:
  void setGainButtonActive(bool on);

  Tasks task_;
  Click click_;
  bool bound_ = false;
  eng::Sequence sequence_;
};

}  // namespace game
