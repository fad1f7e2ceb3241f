#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng::crypto {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// Every failure of this module (bad key length, bad padding, damaged Base64, a failing random
// source) is reported with this exception; nothing here returns partial output.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline ByteView asBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline Bytes toBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string toText(ByteView bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace eng::crypto
