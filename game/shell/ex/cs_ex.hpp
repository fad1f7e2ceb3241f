#pragma once
#include <string>

namespace game {

// Right-to-left mirroring and money texts whose currency sign is the localised "$" (the key "$"
// of the group "common").
struct CsEx {
  // The mirror of `current` within min..max.
  static float ToRTL(float current, float min, float max) { return min + max - current; }
  static std::string ToLan(const std::string& text) { return text; }
  // Two decimals with "," between thousands; with `needSign` the localised sign before it.
  static std::string FormatCash(double cash, bool needSign);
  // The whole part of the cash; with `needSign` the localised sign before it.
  static std::string FormatCashInt(double cash, bool needSign);
  // The localised sign; "$" while no localisation runs.
  static std::string CashSign();
};

namespace plain {

// The same texts with a plain "$" as the currency sign.
struct CsEx {
  static float ToRTL(float current, float min, float max) { return min + max - current; }
  static std::string ToLan(const std::string& text) { return text; }
  static std::string FormatCash(double cash, bool needSign);
  static std::string FormatCashInt(double cash, bool needSign);
};

}  // namespace plain

}  // namespace game
