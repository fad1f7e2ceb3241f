#pragma once
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace eng {
class Transform;
}

namespace game {

// One star of the rating prompt. A click lights this star and every one before it and takes its
// number of stars as the rating (in memory; the prompt's submit saves it).
class ItemRate final : public eng::Component {
 public:
  eng::Handle<eng::GameObject> content;  // the parent of every star cell
  eng::Handle<eng::GameObject> ImgIcon;  // this cell's filled star
  std::function<void(ItemRate&)> OnSign;

  void Set(std::function<void(ItemRate&)> callback, int index);
  void OnClick();
  int Index() const { return _index; }
  int number() const { return number_; }

 protected:
  void start() override;

 private:
  int _index = 0;
  int number_ = 0;
};

// The one-time star rating prompt. Four or five stars start the store's review flow; the rating
// is saved when it is submitted.
class UIRate final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIRate";

  void OnSubmit();
  int SubmittedIndex() const { return _index; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  int _index = 0;
  bool paused_ = false;
  bool closing_ = false;
};

}  // namespace game
