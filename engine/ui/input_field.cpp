/*
 * Edits a line of text at its end only: typed characters are appended and backspace removes the
 * last one. Changes go through setText(), which refreshes the label and placeholder before it
 * signals the new value. Focus gates the input and the caret, and losing it signals the end of the
 * entry.
 */
#include "engine/ui/input_field.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/label.hpp"

namespace eng::ui {
namespace {
// Removes the last UTF-8 character.
void popCharacter(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    // For a two-byte character such as C3 A9, A9 is removed and the loop goes on; C3 is removed
    // and ends it.
    if ((c & 0xC0) != 0x80) return;  // not a continuation byte: the character's first byte
  }
}
std::size_t codePoints(const std::string& s) {
  std::size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}
constexpr double kBlink = 0.5;  // seconds the caret shows, then hides
}  // namespace

void InputField::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  show();
  onValueChanged_.invoke(text_);
}

void InputField::setTextComponent(Label* l) {
  label_ = l;
  // What a player types is shown as typed: markup in it must not restyle the field.
  if (l) l->setRichText(false);
  show();
}

void InputField::onSelect() {
  if (!isInteractable()) return;
  focused_ = true;
  focusedAt_ = engine().time().unscaledTime;
  show();
}

void InputField::onDeselect() {
  // Disabling, submitting and a moved selection can all lead here; the check lets the end signal
  // run once per focus.
  if (!focused_) return;
  focused_ = false;
  show();
  onEndEdit_.invoke(text_);
}

void InputField::onDisable() {
  Selectable::onDisable();
  if (focused_) onDeselect();
}

void InputField::onTextInput(const TextInputEvent& e) {
  if (!focused_ || !isInteractable()) return;
  switch (e.kind) {
    case TextInputEvent::Kind::Text: {
      std::string typed;
      std::size_t count = codePoints(text_);
      for (std::size_t i = 0; i < e.text.size(); ++i) {
        const char ch = e.text[i];
        const bool lead = (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        // The limit is tested only at a character's first byte, so no character is cut in half.
        // With a limit of 3 and "ab" present, typing "cd" leaves "abc".
        if (lead && limit_ != 0 && count >= limit_) break;
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) continue;
        if (lead) ++count;
        typed += ch;
      }
      if (typed.empty()) return;
      setText(text_ + typed);
      break;
    }
    case TextInputEvent::Kind::Backspace: {
      if (text_.empty()) return;
      std::string t = text_;
      popCharacter(t);
      setText(std::move(t));
      break;
    }
    case TextInputEvent::Kind::Submit:
      if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
        es->setSelectedGameObject(nullptr);
      else
        onDeselect();
      break;
  }
  focusedAt_ = engine().time().unscaledTime;  // the caret shows while typing
}

void InputField::lateUpdate() {
  Selectable::lateUpdate();
  // The caret depends on time, so it is refreshed each frame; the label ignores a text equal to
  // its own.
  show();
}

void InputField::show() {
  bool caret = false;
  if (focused_) {
    double since = engine().time().unscaledTime - focusedAt_;
    // 1.2 seconds after the last input the remainder is 0.2 and the caret shows; at 0.7 it is
    // hidden.
    caret = std::fmod(since, 2 * kBlink) < kBlink;
  }
  // The caret exists only in the label's copy and never enters text_ or the signals.
  if (Label* l = label_.get()) l->setText(caret ? text_ + "|" : text_);
  if (Graphic* p = placeholder_.get()) p->gameObject().setActive(text_.empty());
}

}  // namespace eng::ui
