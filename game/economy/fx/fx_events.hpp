#pragma once
#include <any>
#include <optional>
#include <string>

namespace game {

// The redeem client opened (true) or stayed closed (false, with the client's message).
struct FXOpen {
  static constexpr const char* kName = "FXOpen";
  bool Open = false;
  std::optional<std::string> FailMsg;
};

// An offer waits for its collect popup.
struct FXPanel {
  static constexpr const char* kName = "FXPanel";
  std::string UnitId;
  std::string Currency;
  std::string EventName;
  float Value = 0;
  bool Direct = false;
  bool DoubleRule = false;
};

// A balance changed by `Money` (negative for a subtraction; 0 only asks listeners to refresh).
struct FXMoney {
  static constexpr const char* kName = "FXMoney";
  FXMoney() = default;
  explicit FXMoney(std::string currency, float money = 0) : Currency(std::move(currency)), Money(money) {}
  FXMoney(std::string currency, float money, std::any extra)
      : Currency(std::move(currency)), Money(money), Extra(std::move(extra)) {}
  std::string Currency;
  float Money = 0;
  std::any Extra;
};

}  // namespace game
