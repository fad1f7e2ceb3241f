#pragma once
#include <cstddef>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/signal.hpp"

namespace eng::ui {

class Label;

// A line of text the player types. A press selects it; while selected it takes the keyboard's
// text, shows a blinking caret, and ends the entry on Enter or when the selection moves away.
// Its label shows the text as typed (markup is not interpreted); the placeholder shows while
// the text is empty.
class InputField : public Selectable, public TextInputHandler {
 public:
  const std::string& text() const { return text_; }
  // Sets the text (the value signal runs when it changes).
  void setText(std::string t);
  Label* textComponent() const { return label_.get(); }
  void setTextComponent(Label* l);
  Graphic* placeholder() const { return placeholder_.get(); }
  void setPlaceholder(Graphic* g) { placeholder_ = g; }
  bool isFocused() const { return focused_; }
  // The most characters (UTF-8 code points) typing can reach; 0 for no limit. Text set by code
  // is not cut.
  std::size_t characterLimit() const { return limit_; }
  void setCharacterLimit(std::size_t n) { limit_ = n; }

  Signal<const std::string&>& onValueChanged() { return onValueChanged_; }
  Signal<const std::string&>& onEndEdit() { return onEndEdit_; }

  void onSelect() override;
  void onDeselect() override;
  void onTextInput(const TextInputEvent& e) override;

 protected:
  void lateUpdate() override;
  void onDisable() override;

 private:
  void show();
  std::string text_;
  Handle<Label> label_;
  Handle<Graphic> placeholder_;
  bool focused_ = false;
  std::size_t limit_ = 0;
  double focusedAt_ = 0;
  Signal<const std::string&> onValueChanged_;
  Signal<const std::string&> onEndEdit_;
};

}  // namespace eng::ui
