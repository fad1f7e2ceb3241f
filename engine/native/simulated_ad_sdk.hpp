#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/native/java_bridge.hpp"
#include "engine/native/native_messages.hpp"

namespace eng::native {

// What the desktop's stand-in for the phone's advertising and attribution SDK says about itself
// and how fast it is. Times are seconds of the engine's real clock.
struct SimulatedAdSdkDef {
  std::string className = "com.zeltrasdk.zeltranativehostbridge.ZeltraNativeHostBridge";
  std::string receiverObject = "NativeInternalObject";
  double attributionDelay = 1.0;   // from "init" to the install attribution
  double loadSeconds = 2.0;        // from "init", or the end of a show, to the next ad being ready
  double rewardedSeconds = 5.0;    // a rewarded video plays this long before it pays
  double interstitialSeconds = 3.0;
  // Nothing draws a close control yet, so shows end by themselves; a window that draws the overlay
  // turns this off and calls pressClose.
  bool closeByItself = true;
  // The install attribution it reports.
  std::string network = "Organic";
  std::string campaign;
  // The device information it reports.
  std::string gameName = "tapmerge";
  std::string packageName;  // empty: the device's application identifier
  std::string appVersion = "1.0.0";
  std::string deviceId = "desktop-device";
  std::string model = "desktop";
};

// The advertisement the simulated SDK is showing, for whatever draws it.
struct AdOverlay {
  enum class Kind { None, Rewarded, Interstitial };
  Kind kind = Kind::None;
  std::string placement;
  double started = 0;    // real seconds
  double duration = 0;   // until the rewarded video has paid or the interstitial may close
  bool showing() const { return kind != Kind::None; }
};

// The desktop's advertising and attribution SDK behind the Java bridge: it answers "init" with the
// install attribution after a short delay, loads one rewarded video and one interstitial at a
// time, shows them as an overlay of a few seconds and reports every step to the receiver object
// in the order a phone SDK does: rewarded start, reward, closed; interstitial show, close; a banner
// impression when the banner appears.
class SimulatedAdSdk final : public JavaBridge {
 public:
  explicit SimulatedAdSdk(SimulatedAdSdkDef def = {});

  void callStatic(std::string_view className, std::string_view method, const JavaArgs& args) override;
  bool callStaticBool(std::string_view className, std::string_view method, const JavaArgs& args) override;
  std::string callStaticString(std::string_view className, std::string_view method, const JavaArgs& args) override;

  const SimulatedAdSdkDef& definition() const { return def_; }
  bool initialised() const { return initialised_; }
  const std::string& configText() const { return config_; }
  AdOverlay overlay() const;
  // The close control: ends the show now. A rewarded video closed before it has played through
  // pays nothing.
  void pressClose();
  bool bannerVisible() const { return bannerVisible_; }
  // The event texts given to "log", in order.
  const std::vector<std::string>& loggedEvents() const { return logged_; }
  int pauseCount() const { return pauses_; }
  int resumeCount() const { return resumes_; }

 private:
  double now() const;
  NativeMessages* messages() const;
  std::string callbackText(const std::string& unitId, const std::string& placement) const;
  bool rewardedReady() const;
  bool interstitialReady() const;
  void showRewarded(const std::string& placement);
  void showInterstitial(const std::string& placement);
  void endShow(double at);

  SimulatedAdSdkDef def_;
  bool initialised_ = false;
  std::string config_;
  double rewardedReadyAt_ = std::numeric_limits<double>::infinity();
  double interstitialReadyAt_ = std::numeric_limits<double>::infinity();
  AdOverlay overlay_;
  double showEnd_ = 0;  // when the current show ends by itself; infinity when it waits for the close control
  std::vector<NativeMessages::MessageId> scheduled_;
  NativeMessages::MessageId rewardMessage_ = 0;
  bool bannerVisible_ = false;
  std::vector<std::string> logged_;
  int pauses_ = 0;
  int resumes_ = 0;
};

}  // namespace eng::native
