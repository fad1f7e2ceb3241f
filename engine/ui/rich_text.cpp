/*
 * Turns a marked-up string into a flat list of runs in one pass from left to right. parseRichText
 * cuts the input at angle brackets, gives the text between tags to pushPlain and each tag's body
 * to applyTag, which changes the open styles in State or appends a sprite. pushText stamps the
 * innermost style on a piece and joins it to the run before when both look the same. A tag that
 * applyTag refuses has to leave State and the output as they were, since its source is then shown
 * as text.
 */
#include "engine/ui/rich_text.hpp"

#include <cctype>
#include <charconv>

namespace eng::ui {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Spaces go from outside the quotes but not from inside, and a quote without its partner stays, so
// a colour or size written that way fails to parse.
std::string_view unquote(std::string_view s) {
  s = trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  return s;
}

// Only s is lowered, so the prefix has to be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

bool equalsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && startsWithNoCase(a, b); }

// The styles of the tags open now, innermost last. Bold needs just a depth, because there is no
// earlier value to go back to.
struct State {
  std::vector<Color> colors;
  std::vector<std::pair<float, float>> sizes;  // (absolute, scale)
  int bold = 0;
};

// Attribute values of a sprite tag: the default (after "sprite=") and "name".
bool parseSprite(std::string_view body, std::string& atlas, std::string& name) {
  // The caller has checked that body starts with these six characters; a shorter one would make
  // substr throw.
  std::string_view rest = body.substr(6);  // after "sprite"
  // Takes one value off the front of s: up to the matching quote, or up to white space if
  // unquoted. A missing end quote gives none, which refuses the whole tag.
  auto value = [](std::string_view& s) {
    s = trim(s);
    std::string_view v;
    if (!s.empty() && (s.front() == '"' || s.front() == '\'')) {
      auto end = s.find(s.front(), 1);
      if (end == std::string_view::npos) return std::optional<std::string_view>{};
      v = s.substr(1, end - 1);
      s.remove_prefix(end + 1);
    } else {
      std::size_t end = 0;
      while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
      v = s.substr(0, end);
      s.remove_prefix(end);
    }
    return std::optional<std::string_view>{v};
  };
  rest = trim(rest);
  if (!rest.empty() && rest.front() == '=') {
    rest.remove_prefix(1);
    auto v = value(rest);
    if (!v) return false;
    atlas = std::string(*v);
  }
  bool haveName = false;
  // Unknown keys are read and dropped, and a repeated name replaces the earlier one. Each round
  // removes at least the '=', so the loop ends.
  while (!(rest = trim(rest)).empty()) {
    auto eq = rest.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view key = trim(rest.substr(0, eq));
    rest.remove_prefix(eq + 1);
    auto v = value(rest);
    if (!v) return false;
    if (equalsNoCase(key, "name")) {
      name = std::string(*v);
      haveName = true;
    }
  }
  return haveName && !name.empty();
}

void pushText(std::vector<RichRun>& out, const State& st, std::string_view text) {
  if (text.empty()) return;
  RichRun run;
  if (!st.colors.empty()) run.color = st.colors.back();
  if (!st.sizes.empty()) {
    run.size = st.sizes.back().first;
    run.sizeScale = st.sizes.back().second;
  }
  run.bold = st.bold > 0;
  // Joining matters for text that arrives in parts: "a < b" comes as "a <" and " b" but ends up as
  // one run. A sprite or line break in between prevents it.
  if (!out.empty()) {
    RichRun& last = out.back();
    if (last.kind == RichRun::Kind::Text && last.color == run.color && last.size == run.size &&
        last.sizeScale == run.sizeScale && last.bold == run.bold) {
      last.text += text;
      return;
    }
  }
  run.text = std::string(text);
  out.push_back(std::move(run));
}

// Plain text with its line breaks as runs.
void pushPlain(std::vector<RichRun>& out, const State& st, std::string_view text) {
  std::size_t start = 0;
  // With "a\n" the last round starts at the very end and gets an empty piece, which pushText
  // drops, so the break is the last run.
  while (start <= text.size()) {
    auto nl = text.find('\n', start);
    std::string piece;
    for (char ch : text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start))
      if (ch != '\r') piece += ch;
    pushText(out, st, piece);
    if (nl == std::string_view::npos) break;
    RichRun br;
    br.kind = RichRun::Kind::LineBreak;
    out.push_back(br);
    start = nl + 1;
  }
}

// Applies one tag; false when it is not markup (then it stays as text).
bool applyTag(std::string_view body, State& st, std::vector<RichRun>& out) {
  if (startsWithNoCase(body, "color=")) {
    auto c = parseHexColor(unquote(body.substr(6)));
    if (!c) return false;
    st.colors.push_back(*c);
    return true;
  }
  if (equalsNoCase(body, "/color")) {
    // A closing tag with nothing open is refused and so shows up as text.
    if (st.colors.empty()) return false;
    st.colors.pop_back();
    return true;
  }
  if (startsWithNoCase(body, "size=")) {
    std::string_view v = unquote(body.substr(5));
    bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    float f = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    // The number has to fill the whole value, so "24px" is refused; the negated test also turns
    // away NaN.
    if (ec != std::errc() || p != v.data() + v.size() || !(f > 0)) return false;
    // "24" is stored as (24, 1) and "150%" as (0, 1.5). A percentage inside an absolute size
    // replaces it, so it scales the label's size and not the outer tag's.
    st.sizes.push_back(percent ? std::pair{0.0f, f / 100} : std::pair{f, 1.0f});
    return true;
  }
  if (equalsNoCase(body, "/size")) {
    if (st.sizes.empty()) return false;
    st.sizes.pop_back();
    return true;
  }
  if (equalsNoCase(body, "b")) {
    ++st.bold;
    return true;
  }
  if (equalsNoCase(body, "/b")) {
    if (st.bold == 0) return false;
    --st.bold;
    return true;
  }
  // The character after the word is checked so that a longer word such as "sprites" is not taken
  // for this tag.
  if (startsWithNoCase(body, "sprite") &&
      (body.size() == 6 || body[6] == '=' || std::isspace(static_cast<unsigned char>(body[6])))) {
    RichRun run;
    run.kind = RichRun::Kind::Sprite;
    if (!parseSprite(body, run.atlas, run.spriteName)) return false;
    // Sprites follow the open size tags but take neither colour nor bold.
    if (!st.sizes.empty()) {
      run.size = st.sizes.back().first;
      run.sizeScale = st.sizes.back().second;
    }
    out.push_back(std::move(run));
    return true;
  }
  return false;
}

}  // namespace

std::optional<Color> parseHexColor(std::string_view s) {
  if (s.empty() || s.front() != '#') return std::nullopt;
  s.remove_prefix(1);
  int v[8];
  // This has to come before the loop, as it also keeps the index within v.
  if (s.size() != 3 && s.size() != 4 && s.size() != 6 && s.size() != 8) return std::nullopt;
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((v[i] = hexDigit(s[i])) < 0) return std::nullopt;
  auto byte = [&](std::size_t i) {
    // A single digit stands for itself doubled: 8 gives 8 * 17 = 136, the same as "88". A pair
    // such as "1a" gives 1 * 16 + 10 = 26.
    return s.size() <= 4 ? static_cast<std::uint8_t>(v[i] * 17)
                         : static_cast<std::uint8_t>(v[2 * i] * 16 + v[2 * i + 1]);
  };
  bool alpha = s.size() == 4 || s.size() == 8;
  return Color::rgba8(byte(0), byte(1), byte(2), alpha ? byte(3) : 255);
}

std::vector<RichRun> parseRichText(std::string_view text) {
  std::vector<RichRun> out;
  State st;
  std::size_t i = 0;
  while (i < text.size()) {
    auto open = text.find('<', i);
    if (open == std::string_view::npos) {
      pushPlain(out, st, text.substr(i));
      break;
    }
    auto close = text.find('>', open + 1);
    auto reopen = text.find('<', open + 1);
    // A second '<' before the '>' means that the first one opened nothing. In "1 < 2 <b>" the
    // first bracket becomes text and the search goes on behind it, where <b> is found.
    if (close == std::string_view::npos || (reopen != std::string_view::npos && reopen < close)) {
      // Not a tag: the bracket is text.
      pushPlain(out, st, text.substr(i, open + 1 - i));
      i = open + 1;
      continue;
    }
    // The text before the tag goes out first, while State still holds the style it was written
    // under.
    pushPlain(out, st, text.substr(i, open - i));
    std::string_view body = text.substr(open + 1, close - open - 1);
    // The refused tag is copied from the source with its brackets and inner spaces; a line break
    // inside it still becomes a run.
    if (!applyTag(trim(body), st, out)) pushPlain(out, st, text.substr(open, close + 1 - open));
    i = close + 1;
  }
  return out;
}

std::vector<RichRun> plainRuns(std::string_view text) {
  std::vector<RichRun> out;
  pushPlain(out, State{}, text);
  return out;
}

}  // namespace eng::ui
