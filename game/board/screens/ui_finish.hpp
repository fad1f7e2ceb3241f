#pragma once
#include <string>

#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "framework/core/behaviour.hpp"

namespace eng::ui {
class CanvasGroup;
class Label;
}  // namespace eng::ui

namespace game {

class IUI;
class XScaleButton;
struct ADEvent;

// Shows the run's score and best score and plays the finish sound (both screens below).
void ShowFinishScores(eng::Transform& root);

// The finish screen: the run is over; restart starts the next one.
class UIFinish final : public fw::Behaviour {
 public:
  static constexpr const char* kClassName = "UIFinish";
  void OnCloseClick();

 protected:
  void awake() override;
  void start() override;

 private:
  eng::Handle<XScaleButton> go_BtnRestart;
  IUI* _ui = nullptr;
};

// The revive offer: watch an advertisement to go on with this board, or decline and restart.
// The decline button shows after 2 s so that the offer is seen first.
class UIReceive final : public fw::Behaviour {
 public:
  static constexpr const char* kClassName = "UIReceive";
  void OnReceiveClick();
  void OnCloseClick();
  void OnADHandler(const ADEvent& e);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  eng::Handle<XScaleButton> m_BtnReceive, m_BtnContinue;
  eng::Handle<eng::ui::CanvasGroup> continueGroup_;
  IUI* _ui = nullptr;
  eng::CancellationSource life_;
};

}  // namespace game
