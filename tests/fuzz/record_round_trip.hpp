#pragma once
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/serial/record_file.hpp"

namespace fuzz_support {

// Reads the bytes as a Record; whatever the reader accepts must write back to a text that reads
// back to the same record, else the run aborts for the fuzzer to keep the input.
template <class Record>
void checkRecordRoundTrip(std::string_view bytes) {
  Record first;
  if (!eng::serial::readRecordFile(bytes, first).ok()) return;
  const std::string once = eng::serial::writeRecordFile(first);
  Record second;
  if (!eng::serial::readRecordFile(once, second).ok()) std::abort();
  if (eng::serial::writeRecordFile(second) != once) std::abort();
}

}  // namespace fuzz_support
