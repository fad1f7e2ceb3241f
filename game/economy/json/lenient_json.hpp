#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

using JsonDoc = nlohmann::ordered_json;

// Reads the first complete JSON value of a reply or callback text and ignores whatever follows it
// (peers append line ends and padding). Objects keep their member order; integers stay integers.
// Nothing when the text does not start with a JSON value.
std::optional<JsonDoc> readFirstJsonValue(std::string_view text);

// Members of a read object by the exact type the messages promise; none for a missing member or
// one of another JSON type.
const JsonDoc* jsonMember(const JsonDoc& object, const char* name);
std::optional<std::string> jsonText(const JsonDoc& object, const char* name);
std::optional<bool> jsonBool(const JsonDoc& object, const char* name);
std::optional<std::int64_t> jsonInteger(const JsonDoc& object, const char* name);

}  // namespace game
