#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/sequence.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace game {

struct ADEvent;
class ItemFlyGiftBox;
class XLabel;
class XProg;
class XScaleButton;

// The fly-gift screen: four covered boxes, two of PayPal and two of Amazon cash. Each shows what
// its offer pays before the boxes are shuffled face down; a watched video opens one and sends its
// offer on to the cash-event service. With all four open, the final button names "BoxPP".
class UIRdmFlyGift final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIRdmFlyGift";
  static constexpr int kBoxCount = 4;
  static constexpr double kRefreshMs = 777;
  struct BoxRow {
    const char* currency;
    const char* event;  // also the box's advertisement placement
  };
  static constexpr BoxRow kBoxes[kBoxCount] = {
      {"PayPal", "FlyPP1"}, {"Amazon", "FlyAM1"}, {"PayPal", "FlyPP2"}, {"Amazon", "FlyAM2"}};

  int OpenedCount() const;
  ItemFlyGiftBox* Box(const std::string& event) const;
  void OnBtnReward();
  void OnBtnReturn();

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void fillBoxes();
  void playBoxAnim();
  void refreshProgress();
  void refreshTitles();
  void onBoxClick(ItemFlyGiftBox& box);
  void onAd(const ADEvent& e);
  eng::Task<void> refreshLater(eng::CancellationToken token);
  void close();

  eng::Handle<XScaleButton> go_BtnReturn, go_BtnReward;
  eng::Handle<eng::GameObject> go_Items;
  eng::Handle<XProg> go_Fill;
  eng::Handle<XLabel> go_BtnAM, go_BtnPP;

  std::vector<eng::Vec3> startPositions_;
  std::vector<eng::Handle<ItemFlyGiftBox>> boxes_;  // in child order
  std::map<std::string, eng::Handle<ItemFlyGiftBox>> byEvent_;
  eng::Sequence boxAnim_;
  bool closing_ = false;
  bool paused_ = false;
  eng::CancellationSource life_;
};

}  // namespace game
