/*
 * Keeps named values in the player preferences and maintains a text index of the keys written, so
 * that GetAll can list them with their types. Each setter stores the value under its prefixed key
 * and then passes the key to RecordKey. All methods share the one preferences object held by
 * slot(), which Open sets and Close drops. Changes are made through that object, and Save is the
 * separate step that writes the file.
 */
#include "game/economy/rdm/rdm_store.hpp"

#include <algorithm>
#include <limits>

#include "engine/io/preferences.hpp"
#include "game/economy/rdm/rdm_base.hpp"

namespace game::RdmNS {
namespace {

std::shared_ptr<eng::io::Preferences>& slot() {
  // Created on first use and shared by the whole program. It is null until Open, so whoever
  // dereferences it must check it first.
  static std::shared_ptr<eng::io::Preferences> prefs;
  return prefs;
}

std::string fullKey(const std::string& name) { return std::string(RdmStore::keyPrefix) + name; }

// The index entries "key#d" in order (the trailing "," split off, empty pieces skipped).
std::vector<std::string> indexEntries(const std::string& index) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // For "a#1,b#3," (size 8) the pieces start at 0 and 4. Then start is 8, no further comma is
  // found, and the empty rest is skipped before the loop ends.
  while (start <= index.size()) {
    const std::size_t comma = index.find(',', start);
    const std::size_t end = comma == std::string::npos ? index.size() : comma;
    if (end > start) out.push_back(index.substr(start, end - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

}  // namespace

void RdmStore::Open(std::shared_ptr<eng::io::Preferences> preferences) { slot() = std::move(preferences); }
void RdmStore::Close() { slot().reset(); }
bool RdmStore::IsOpen() { return slot() != nullptr; }

std::int32_t RdmStore::GetInt(const std::string& name, std::int32_t fallback) {
  return slot() ? slot()->getInt(fullKey(name), fallback) : fallback;
}

std::string RdmStore::GetString(const std::string& name, const std::string& fallback) {
  return slot() ? slot()->getString(fullKey(name), fallback) : fallback;
}

float RdmStore::GetFloat(const std::string& name, float fallback) {
  return slot() ? slot()->getFloat(fullKey(name), fallback) : fallback;
}

void RdmStore::SetInt(const std::string& name, std::int32_t value) {
  if (!slot()) return;
  slot()->setInt(fullKey(name), value);
  RecordKey(fullKey(name), '1');
}

void RdmStore::SetString(const std::string& name, const std::string& value) {
  if (!slot()) return;
  slot()->setString(fullKey(name), value);
  RecordKey(fullKey(name), '2');
}

void RdmStore::SetFloat(const std::string& name, float value) {
  if (!slot()) return;
  slot()->setFloat(fullKey(name), value);
  RecordKey(fullKey(name), '3');
}

void RdmStore::AddInt(const std::string& name, std::int32_t amount) {
  // Counters stop at the bounds of their type rather than overflow.
  const std::int64_t sum = static_cast<std::int64_t>(GetInt(name, 0)) + amount;
  // The sum is formed in 64 bits, so 2147483640 + 10 gives 2147483650 and is stored as 2147483647.
  SetInt(name, static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                                    std::numeric_limits<std::int32_t>::max())));
}

void RdmStore::AddFloat(const std::string& name, float amount) { SetFloat(name, GetFloat(name, 0) + amount); }

void RdmStore::Save() {
  if (slot()) slot()->save();
}

// Callers have checked that a store is open. A name must hold neither "," nor "#", because these
// separate the parts of the index. The type digit belongs to the comparison, so a key written
// first as an integer and later as a float gets two entries.
void RdmStore::RecordKey(const std::string& key, char typeDigit) {
  RdmBase::Log("add key " + key);
  const std::string entry = key + "#" + typeDigit;
  std::string index = slot()->getString(ALL_KEYS, "");
  for (auto& e : indexEntries(index))
    if (e == entry) return;
  index += entry + ",";
  slot()->setString(ALL_KEYS, index);
  RdmBase::Log("save " + key + " " + index);
}

std::vector<std::pair<std::string, std::string>> RdmStore::GetAll() {
  std::vector<std::pair<std::string, std::string>> out;
  if (!slot()) return out;
  for (auto& entry : indexEntries(slot()->getString(ALL_KEYS, ""))) {
    // "RDM_x#3" splits into the key "RDM_x" and the digit "3", which selects the getter to read
    // with.
    const std::size_t hash = entry.find('#');
    if (hash == std::string::npos) continue;
    const std::string key = entry.substr(0, hash);
    const std::string digit = entry.substr(hash + 1);
    std::string value;
    if (digit == "1") value = std::to_string(slot()->getInt(key, 0));
    else if (digit == "2") value = slot()->getString(key, "");
    else if (digit == "3") value = RdmBase::FloatToStirng(slot()->getFloat(key, 0));
    else continue;
    // A key indexed under two types appears once: it keeps the place of its first entry and takes
    // the value read through the later type.
    auto same = std::find_if(out.begin(), out.end(), [&](const auto& p) { return p.first == key; });
    if (same != out.end()) same->second = value;
    else out.emplace_back(key, std::move(value));
  }
  return out;
}

}  // namespace game::RdmNS
