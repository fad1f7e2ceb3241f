// fuzz-links: game
// The lottery record comes from the device's storage: whatever the file holds, reading it and
// checking it must not crash, and a record that passes the check writes back to a text that
// reads back to the same record (shared results included).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/serial/record_file.hpp"
#include "game/lottery/records/lotto_entity.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  game::LottoEntity first;
  if (!eng::serial::readRecordFile(bytes, first).ok()) return 0;
  const bool valid = game::ValidateLottoEntity(first).empty();
  const std::string once = eng::serial::writeRecordFile(first);
  game::LottoEntity second;
  if (!eng::serial::readRecordFile(once, second).ok()) std::abort();
  if (eng::serial::writeRecordFile(second) != once) std::abort();
  if (game::ValidateLottoEntity(second).empty() != valid) std::abort();
  if (first.CurrentRecord && !first.LottoRecords.empty()) {
    bool shared = false;
    for (const auto& r : first.LottoRecords) shared = shared || r == first.CurrentRecord;
    bool sharedAgain = false;
    for (const auto& r : second.LottoRecords) sharedAgain = sharedAgain || r == second.CurrentRecord;
    if (shared != sharedAgain) std::abort();
  }
  return 0;
}
