#pragma once
#include <string>
#include <string_view>

#include "game/services/persist/serializer.hpp"

namespace game {

// The record as an XML document (engine/serial/xml_text.hpp), its root element named after the
// record's class ("GameEntity"), the byte-order mark first when the encoding has one. It carries
// the same members as the JSON form; reading refuses a document of another class.
class XmlSerializer final : public ISerializer {
 public:
  PersistStatus Serialize(ConstObjectRef object, std::string& output, TextEncoding encoding) override;
  PersistStatus Deserialize(std::string_view input, TextEncoding encoding, ObjectRef object) override;

  // The class's name without its namespaces or template arguments.
  static std::string SimpleName(const std::type_info& type);
};

}  // namespace game
