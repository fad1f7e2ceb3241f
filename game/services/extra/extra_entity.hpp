#pragma once
// The settings and activity record "ExtraEntity" and its binary file form: one MS-NRBF graph of the
// class "Korvex.Extra.Data.ExtraEntity" in the library "Korvex.Extra", as the platform formatter
// writes it. The record knows nothing of the service that loads, dates and saves it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/nrbf_format.hpp"
#include "engine/serial/nrbf_reader.hpp"

namespace game {

// Members in declaration order; a default-constructed record is the new record.
struct ExtraEntity {
  bool Sound = true;               // sound effects on
  float SoundVolume = 1.0f;        // stored; nothing changes it
  bool Music = true;               // music on
  float MusicVolume = 1.0f;        // stored; nothing changes it
  bool Vibration = true;           // vibration on
  bool FirstPlay = true;           // true only in the run that created the record
  std::int64_t FirstTimeStamp = 0; // Unix seconds of the first dated start
  std::int64_t LastTimeStamp = 0;  // Unix seconds of the latest dated start
  std::int32_t ActiveDay = 0;      // dated starts on a later UTC day than the one before
  std::int32_t OnlineTime = 0;     // seconds counted since the last dated start on a new UTC day

  bool operator==(const ExtraEntity&) const = default;
};

// The record's file form. Each member is stored under the name of the storage field of an
// auto-implemented property ("<Sound>k__BackingField"); the new record's file is 466 bytes.
class ExtraEntityCodec {
 public:
  static constexpr std::string_view kClassName = "Korvex.Extra.Data.ExtraEntity";
  static constexpr std::string_view kLibraryName =
      "Korvex.Extra, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  // The ids the formatter gives a lone root object and its library.
  static constexpr std::int32_t kObjectId = 1;
  static constexpr std::int32_t kLibraryId = 2;

  // The class as the file must declare it: names, member names and types in order.
  static const eng::nrbf::ClassLayout& layout();

  static std::vector<std::uint8_t> serialize(const ExtraEntity& record);

  // Reads a file's bytes. Anything but exactly this class's graph (with object id 1 and library
  // id 2) is refused with an error that says what and where.
  static eng::nrbf::ReadResult<ExtraEntity> deserialize(std::span<const std::uint8_t> bytes);

  // The same over byte strings, in the shape the persistence service's binary form asks for,
  // so that `template <> struct BinaryForm<ExtraEntity> : ExtraEntityCodec {};` plugs it in.
  // read leaves `out` untouched and puts the reason in `error` when it refuses the bytes.
  static std::string write(const ExtraEntity& record);
  static bool read(std::string_view bytes, ExtraEntity& out, std::string& error);

  // The record as a generic graph and back (deserialize = readClassObject + fromGraph).
  static eng::nrbf::ClassObject toGraph(const ExtraEntity& record);
  static eng::nrbf::ReadResult<ExtraEntity> fromGraph(const eng::nrbf::ClassObject& graph);
};

}  // namespace game
