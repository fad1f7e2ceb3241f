#pragma once
#include <string>
#include <string_view>

#include "engine/serial/record_reader.hpp"
#include "engine/serial/record_writer.hpp"

// The record file: the UTF-8 byte-order mark, then the record's compact JSON on one line, with no
// line break at the end.

namespace eng::serial {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text after a leading byte-order mark (the whole text when there is none).
inline std::string_view withoutByteOrderMark(std::string_view bytes) {
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  return bytes;
}

template <SerialRecord T>
std::string writeRecordFile(const T& record) {
  return std::string(kByteOrderMark) + writeJson(record);
}

// Reads a record file's bytes. The byte-order mark is skipped when present (a file without one is
// still read), then the rest must be the JSON text of the record (see readJson).
template <SerialRecord T>
ReadResult readRecordFile(std::string_view bytes, T& out) {
  bytes = withoutByteOrderMark(bytes);
  if (bytes.empty()) return {"the record file is empty"};
  return readJson(bytes, out);
}

}  // namespace eng::serial
