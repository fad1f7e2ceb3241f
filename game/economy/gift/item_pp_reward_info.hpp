#pragma once
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace eng::ui {
class Image;
class Label;
}  // namespace eng::ui

namespace game {

class XScaleButton;

// One trophy gift cell: its amount, the gift icon and the mark of a gift already taken.
class ItemPPRewardInfo final : public eng::Component {
 public:
  eng::Handle<eng::ui::Image> go_IconImage;
  eng::Handle<eng::ui::Label> go_amount;
  eng::Handle<XScaleButton> go_GiftIconBg, go_GiftContainer;
  eng::Handle<eng::GameObject> GetRewarded;

  void Init(int index, const std::string& eventName, std::function<void(int)> onClick);
  // `amount` is the amount without its sign: the cell puts the localised sign before it.
  // A disabled cell (its offer refused) shows `amount` as it is and takes no press.
  void ShowInfo(const std::string& amount, bool taken, bool enabled = true);
  // Writes `text` and either pops the gift icon away or hides it at once.
  void Preview(const std::string& text, bool animate);

  int Index() const { return index_; }
  const std::string& EventName() const { return eventName_; }
  bool Taken() const { return taken_; }
  bool Enabled() const { return enabled_; }

 protected:
  void start() override;

 private:
  void press();
  int index_ = 0;
  std::string eventName_;
  std::function<void(int)> onClick_;
  bool taken_ = false;
  bool enabled_ = true;
};

}  // namespace game
