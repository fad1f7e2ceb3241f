#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace eng::ui {

// One stretch of rich text with one look: text, an inline sprite or a line break.
struct RichRun {
  enum class Kind { Text, Sprite, LineBreak };
  Kind kind = Kind::Text;
  std::string text;               // Text
  std::string atlas, spriteName;  // Sprite (an empty atlas: any)
  std::optional<Color> color;     // from a colour tag; none: the label's colour
  float size = 0;                 // from a size tag, in UI units; 0: the label's size
  float sizeScale = 1;            // from a percentage size tag
  bool bold = false;
  bool operator==(const RichRun&) const = default;
};

// Splits rich text into runs. The markup: <color=#RRGGBB> or #RRGGBBAA (also #RGB, quoted or
// not) ... </color>, <size=N> or <size=N%> ... </size>, <b> ... </b>, and inline sprites
// <sprite="atlas" name="x"> or <sprite name="x">. Tags nest; a closing tag ends the innermost
// of its kind. Anything else between angle brackets stays as text, as does an unclosed bracket;
// "\n" breaks the line and "\r" is dropped.
std::vector<RichRun> parseRichText(std::string_view text);

// The runs of plain text: the same splitting at line breaks, with no markup.
std::vector<RichRun> plainRuns(std::string_view text);

// "#RRGGBB", "#RRGGBBAA", "#RGB" or "#RGBA"; none for anything else.
std::optional<Color> parseHexColor(std::string_view text);

}  // namespace eng::ui
