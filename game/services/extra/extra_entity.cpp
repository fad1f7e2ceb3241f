/*
 * Turns an ExtraEntity into MS-NRBF bytes and back by way of a generic class graph. Saving goes
 * through toGraph to the writer; loading goes through the reader to fromGraph, which checks the
 * graph against layout() before it takes a value. Values and members are paired by position alone,
 * so layout(), toGraph and fromGraph have to list the fields in the same order.
 */
#include "game/services/extra/extra_entity.hpp"

#include <fmt/format.h>

#include <string>
#include <variant>

#include "engine/serial/nrbf_writer.hpp"

namespace game {

namespace nrbf = eng::nrbf;

const nrbf::ClassLayout& ExtraEntityCodec::layout() {
  // Built once, on the first call, even with several threads; the returned reference stays valid
  // for later callers.
  static const nrbf::ClassLayout kLayout = [] {
    nrbf::ClassLayout l;
    l.libraryName = std::string(kLibraryName);
    l.className = std::string(kClassName);
    using K = nrbf::MemberKind;
    // Stored files are matched against this table, so renaming, moving or retyping an entry makes
    // files written earlier unreadable.
    const std::pair<const char*, K> members[] = {
        {"Sound", K::Boolean},         {"SoundVolume", K::Single},  {"Music", K::Boolean},
        {"MusicVolume", K::Single},    {"Vibration", K::Boolean},   {"FirstPlay", K::Boolean},
        {"FirstTimeStamp", K::Int64},  {"LastTimeStamp", K::Int64}, {"ActiveDay", K::Int32},
        {"OnlineTime", K::Int32},
    };
    for (const auto& [name, kind] : members) l.members.push_back({nrbf::backingFieldName(name), kind});
    return l;
  }();
  return kLayout;
}

nrbf::ClassObject ExtraEntityCodec::toGraph(const ExtraEntity& r) {
  const auto& l = layout();
  nrbf::ClassObject g;
  g.objectId = kObjectId;
  g.libraryId = kLibraryId;
  g.libraryName = l.libraryName;
  g.className = l.className;
  // Each value takes its variant alternative from the field's C++ type, which must agree with the
  // kind in layout(). A member added there needs a value here too, or the loop below reads past
  // the end of this array.
  const nrbf::MemberValue values[] = {r.Sound,          r.SoundVolume,   r.Music,     r.MusicVolume, r.Vibration,
                                      r.FirstPlay,      r.FirstTimeStamp, r.LastTimeStamp, r.ActiveDay, r.OnlineTime};
  g.members.reserve(l.members.size());
  for (std::size_t i = 0; i < l.members.size(); ++i) g.members.push_back({l.members[i].name, values[i]});
  return g;
}

nrbf::ReadResult<ExtraEntity> ExtraEntityCodec::fromGraph(const nrbf::ClassObject& g) {
  if (auto mismatch = nrbf::checkLayout(g, layout())) return *mismatch;
  // layout() sets no ids, so the object and library ids are compared separately.
  if (g.objectId != kObjectId)
    return nrbf::ReadError{fmt::format("object id is {}, expected {}", g.objectId, kObjectId)};
  if (g.libraryId != kLibraryId)
    return nrbf::ReadError{fmt::format("library id is {}, expected {}", g.libraryId, kLibraryId)};
  // checkLayout has matched every member's kind, so each get below holds.
  const auto& m = g.members;
  ExtraEntity r;
  r.Sound = std::get<bool>(m[0].value);
  r.SoundVolume = std::get<float>(m[1].value);
  r.Music = std::get<bool>(m[2].value);
  r.MusicVolume = std::get<float>(m[3].value);
  r.Vibration = std::get<bool>(m[4].value);
  r.FirstPlay = std::get<bool>(m[5].value);
  r.FirstTimeStamp = std::get<std::int64_t>(m[6].value);
  r.LastTimeStamp = std::get<std::int64_t>(m[7].value);
  r.ActiveDay = std::get<std::int32_t>(m[8].value);
  r.OnlineTime = std::get<std::int32_t>(m[9].value);
  return r;
}

std::vector<std::uint8_t> ExtraEntityCodec::serialize(const ExtraEntity& record) {
  return nrbf::writeClassObject(toGraph(record));
}

nrbf::ReadResult<ExtraEntity> ExtraEntityCodec::deserialize(std::span<const std::uint8_t> bytes) {
  auto graph = nrbf::readClassObject(bytes);
  if (!graph) return graph.error();
  return fromGraph(graph.value());
}

std::string ExtraEntityCodec::write(const ExtraEntity& record) {
  const auto bytes = serialize(record);
  // The string serves as a byte container and can hold zero bytes, so use its size and not a
  // terminator.
  return std::string(bytes.begin(), bytes.end());
}

bool ExtraEntityCodec::read(std::string_view bytes, ExtraEntity& out, std::string& error) {
  auto r = deserialize(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (!r) {
    error = r.error().describe();
    return false;
  }
  // Assigned only after the whole graph has been accepted. On success `error` keeps its old text,
  // so callers must go by the return value.
  out = r.value();
  return true;
}

}  // namespace game
