/*
 * Writes money as text in two variants that share their digits and differ in the currency sign:
 * game::CsEx asks the localisation for it, plain::CsEx uses "$". Both leave the two-decimal form
 * to GameEx.
 */
#include "game/shell/ex/cs_ex.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/core/core.hpp"
#include "framework/i18n/localization.hpp"
#include "game/shell/ex/game_ex.hpp"

namespace game {

namespace {
// The whole part, as text; values beyond a 64-bit integer (or not numbers) are written as the
// nearest that fits rather than overflowing the conversion.
std::string wholePart(double cash) {
  // Must come first: NaN fails both range tests below, and converting it to an integer is
  // undefined.
  if (std::isnan(cash)) return "0";
  // Cuts towards zero, so 3.9 gives "3" and -3.9 gives "-3".
  const double t = std::trunc(cash);
  constexpr auto lo = static_cast<double>(std::numeric_limits<std::int64_t>::min());
  constexpr auto hi = static_cast<double>(std::numeric_limits<std::int64_t>::max());
  if (t <= lo) return std::to_string(std::numeric_limits<std::int64_t>::min());
  // The upper bound rounds up to 2^63 as a double, one more than the integer holds, so equality
  // has to be caught too.
  if (t >= hi) return std::to_string(std::numeric_limits<std::int64_t>::max());
  return std::to_string(static_cast<std::int64_t>(t));
}
}  // namespace

std::string CsEx::CashSign() {
  auto* core = fw::Core::main();
  auto* loc = core ? core->container().tryResolve<fw::Localization>() : nullptr;
  return loc ? loc->text("$", fw::Localization::kCommonGroup) : "$";
}

std::string CsEx::FormatCash(double cash, bool needSign) {
  // Asked for without a sign, or "$" would appear beside the localised one.
  const std::string n = GameEx::FormatCash(cash, false);
  return needSign ? CashSign() + n : n;
}

std::string CsEx::FormatCashInt(double cash, bool needSign) {
  const std::string n = wholePart(cash);
  return needSign ? CashSign() + n : n;
}

namespace plain {

std::string CsEx::FormatCash(double cash, bool needSign) { return GameEx::FormatCash(cash, needSign); }

std::string CsEx::FormatCashInt(double cash, bool needSign) {
  const std::string n = wholePart(cash);
  return needSign ? "$" + n : n;
}

}  // namespace plain

}  // namespace game
