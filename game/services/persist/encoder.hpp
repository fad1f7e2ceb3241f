#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// An encoder that cannot do its work: no password, a wrong password, damaged input.
class EncoderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Wraps stored text with a password. Both operations throw EncoderError on failure.
class IEncoder {
 public:
  virtual ~IEncoder() = default;
  virtual std::string Encode(std::string_view text, std::string_view password) = 0;
  virtual std::string Decode(std::string_view text, std::string_view password) = 0;
};

}  // namespace game
