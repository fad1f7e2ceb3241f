#pragma once
#include <array>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/tween/tween.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace eng {
class GameObject;
}

namespace game {

class AppManager;
class ItemSign;

// The daily screen: the seven-day sign-in ("SignPP" in PayPal for each day signed) and the four
// online-time rewards of the day ("OnlineAM" in Amazon for each), with a bar and a countdown to
// the next one. Signing or claiming closes it. The board is paused while it is open.
class UIRdmDaily final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIRdmDaily";
  static constexpr int kIcons = 4;

  // Made with the screen: the coordinator counts the online time the screen shows.
  UIRdmDaily();

  // The bar's fill with `gained` rewards claimed and `online` seconds counted toward the next,
  // whose threshold is `threshold`: 0 before the first claim, then from one icon to the next
  // (the icons stand at 0, 1/3, 2/3 and 1), full once all four are claimed.
  static float FillOf(int gained, double online, double threshold);

  bool Closing() const { return _isClosing; }

  void OnCloseClick();
  void OnClaimClick();
  void OnSign(ItemSign& cell);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void showOnline();
  void showIcons(int canGain, bool firstShow);
  void showFill();
  void setFill(float amount);
  void stopCountdown();
  eng::Task<void> countdown(eng::CancellationToken token);
  eng::Task<void> shakeIcon(int index, bool earned, bool greyed, bool firstShow, eng::CancellationToken token);
  void closeScreen();
  eng::GameObject* part(const char* name) const;

  AppManager* app_ = nullptr;
  bool _isClosing = false;
  bool held_ = false;
  std::array<eng::TweenRef, kIcons> shakes_{};
  eng::CancellationSource countdown_;
  eng::CancellationSource life_;
};

}  // namespace game
