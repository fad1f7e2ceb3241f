// fuzz-links: engine_serial
// Record files are read from the device's storage, where anything may have happened to them: the
// reader must refuse bad input without crashing or reading out of bounds, and whatever it accepts
// must write back to a text that reads back to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/serial/record_file.hpp"
#include "tests/engine/serial/sample_records.hpp"

namespace {

template <class Record>
void check(std::string_view bytes) {
  Record first;
  if (!eng::serial::readRecordFile(bytes, first).ok()) return;
  const std::string once = eng::serial::writeRecordFile(first);
  Record second;
  if (!eng::serial::readRecordFile(once, second).ok()) std::abort();
  if (eng::serial::writeRecordFile(second) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check<serial_test::SampleRecord>(bytes);
  check<serial_test::SharedRecord>(bytes);
  check<serial_test::DictionaryRecord>(bytes);
  check<serial_test::FloatRecord>(bytes);
  return 0;
}
