#include "game/shell/ui/rich_text_localized.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/label.hpp"
#include "framework/core/core.hpp"
#include "framework/i18n/localization.hpp"

namespace game {

void I18NRichText::Awake() {
  Label = gameObject().getComponent<eng::ui::Label>();
  I18NLayout::Awake();
}

void RichTextLocalized::Awake() {
  // Before the base hook, whose first refresh may already turn the alignment.
  Label = gameObject().getComponent<eng::ui::Label>();
  if (auto* label = Label.get()) initialAlignment_ = label->alignment();
  I18NLayout::Awake();
}

void RichTextLocalized::OnRefreshValue() {
  auto* label = Label.get();
  if (label) {
    if (CurrentRegionName != "ar" || !EnableArbicRTCAlignment)
      label->setAlignment(initialAlignment_);
    else if (label->alignment() == eng::TextAlign::Left)
      label->setAlignment(eng::TextAlign::Right);
  }
  if (I18NGroup.empty()) I18NGroup = "common";
  if (I18NKey.empty()) return;
  auto* core = fw::Core::main();
  auto* loc = core ? core->container().tryResolve<fw::Localization>() : nullptr;
  // The label shows what it looked up: a region change changes the words as well as the side.
  if (loc && label) label->setText(loc->text(I18NKey, I18NGroup));
}

}  // namespace game
