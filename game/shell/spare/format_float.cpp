/*
 * Keeps a number as _num times ten to the power _scale and turns it into short text. Arithmetic
 * results go through the constructor, whose CutNumber normalises them again. Sums and comparisons
 * first bring both operands to one scale through align, while ToString works on a copy shifted to
 * the scale of its suffix.
 */
#include "game/shell/spare/format_float.hpp"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "game/shell/ex/game_ex.hpp"

namespace game {

namespace {
std::string n2(double v) { return GameEx::FormatCash(v, false); }
}  // namespace

FormatFloat::FormatFloat(double num, double scale) : _num(num), _scale(scale) { CutNumber(); }

void FormatFloat::CutNumber() {
  // Infinities and non-numbers have no digits to count; they stay as they are.
  if (!std::isfinite(_num) || !std::isfinite(_scale)) return;
  const double whole = std::trunc(_num);
  if (whole == 0) {
    // A mantissa below 1 is raised at the cost of scale: 0.05 at 3 becomes 5 at 1. Zero is left
    // out because the loop would never end.
    if (_scale > 0 && _num != 0)
      while (std::trunc(_num) == 0) {
        _num *= 10;
        _scale -= 1;
      }
    return;
  }
  const std::string s = fmt::format("{:.0f}", whole);
  // Counts the digits after the first, leaving out a minus sign: 12345 and -12345 both give 4, so
  // 12345 at 0 becomes 1.2345 at 4.
  const double d = static_cast<double>(s.size()) - (_num >= 0 ? 1 : 2);
  _scale += d;
  _num /= std::pow(10.0, d);
}

void FormatFloat::ChangeScale(double newScale) {
  const double d = newScale - _scale;
  // Going up by 2 turns 5 into 0.05. The throw comes before _scale is set, so a refused move
  // changes nothing.
  if (d > MAX_DIGIT_SCALE)
    _num = 0;
  else if (d < -4)
    throw std::invalid_argument("不允许的移位方向。");
  else
    _num /= std::pow(10.0, d);
  _scale = newScale;
}

// Raises the smaller scale and never lowers the larger, so ChangeScale's downward limit is not met
// here. The operators pass their own copies.
void FormatFloat::align(FormatFloat& a, FormatFloat& b) {
  if (a._scale < b._scale)
    a.ChangeScale(b._scale);
  else if (b._scale < a._scale)
    b.ChangeScale(a._scale);
}

FormatFloat operator+(FormatFloat a, FormatFloat b) {
  FormatFloat::align(a, b);
  return {a._num + b._num, a._scale};
}

FormatFloat operator-(FormatFloat a, FormatFloat b) {
  FormatFloat::align(a, b);
  return {a._num - b._num, a._scale};
}

FormatFloat operator*(FormatFloat a, FormatFloat b) { return {a._num * b._num, a._scale + b._scale}; }

FormatFloat operator/(FormatFloat a, FormatFloat b) {
  // 6 at 2 divided by 3 at 5 first becomes 0.006 at 5, giving 0.002 at 0 instead of 2 at -3.
  if (a._scale < b._scale) a.ChangeScale(b._scale);
  return {a._num / b._num, a._scale - b._scale};
}

FormatFloat FormatFloat::Pow(FormatFloat x, double y) { return {std::pow(x._num, y), x._scale * y}; }

bool operator>(FormatFloat a, FormatFloat b) {
  FormatFloat::align(a, b);
  return a._num > b._num;
}

bool operator<(FormatFloat a, FormatFloat b) {
  FormatFloat::align(a, b);
  return a._num < b._num;
}

bool operator==(FormatFloat a, FormatFloat b) {
  FormatFloat::align(a, b);
  return a._num == b._num;
}

double FormatFloat::plain() const { return _num * std::pow(10.0, _scale); }

std::string FormatFloat::letters() const {
  // Down to a multiple of three, then "aa", "ab", ... after "T".
  FormatFloat v = *this;
  const double r = std::fmod(v._scale, 3.0);
  v._num *= std::pow(10.0, r);
  v._scale -= r;
  // Far beyond any count a game reaches; kept so that the letter arithmetic stays in range.
  const double scale = std::fmin(v._scale, 1e15);
  // 1.5 at 19 has become 15 at 18 by now: (18 - 13) / 3 cuts to 1, the last letter "b", and q is
  // 1, the first letter "a", so the text is "15.00ab".
  const auto steps = static_cast<long long>((scale - 13) / 3);
  std::string suffix(1, LETTERS[steps % 26]);
  auto q = static_cast<long long>((scale - 13) / 3 / 26) + 1;
  while (q > 26) {
    suffix.insert(suffix.begin(), LETTERS[q % 26]);
    q /= 26;
  }
  suffix.insert(suffix.begin(), LETTERS[q - 1]);
  return n2(v._num) + suffix;
}

std::string FormatFloat::ToString(BigFloatFormat format) const {
  if (_num == 0) return "0";
  switch (format) {
    case BigFloatFormat::UseLetters: {
      if (_scale < 3) return n2(plain());
      if (_scale > 12) return letters();
      // 1.25 at 4 becomes 12.5 at 3, shown as "12.50K".
      FormatFloat v = *this;
      const double r = std::fmod(v._scale, 3.0);
      v._num *= std::pow(10.0, r);
      v._scale -= r;
      const char* suffix = v._scale <= 3 ? "K" : v._scale <= 6 ? "M" : v._scale <= 9 ? "B" : "T";
      return n2(v._num) + suffix;
    }
    case BigFloatFormat::ChineseAndLetters: {
      if (_scale < 4) return n2(plain());
      if (_scale > 15) return letters();
      // These suffixes step by four digits: 1.5 at 5 becomes 15 at 4, shown as "15.00万".
      FormatFloat v = *this;
      const double r = std::fmod(v._scale, 4.0);
      v._num *= std::pow(10.0, r);
      v._scale -= r;
      const char* suffix = v._scale <= 4 ? "万" : v._scale <= 8 ? "亿" : "兆";
      return n2(v._num) + suffix;
    }
    case BigFloatFormat::Scientific:
      if (_scale <= 3) return n2(plain());
      if (_scale <= 6) return fmt::format("{:.0f}", std::round(plain()));
      return fmt::format("{}e{:.0f}", n2(_num), _scale);
  }
  return {};
}

}  // namespace game
