#pragma once
#include <optional>
#include <string>

namespace fw {

// The framework's error object: a message and a numeric code.
struct Error {
  std::string message;
  int code = 0;
  bool operator==(const Error&) const = default;
};

using MaybeError = std::optional<Error>;

}  // namespace fw
