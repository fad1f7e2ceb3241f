#pragma once
#include <functional>

#include "engine/core/cancellation.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/sprite.hpp"
#include "game/economy/records/daily_entity.hpp"

namespace eng::ui {
class Image;
class Label;
}  // namespace eng::ui

namespace game {

struct ADEvent;
class XScaleButton;

enum class EDailyType { EPP = 0, ETick = 1 };

// One day of the seven-day sign-in: its title, icon and marks, and a press that signs it when
// its day has come.
class ItemSign final : public eng::Component {
 public:
  using SignCallback = std::function<void(ItemSign&)>;
  static constexpr const char* kPlacement = "Ad_Daily";

  eng::Handle<eng::ui::Image> ImgIcon;
  eng::Handle<eng::GameObject> IconAd;
  eng::Handle<eng::GameObject> IconSignIn;
  eng::Handle<eng::ui::Label> TxtTitle;
  eng::Handle<eng::ui::Label> TxtMoney;
  eng::Handle<XScaleButton> BtnItem;

  void Set(const eng::SpritePtr& sprite, EDailyType type, int day, ESignStaus status, SignCallback callback);
  EDailyType DailyType() const { return type_; }
  int Day() const { return day_; }
  ESignStaus Status() const { return status_; }

  void OnAdEvent(const ADEvent& e);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void setStatus(ESignStaus status);
  // Marks the day signed, then hands the cell to the callback as the very last step: the
  // callback may close the screen, and nothing of the cell is touched after it.
  void signAndCall();

  EDailyType type_ = EDailyType::EPP;
  int day_ = 0;
  ESignStaus status_ = ESignStaus::ESignCannt;
  SignCallback callback_;
  bool adRequested_ = false;
  eng::CancellationSource life_;
};

}  // namespace game
