#pragma once
#include <string>

#include "engine/core/handle.hpp"
#include "engine/render/font.hpp"
#include "game/shell/ui/i18n_layout.hpp"

namespace eng::ui {
class Label;
}

namespace game {

// A region layout of a label (the label itself is left as it is).
class I18NRichText final : public I18NLayout {
 public:
  std::string key;
  eng::Handle<eng::ui::Label> Label;

 protected:
  void Awake() override;
};

// A label that shows the text of its key in the region in use, aligned to the right in Arabic
// when it was aligned to the left.
class RichTextLocalized final : public I18NLayout {
 public:
  std::string I18NKey;
  std::string I18NGroup = "common";
  eng::Handle<eng::ui::Label> Label;
  bool EnableArbicRTL = true;
  bool EnableArbicRTCAlignment = true;

  eng::TextAlign InitialAlignment() const { return initialAlignment_; }

 protected:
  void Awake() override;
  void OnRefreshValue() override;

 private:
  eng::TextAlign initialAlignment_ = eng::TextAlign::Left;
};

}  // namespace game
