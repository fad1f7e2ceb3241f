#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace redeem {

// Standard Base64 alphabet with "=" padding, no line breaks.
std::string encodeBase64(std::string_view bytes);
// Strict: no white space, a length that is a multiple of four, padding only at the end.
// Anything else is not a body this server wrote or expects, so it gives nothing.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace redeem
