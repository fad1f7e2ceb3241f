#pragma once
#include <functional>
#include <string>

#include "engine/core/cancellation.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "game/shell/config/manger.hpp"

namespace game {

enum class ERewardAnimIndex { EPP = 0, EDA = 1, ETick = 2 };

// Reward icons that burst out and fly into the counter that receives them, calling the starter
// back at each arrival; and the stack of open reward screens, whose top starts the flights for a
// change of balance.
class IRewardAnim : public IManger {
 public:
  using StepCallback = std::function<void(int)>;
  // The top name, or empty when the stack is empty.
  virtual std::string GetTopUI() const = 0;
  virtual void PlayAnim(eng::Vec3 startPos, eng::Vec3 targetWorldPos, int num, ERewardAnimIndex animType, float radius,
                        StepCallback onStepComplete) = 0;
  virtual void PlayAnimBySpr(eng::Vec3 startPos, eng::Vec3 targetPos, int num, eng::SpritePtr spr, float radius,
                             StepCallback onStepComplete) = 0;
  virtual void PlayCircleAnim(eng::Vec3 startPos, eng::Vec3 targetPos, int number, ERewardAnimIndex animType,
                              StepCallback stepAction, eng::CancellationToken ct = {}) = 0;
  virtual void PlayCircleAnim(eng::Vec3 startPos, eng::Vec3 targetPos, int number, eng::SpritePtr spr,
                              StepCallback stepAction, eng::CancellationToken ct = {}) = 0;
  virtual void SetTopUI(const std::string& uiName) = 0;
  virtual void RemoveTopUI(const std::string& uiName) = 0;
};

}  // namespace game
