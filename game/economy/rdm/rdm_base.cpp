#include "game/economy/rdm/rdm_base.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/crypto/md5.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/economy/json/number_text.hpp"
#include "game/economy/zeltra/zeltra_sdk_base.hpp"

namespace game {

void RdmBase::Log(const std::string& text) {
  if (ZeltraSDKNS::ZeltraSDKBase::debug) eng::Log::info("rdm:{}", text);
}

void RdmBase::LogException(const std::string& text, const std::exception& e) {
  if (ZeltraSDKNS::ZeltraSDKBase::debug) eng::Log::info("rdm:{} {}", text, e.what());
}

void RdmBase::Warn(const std::string& text) { eng::Log::warning("rdm:{}", text); }

void RdmBase::Error(const std::string& text) { eng::Log::error("rdm:{}", text); }

std::optional<float> RdmBase::ParseFloat(std::string_view text) { return parseInvariantFloat(text); }

std::string RdmBase::FloatToStirng(float value) { return roundTripFloatText(value); }

std::int64_t RdmBase::ToTimestamp(const eng::ClockSource& clock) {
  const std::int64_t ms = clock.unixMilliseconds();
  // Rounds down before the epoch as well, where plain division would round towards zero: -1 gives
  // -(1000 / 1000) = -1, and -1000 gives -(1999 / 1000) = -1.
  const std::int64_t seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  // The offset is asked for this very second, since daylight saving can change it.
  return seconds + clock.utcOffsetSeconds(seconds);
}

bool RdmBase::JudgeOp(std::int64_t value, std::string_view op, std::int64_t bound) {
  if (op == "lessThan") return value <= bound;
  if (op == "moreThan") return value >= bound;
  if (op == "less") return value < bound;
  if (op == "more") return value > bound;
  if (op == "equal") return value == bound;
  return false;
}

bool RdmBase::CheckEmail(const std::string& text) {
  // Static, so the costly compilation happens once, on the first call. The part after the last dot
  // must be two to four letters or one to three digits.
  static const std::regex pattern(
      R"(^([a-zA-Z0-9_\-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([a-zA-Z0-9\-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$)");
  return std::regex_match(text, pattern);
}

std::string RdmBase::CentToString(std::int64_t cents) {
  const std::int64_t whole = cents / 100;
  std::int64_t rest = cents % 100;
  if (rest < 0) rest = -rest;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%lld.%02lld", static_cast<long long>(whole), static_cast<long long>(rest));
  return buf;
}

DateTime RdmBase::FromTimestamp(std::int64_t seconds) {
  return DateTime::epoch().addSeconds(seconds);
}

std::string RdmBase::MD5(std::string_view text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : eng::crypto::md5(eng::crypto::asBytes(text))) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

void RdmBase::SetRect(eng::ui::RectTransform& rect, float x, float y, float width, float height) {
  rect.setAnchoredPosition({x, y});
  rect.setSize({width, height});
}

std::string RdmBase::GetTimeZone(const eng::ClockSource& clock) {
  const std::int64_t ms = clock.unixMilliseconds();
  const std::int64_t offset = clock.utcOffsetSeconds(floorDiv(ms, 1000));
  const std::int64_t minutes = std::llabs(offset) / 60;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", offset < 0 ? '-' : '+', static_cast<long long>(minutes / 60),
                static_cast<long long>(minutes % 60));
  return buf;
}

int RdmBase::CompareFloat(float a, float b, float tolerance) {
  const bool nanA = std::isnan(a), nanB = std::isnan(b);
  if (nanA || nanB) return nanA == nanB ? 0 : (nanA ? -1 : 1);
  if (a == b || std::fabs(a - b) <= tolerance) return 0;
  return a < b ? -1 : 1;
}

}  // namespace game
