#include "game/economy/cashout/account_email.hpp"

namespace game {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Characters that an address may hold only inside a quoted local part ("john;doe"@x.co), which
// is not taken: unquoted they make another address, or none, of the text.
bool needsQuoting(char c) {
  switch (c) {
    case '"': case '\\': case '<': case '>': case ';': case '(': case ')': case ',': case ':': case '[': case ']':
      return true;
    default:
      return false;
  }
}

// Well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF) without a control
// character (C0, DEL or C1): the address is sent as typed, never with a character replaced.
bool isCleanUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
      if (b0 < 0x20 || b0 == 0x7f) return false;
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    if (b0 >= 0xc2 && b0 <= 0xdf) length = 2, cp = b0 & 0x1f;
    else if (b0 >= 0xe0 && b0 <= 0xef) length = 3, cp = b0 & 0x0f;
    else if (b0 >= 0xf0 && b0 <= 0xf4) length = 4, cp = b0 & 0x07;
    else return false;
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3f);
    }
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (cp < least || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff) || (cp >= 0x80 && cp <= 0x9f)) return false;
    i += length;
  }
  return true;
}
}  // namespace

std::string AccountEmail::Trim(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && isSpace(text[b])) ++b;
  while (e > b && isSpace(text[e - 1])) --e;
  return text.substr(b, e - b);
}

bool AccountEmail::IsValid(const std::string& email) {
  if (email.empty() || email.size() > kMaxLength) return false;
  if (!isCleanUtf8(email)) return false;
  for (char c : email)
    if (c == ' ' || needsQuoting(c)) return false;
  const std::size_t at = email.find('@');
  if (at == std::string::npos || email.find('@', at + 1) != std::string::npos) return false;
  if (at == 0 || at + 1 >= email.size()) return false;
  // The domain is labels joined by dots, at least two, none of them empty ("b..co", ".b.co", "b.co.").
  const std::string domain = email.substr(at + 1);
  if (domain.find('.') == std::string::npos) return false;
  for (std::size_t from = 0;;) {
    const std::size_t dot = domain.find('.', from);
    const std::size_t end = dot == std::string::npos ? domain.size() : dot;
    if (end == from) return false;
    if (dot == std::string::npos) return true;
    from = dot + 1;
  }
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
