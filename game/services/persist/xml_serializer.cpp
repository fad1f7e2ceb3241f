/*
 * Stores a record as an XML document by way of its JSON form, so a stored type needs no XML code
 * of its own. Both directions pass through a JsonValue tree, and the root element's name ties a
 * document to the type it can be loaded into.
 */
#include "game/services/persist/xml_serializer.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/serial/json_text.hpp"
#include "engine/serial/json_value.hpp"
#include "engine/serial/xml_text.hpp"

namespace game {

std::string XmlSerializer::SimpleName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence the release through std::free.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Template arguments go before the namespaces: "game::Box<game::Item>" becomes "game::Box", then
  // "Box". The other way round, rfind would match inside the brackets and leave "Item>".
  if (auto open = name.find('<'); open != std::string::npos) name.resize(open);
  if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

PersistStatus XmlSerializer::Serialize(ConstObjectRef object, std::string& output, TextEncoding encoding) {
  const SerialForms& forms = object.forms();
  if (!forms.writeRecord) return PersistStatus::failure(std::string("the type ") + forms.type->name() + " has no record form");
  std::string json;
  if (auto status = forms.writeRecord(object.get(), json); !status) return status;
  eng::serial::JsonValue tree;
  std::string error;
  if (!eng::serial::parseJson(json, tree, error)) return PersistStatus::failure("the record's own text does not read: " + error);
  std::string xml;
  if (!eng::serial::writeXml(tree, SimpleName(*forms.type), xml, error)) return PersistStatus::failure(error);
  // Assigned only after every step has succeeded, so a failure leaves the caller's output
  // untouched.
  output = encoding == TextEncoding::Utf8WithByteOrderMark ? std::string(eng::serial::kByteOrderMark) + xml : std::move(xml);
  return {};
}

PersistStatus XmlSerializer::Deserialize(std::string_view input, TextEncoding, ObjectRef object) {
  const SerialForms& forms = object.forms();
  if (!forms.readRecord) return PersistStatus::failure(std::string("the type ") + forms.type->name() + " has no record form");
  eng::serial::JsonValue tree;
  std::string root, error;
  if (!eng::serial::readXml(eng::serial::withoutByteOrderMark(input), tree, root, error))
    return PersistStatus::failure("not a record document: " + error);
  const std::string expected = SimpleName(*forms.type);
  // Checked before readRecord, so a document of another type does not touch the object.
  if (root != expected) return PersistStatus::failure("the document holds a " + root + ", not a " + expected);
  return forms.readRecord(eng::serial::writeJsonValue(tree), object.get());
}

}  // namespace game
