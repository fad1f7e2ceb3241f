/*
 * Turns untyped objects into file bytes and back by calling the function pointers in the object's
 * SerialForms. Each method first checks that the type has the needed form and otherwise returns a
 * failure, which a save reports and a load treats as damage.
 */
#include "game/services/persist/serializer.hpp"

namespace game {

namespace {
std::string noForm(const SerialForms& forms, const char* form) {
  return std::string("the type ") + forms.type->name() + " has no " + form + " form";
}
}  // namespace

PersistStatus JsonSerializer::Serialize(ConstObjectRef object, std::string& output, TextEncoding encoding) {
  const SerialForms& forms = object.forms();
  if (!forms.writeRecord) return PersistStatus::failure(noForm(forms, "record file"));
  std::string json;
  if (auto status = forms.writeRecord(object.get(), json); !status) return status;
  // The record form writes no byte-order mark, so it is added here. The output is assigned only
  // after writing succeeded.
  output = encoding == TextEncoding::Utf8WithByteOrderMark ? std::string(eng::serial::kByteOrderMark) + json : std::move(json);
  return {};
}

PersistStatus JsonSerializer::Deserialize(std::string_view input, TextEncoding, ObjectRef object) {
  const SerialForms& forms = object.forms();
  if (!forms.readRecord) return PersistStatus::failure(noForm(forms, "record file"));
  // The encoding is not needed, because readRecord skips a mark if one is present.
  return forms.readRecord(input, object.get());
}

PersistStatus BinarySerializer::Serialize(ConstObjectRef object, std::string& output, TextEncoding) {
  const SerialForms& forms = object.forms();
  if (!forms.writeBinary) return PersistStatus::failure(noForm(forms, "binary"));
  return forms.writeBinary(object.get(), output);
}

PersistStatus BinarySerializer::Deserialize(std::string_view input, TextEncoding, ObjectRef object) {
  const SerialForms& forms = object.forms();
  if (!forms.readBinary) return PersistStatus::failure(noForm(forms, "binary"));
  return forms.readBinary(input, object.get());
}

}  // namespace game
