#pragma once
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace eng {
class GameObject;
namespace ui {
class Label;
}
}  // namespace eng

namespace game {

class LottoEntityExecute;
class LottoGroup;
class XScaleButton;

// The result of a replayed draw: the player's groups with their matches marked and the prize,
// which is shown and credited to no balance. Claim clears the groups; OK keeps them for the next draw.
class UIGetRewards final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIGetRewards";

  void OnClaimClick();
  void OnBtnOKClick();
  const std::vector<eng::Handle<LottoGroup>>& rows() const { return rows_; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onMessage(const std::string& name, const fw::Args& args) override;

 private:
  void LottoGroupInfo(int index);
  void resumeOnce();
  LottoEntityExecute* lotto_ = nullptr;
  std::vector<eng::Handle<LottoGroup>> rows_;
  eng::Handle<eng::GameObject> content_, successPanel_, failedPanel_, rewardFrame_;
  eng::Handle<eng::ui::Label> prize_, title_, description_;
  bool paused_ = false;
  bool resumed_ = false;
  bool closing_ = false;
};

}  // namespace game
