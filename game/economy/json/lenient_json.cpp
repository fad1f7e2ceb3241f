/*
 * Parses the first JSON value of a text into a document and reads typed members from it, all
 * through jsonMember, so a missing member, a wrong type or a parent that is not an object ends as
 * an empty result.
 */
#include "game/economy/json/lenient_json.hpp"

#include <limits>

namespace game {

std::optional<JsonDoc> readFirstJsonValue(std::string_view text) {
  JsonDoc result;
  // The false turns exceptions off, so malformed input shows up in ok and is_errored below.
  nlohmann::detail::json_sax_dom_parser<JsonDoc> sax(result, false);
  // Not strict: the parser stops after the first value instead of asking for the end of input.
  const bool ok = JsonDoc::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, false);
  if (!ok || sax.is_errored()) return std::nullopt;
  return result;
}

// The pointer leads into object and is good only while that document lives unchanged.
const JsonDoc* jsonMember(const JsonDoc& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

std::optional<std::string> jsonText(const JsonDoc& object, const char* name) {
  const JsonDoc* v = jsonMember(object, name);
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

std::optional<bool> jsonBool(const JsonDoc& object, const char* name) {
  const JsonDoc* v = jsonMember(object, name);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

std::optional<std::int64_t> jsonInteger(const JsonDoc& object, const char* name) {
  const JsonDoc* v = jsonMember(object, name);
  if (!v || !v->is_number_integer()) return std::nullopt;
  // The library keeps parsed non-negative integers as unsigned; 9223372036854775808 does not fit
  // the signed result, so it gives none.
  if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return std::nullopt;
  return v->get<std::int64_t>();
}

}  // namespace game
