#pragma once
#include "engine/core/handle.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace eng::ui {
class Button;
class Label;
}  // namespace eng::ui

namespace game {

class IEntityManager;

// The home screen: the level reached, the best score and the start button.
class UIHome final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIHome";
  void OnBtnStartClick();

 protected:
  void awake() override;
  void start() override;

 private:
  eng::Handle<eng::ui::Button> m_BtnStart;
  eng::Handle<eng::ui::Label> m_TxtLevel, m_TxtBestScore;
  IEntityManager* _entityManager = nullptr;
};

}  // namespace game
