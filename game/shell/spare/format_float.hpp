#pragma once
#include <string>
#include <type_traits>

namespace game {

enum class BigFloatFormat { Scientific = 0, UseLetters = 1, ChineseAndLetters = 2 };

// A big number as a mantissa and a power of ten, for texts such as "1.23M" or "4.56ab". A
// normalised value has one integer digit, unless it is below 1 at a scale of 0 or less.
class FormatFloat {
 public:
  static constexpr int MAX_DIGIT_SCALE = 14;
  static constexpr const char* Fixed = "N2";
  static constexpr const char* LETTERS = "abcdefghijklmnopqrstuvwxyz";

  FormatFloat() = default;
  FormatFloat(double num, double scale);
  template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
  FormatFloat(N num) : FormatFloat(static_cast<double>(num), 0.0) {}  // NOLINT: numbers convert freely

  double Num() const { return _num; }
  double Scale() const { return _scale; }
  // Explicit, unlike the numbers coming in: both ways implicit would make every mixed sum
  // ambiguous. Only the mantissa comes out.
  explicit operator double() const { return _num; }
  explicit operator float() const { return static_cast<float>(_num); }

  // Moves to another power of ten; more than MAX_DIGIT_SCALE up loses the mantissa, more than 4
  // down throws std::invalid_argument ("不允许的移位方向。").
  void ChangeScale(double newScale);
  void CutNumber();

  friend FormatFloat operator+(FormatFloat a, FormatFloat b);
  friend FormatFloat operator-(FormatFloat a, FormatFloat b);
  friend FormatFloat operator*(FormatFloat a, FormatFloat b);
  friend FormatFloat operator/(FormatFloat a, FormatFloat b);
  static FormatFloat Pow(FormatFloat x, double y);

  friend bool operator>(FormatFloat a, FormatFloat b);
  friend bool operator<(FormatFloat a, FormatFloat b);
  friend bool operator==(FormatFloat a, FormatFloat b);
  friend bool operator!=(FormatFloat a, FormatFloat b) { return !(a == b); }
  bool Equals(const FormatFloat& o) const { return _num == o._num && _scale == o._scale; }

  std::string ToString(BigFloatFormat format = BigFloatFormat::UseLetters) const;

 private:
  static void align(FormatFloat& a, FormatFloat& b);
  double plain() const;
  std::string letters() const;

  double _num = 0;
  double _scale = 0;
};

}  // namespace game
