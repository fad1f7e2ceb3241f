#pragma once

namespace game {

class IUIGameManager {
 public:
  virtual ~IUIGameManager() = default;
};

class UIGameManager final : public IUIGameManager {};

}  // namespace game
