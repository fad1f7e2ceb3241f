/*
 * Plain string checks without state: Check trims both entries, compares them and then judges the
 * form of the one they share, so its output is written on success alone.
 */
#include "game/economy/cashout/account_email.hpp"

namespace game {

namespace {
// A fixed ASCII set, so the result depends neither on the locale nor on the sign of char.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
}  // namespace

std::string AccountEmail::Trim(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && isSpace(text[b])) ++b;
  while (e > b && isSpace(text[e - 1])) --e;
  return text.substr(b, e - b);
}

bool AccountEmail::IsValid(const std::string& email) {
  if (email.empty() || email.size() > kMaxLength) return false;
  for (char ch : email) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and fall under
    // the 0x20 test.
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return false;
  }
  const std::size_t at = email.find('@');
  if (at == std::string::npos || email.find('@', at + 1) != std::string::npos) return false;
  if (at == 0 || at + 1 >= email.size()) return false;
  const std::string domain = email.substr(at + 1);
  const std::size_t dot = domain.find('.');
  // A dot inside the domain, with a name before it and something after the last one.
  return dot != std::string::npos && dot > 0 && domain.back() != '.';
}

AccountEmail::Verdict AccountEmail::Check(const std::string& first, const std::string& second, std::string& email) {
  const std::string a = Trim(first);
  const std::string b = Trim(second);
  if (a != b) return Verdict::Mismatch;
  if (!IsValid(a)) return Verdict::BadForm;
  email = a;
  return Verdict::Ok;
}

}  // namespace game
