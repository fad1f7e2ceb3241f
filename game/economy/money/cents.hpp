#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {

// Balances are single-precision floats; comparing them as they are lets 4.99 afford 5.00 (or
// 5.00 fail to afford 5.00) by rounding error. Money is compared in whole cents, rounded half
// away from zero as the money texts round.
inline std::int64_t ToCents(double amount) {
  if (!std::isfinite(amount)) return 0;
  // Far beyond any balance a float holds to the cent; kept in range of the integer.
  constexpr double kLimit = 9e15;
  return static_cast<std::int64_t>(std::llround(std::clamp(amount * 100.0, -kLimit, kLimit)));
}

// The float nearest to a whole number of cents.
inline float FromCents(std::int64_t cents) { return static_cast<float>(static_cast<double>(cents) / 100.0); }

// An amount as it is shown: to the nearest cent.
inline float RoundToCents(double amount) { return FromCents(ToCents(amount)); }

// The balance covers the price.
inline bool Affords(double balance, double price) { return ToCents(balance) >= ToCents(price); }

}  // namespace game
