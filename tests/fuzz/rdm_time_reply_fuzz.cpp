// fuzz-links: game
// The redeem server's time reply: the reader must not crash on any body, and a stamp it gives must
// be the reply's milliseconds as whole seconds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/economy/json/lenient_json.hpp"
#include "game/economy/rdm/rdm_api.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto seconds = game::RdmNS::RdmApi::ReadTimeReply(text);
  if (!seconds) return 0;
  const auto doc = game::readFirstJsonValue(text);
  const auto ms = doc ? game::jsonInteger(*doc, "timestamp") : std::nullopt;
  if (!ms || *ms / 1000 != *seconds) std::abort();
  return 0;
}
