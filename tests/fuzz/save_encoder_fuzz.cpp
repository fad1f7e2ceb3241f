// fuzz-links: game
// Saved files may be enciphered by the save-file encoder, and a stored file can hold anything: its
// decoder must refuse what it did not make with an EncoderError, never a crash or another
// exception. Any text it enciphers must decode back to itself.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "game/services/persist/simple_encoder.hpp"

namespace {

// The password of the encoded record fixture, so that its seed deciphers.
constexpr std::string_view kPassword = "pass-word!";

// A fixed source keeps runs repeatable; the decoder does not depend on it.
void counting(std::span<std::uint8_t> out) {
  std::uint8_t next = 0;
  for (auto& b : out) b = next++;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  game::SimpleEncoder encoder(counting);
  try {
    (void)encoder.Decode(text, kPassword);
  } catch (const game::EncoderError&) {
  }
  // Key derivation makes each call slow: round trips only for short inputs.
  if (size <= 64) {
    const std::string encoded = encoder.Encode(text, kPassword);
    if (encoder.Decode(encoded, kPassword) != text) std::abort();
  }
  return 0;
}
