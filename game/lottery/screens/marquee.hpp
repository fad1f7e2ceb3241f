#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace eng::ui {
class Label;
}

namespace game {

class LottoEntityExecute;

// The scrolling line of the lottery screen that announces (invented) winners from the roster
// kept in the lottery record. Every draw empties the roster; the marquee fills a new one.
class Marquee final : public eng::Component {
 public:
  static constexpr const char* kFormat =
      "congratulations! <color=#FF0000>ID:{0}</color> won the <color=#00FF04>{1} ${2}</color>";
  static constexpr int kFirstId = 1110000;
  static constexpr int kLastId = 1899998;
  static constexpr const char* kJackpotId = "1301103";

  eng::Handle<eng::ui::Label> text;
  void Init();
  static std::string RanMarqueen(const std::string& id, int amount);
  // The record's roster; fills it (and saves) when it is empty.
  std::vector<std::pair<std::string, int>> GetHistory();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  eng::Task<void> CorMarquee(std::vector<std::pair<std::string, int>> roster, eng::CancellationToken token);
  LottoEntityExecute* lotto_ = nullptr;
  std::unique_ptr<eng::CancellationSource> routine_;
  eng::CancellationSource life_;
};

}  // namespace game
