/*
 * Trims a typed id and then refuses it if it is too long or holds a character outside the
 * permitted ASCII set.
 */
#include "game/economy/diamond/player_id.hpp"

namespace game {

namespace {

bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

bool allowed(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-' || c == '@';
}

}  // namespace

std::optional<std::string> PlayerId::Clean(const std::string& typed) {
  // [b, e) closes in from both ends: "  ab_1 " gives b = 2, e = 6 and "ab_1".
  std::size_t b = 0, e = typed.size();
  while (b < e && space(typed[b])) ++b;
  while (e > b && space(typed[e - 1])) --e;
  std::string id = typed.substr(b, e - b);
  if (id.size() > kMaxLength) return std::nullopt;
  for (char c : id)
    if (!allowed(c)) return std::nullopt;
  return id;
}

}  // namespace game
