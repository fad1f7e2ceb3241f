#pragma once
#include <cmath>
#include <cstdint>

namespace game {

// Balances are single-precision floats; comparing them as they are lets 4.99 afford 5.00 (or
// 5.00 fail to afford 5.00) by rounding error. Money is compared in whole cents.
inline std::int64_t ToCents(double amount) {
  if (!std::isfinite(amount)) return 0;
  return static_cast<std::int64_t>(std::llround(amount * 100.0));
}

// The balance covers the price.
inline bool Affords(double balance, double price) { return ToCents(balance) >= ToCents(price); }

}  // namespace game
