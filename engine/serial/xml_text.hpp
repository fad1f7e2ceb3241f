#pragma once
#include <string>
#include <string_view>

#include "engine/serial/json_value.hpp"

// The XML form of a record: the record's JSON tree as elements, so that one member list drives
// the JSON and the XML files alike.
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <GameEntity>
//     <Score type="number">30</Score>
//     <UUID>3f2504e0</UUID>
//     <Gained type="array">
//       <item type="number">1</item>
//     </Gained>
//     <member name="$id">1</member>
//   </GameEntity>
//
// The root element is named after the record and is always an object. Every other element is one
// value: a text when it has no "type" attribute, else "number", "boolean", "null", "array" or
// "object". An object's members are elements named after them, or "member" elements with a "name"
// attribute where the name is not a plain XML name; an array's items are "item" elements. Line
// breaks and indentation between elements mean nothing; inside a text they are its own.

namespace eng::serial {

// False with a reason when the root is not an object, the root name is not a plain XML name, or a
// text holds a character that XML 1.0 cannot carry (most control characters, or invalid UTF-8).
bool writeXml(const JsonValue& root, std::string_view rootName, std::string& out, std::string& error);

// Reads a text of that form (UTF-8; a byte-order mark is allowed). A document type, entity
// declarations, nesting deeper than kMaxJsonDepth, unknown types, misplaced text and number or
// boolean texts that do not read are refused with a reason.
bool readXml(std::string_view text, JsonValue& out, std::string& rootName, std::string& error);

// A name that may stand as an element name unchanged: ASCII letters, digits, '_', '-' and '.',
// not starting with a digit, '-', '.' or "xml" in any case.
bool isPlainXmlName(std::string_view name);

}  // namespace eng::serial
