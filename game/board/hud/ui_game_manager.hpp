#pragma once
#include <utility>
#include <vector>

#include "game/shell/events/game_status.hpp"

namespace game {

// The aim state of the two props: which prop's aim tip is on (at most one).
class IUIGameManager {
 public:
  virtual ~IUIGameManager() = default;
  // Both tips off.
  virtual void Init() = 0;
  virtual bool IsExistsPropIsReady() const = 0;
  virtual bool PropTipIsShowingByType(EPropType type) const = 0;
  // Every prop gets the flag (prop is type and isOpen): opening one closes the other.
  virtual void OpenPropTip(EPropType type, bool isOpen) = 0;
};

class UIGameManager final : public IUIGameManager {
 public:
  void Init() override {
    _dicPropTip.clear();
    _dicPropTip.emplace_back(EPropType::EBallAbsorb, false);
    _dicPropTip.emplace_back(EPropType::EHammer, false);
  }
  bool IsExistsPropIsReady() const override {
    for (auto& [t, on] : _dicPropTip)
      if (on) return true;
    return false;
  }
  bool PropTipIsShowingByType(EPropType type) const override {
    for (auto& [t, on] : _dicPropTip)
      if (t == type) return on;
    return false;
  }
  void OpenPropTip(EPropType type, bool isOpen) override {
    for (auto& [t, on] : _dicPropTip) on = t == type && isOpen;
  }

 private:
  std::vector<std::pair<EPropType, bool>> _dicPropTip;
};

}  // namespace game
