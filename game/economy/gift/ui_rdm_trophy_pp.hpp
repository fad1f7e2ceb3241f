#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/handle.hpp"
#include "engine/tween/sequence.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/services/ui/x_extra_behavior.hpp"

namespace game {

struct ADEvent;
struct FXMoney;
class ItemPPRewardInfo;
class XLabel;
class XScaleButton;

// The trophy gift screen: nine PayPal gifts; the first four opened in a cycle are free, each
// further one costs a watched video. Closing after four or more ends the cycle and sets the timed
// money gift 480 s away.
//
// Every cell shows the amount of one offer decided for it when the screen opens, and opening the
// gift pays that very offer: a gift never pays other than what it showed.
class UIRdmTrophyPP final : public XExtraBehavior {
 public:
  static constexpr const char* kClassName = "UIRdmTrophyPP";
  static constexpr int kGiftCount = 9;
  static constexpr double kRefreshMs = 777;
  static constexpr const char* kRefusedText = "--";
  // The cell template, made under the list's content as often as needed.
  static fw::TemplateBuilder CellTemplate;

  static std::string EventName(int index);  // "GiftPP1" .. "GiftPP9"

  void OnGiftClick(int index);
  void OnClose();
  // A rewarded video under the screen's own name; nothing offers it to the player.
  void ShowTrophyAd();
  ItemPPRewardInfo* Cell(int index) const;
  const std::string& CellUnitId(int index) const { return unitIds_.at(static_cast<std::size_t>(index)); }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void makeList();
  void refreshCells();
  void refreshTitles();
  void give(int index);
  void onAd(const ADEvent& e);
  void onMoney(const FXMoney& m);
  eng::Task<void> refreshLater(eng::CancellationToken token);
  void pop(XLabel* label);

  eng::Handle<XScaleButton> go_BtnClose, go_BtnReturn;
  eng::Handle<XLabel> go_BtnDa, go_BtnPP;
  eng::Handle<eng::GameObject> content_;
  std::vector<eng::Handle<ItemPPRewardInfo>> cells_;
  // The offer decided for each cell, empty when the rules refused one or once it was paid.
  std::array<std::string, kGiftCount> unitIds_;
  std::array<std::string, kGiftCount> amounts_;
  int currentIndex_ = -1;
  std::string currentEvent_;
  eng::Sequence pop_;
  bool paused_ = false;
  bool closing_ = false;
  eng::CancellationSource life_;
};

}  // namespace game
