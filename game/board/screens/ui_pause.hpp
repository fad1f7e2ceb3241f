#pragma once
#include <string>

#include "engine/core/handle.hpp"
#include "framework/core/behaviour.hpp"

namespace game {

class IAudio;
class IExtraData;
class IUI;
class XScaleButton;

// The pause screen: sound, music and vibration switches, restart, continue and home. It asks
// the game controller for each change of status; it never changes the board itself.
class UIPause final : public fw::Behaviour {
 public:
  static constexpr const char* kClassName = "UIPause";

  void OnBtnSound();
  void OnBtnMusic();
  void OnBtnVibrate();
  void OnBtnRestart();
  void OnBtnContinue();
  void OnBtnHome();

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onMessage(const std::string& name, const fw::Args& args) override;

 private:
  // The resume request of its destruction goes out when the panel closes (the page itself is
  // destroyed at the end of the frame, after the request that closed it).
  void resumeOnce();
  bool resumed_ = false;
  void SwitchState(XScaleButton* button, bool on);
  void close();
  eng::Handle<XScaleButton> go_BtnSound, go_BtnMusic, go_BtnVibarate, go_BtnRestart, go_BtnClose, go_BtnHome;
  IUI* _ui = nullptr;
  IAudio* _audio = nullptr;
  IExtraData* _extra = nullptr;
};

}  // namespace game
