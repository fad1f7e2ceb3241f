// fuzz-links: engine_serial
// Record files are read from the device's storage, where anything may have happened to them: the
// reader must refuse bad input without crashing or reading out of bounds, and whatever it accepts
// must write back to a text that reads back to the same record.
#include <cstdint>
#include <string_view>

#include "tests/engine/serial/sample_records.hpp"
#include "tests/fuzz/record_round_trip.hpp"

using fuzz_support::checkRecordRoundTrip;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkRecordRoundTrip<serial_test::SampleRecord>(bytes);
  checkRecordRoundTrip<serial_test::SharedRecord>(bytes);
  checkRecordRoundTrip<serial_test::DictionaryRecord>(bytes);
  checkRecordRoundTrip<serial_test::FloatRecord>(bytes);
  return 0;
}
