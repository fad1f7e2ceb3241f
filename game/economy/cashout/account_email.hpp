#pragma once
#include <cstddef>
#include <string>

namespace game {

// The payout account e-mail a player types twice. It goes to the redeem server and decides
// where money is paid, so it is checked before it is stored: trimmed, at most 254 bytes,
// well-formed UTF-8, exactly one "@" with text on both sides, a domain of at least two labels
// none of which is empty, no spaces, no control characters and none of the characters that only
// a quoted local part may hold ("\<>;(),:[]). It is the player's own: never written to the log.
struct AccountEmail {
  static constexpr std::size_t kMaxLength = 254;

  enum class Verdict { Ok, Mismatch, BadForm };

  // Without the spaces, tabs and line ends around it.
  static std::string Trim(const std::string& text);
  static bool IsValid(const std::string& email);
  // Both entries trimmed must be equal (case counts), then well formed; `email` gets the trimmed
  // address when the verdict is Ok.
  static Verdict Check(const std::string& first, const std::string& second, std::string& email);
};

}  // namespace game
