#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// What the keyboard gives a text field: typed text (UTF-8), a deletion of the character before
// the caret, or the end of the entry (Enter).
struct TextInputEvent {
  enum class Kind { Text, Backspace, Submit };
  Kind kind = Kind::Text;
  std::string text;  // Text only
  bool operator==(const TextInputEvent&) const = default;
};

// A platform's keyboard (the SDL text events in a window).
class TextInputSource {
 public:
  virtual ~TextInputSource() = default;
  // Appends what was typed since the last poll.
  virtual void poll(std::vector<TextInputEvent>& out) = 0;
};

// The keyboard's text, from a platform source and from injection (tests), in the order it came.
class TextInput {
 public:
  void setSource(std::unique_ptr<TextInputSource> source) { source_ = std::move(source); }
  bool hasSource() const { return source_ != nullptr; }

  void type(std::string_view utf8) { pending_.push_back({TextInputEvent::Kind::Text, std::string(utf8)}); }
  void backspace() { pending_.push_back({TextInputEvent::Kind::Backspace, {}}); }
  void submit() { pending_.push_back({TextInputEvent::Kind::Submit, {}}); }

  // Everything typed since the last call.
  std::vector<TextInputEvent> take();

 private:
  std::unique_ptr<TextInputSource> source_;
  std::vector<TextInputEvent> pending_;
};

}  // namespace eng
