#pragma once
#include <concepts>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/serial/record_file.hpp"
#include "game/services/persist/persist_types.hpp"

namespace game {

// A type's binary file form, for the binary serializer. Specialise it next to the type:
//   template <> struct BinaryForm<ExtraEntity> {
//     static std::string write(const ExtraEntity& record);                                  // the file's bytes
//     static bool read(std::string_view bytes, ExtraEntity& out, std::string& error);        // false + reason when damaged
//   };
template <class T>
struct BinaryForm;

template <class T>
concept HasBinaryForm = requires(const T& in, T& out, std::string_view bytes, std::string& error) {
  { BinaryForm<T>::write(in) } -> std::convertible_to<std::string>;
  { BinaryForm<T>::read(bytes, out, error) } -> std::same_as<bool>;
};

// The forms one stored type has, as plain functions over an untyped object, so that the
// serializers can be virtual while the stored types stay ordinary C++ types. A null function
// means the type lacks that form.
struct SerialForms {
  using Write = PersistStatus (*)(const void* object, std::string& bytes);
  using Read = PersistStatus (*)(std::string_view bytes, void* object);
  const std::type_info* type = nullptr;
  Write writeRecord = nullptr;  // the record file's JSON (no byte-order mark)
  Read readRecord = nullptr;    // a byte-order mark at the start is skipped
  Write writeBinary = nullptr;
  Read readBinary = nullptr;
};

// A stored type may refuse a text that reads but cannot be one of its records (a game record
// without its identity, read from "{}"): `readRefusal` gives the reason, empty when the record is
// usable. A refused text counts as damaged, like one that does not parse.
template <class T>
concept RefusesOnRead = requires(const T& t) {
  { t.readRefusal() } -> std::convertible_to<std::string>;
};

namespace detail {

template <class T>
PersistStatus writeRecordOf(const void* object, std::string& bytes) {
  try {
    bytes = eng::serial::writeJson(*static_cast<const T*>(object));
  } catch (const eng::serial::WriteError& e) {
    return PersistStatus::failure(e.what());
  }
  return {};
}

template <class T>
PersistStatus readRecordOf(std::string_view bytes, void* object) {
  T& record = *static_cast<T*>(object);
  if (auto read = eng::serial::readRecordFile(bytes, record); !read) return {read.error};
  if constexpr (RefusesOnRead<T>) return {std::string(record.readRefusal())};
  return {};
}

template <class T>
PersistStatus writeBinaryOf(const void* object, std::string& bytes) {
  bytes = BinaryForm<T>::write(*static_cast<const T*>(object));
  return {};
}

template <class T>
PersistStatus readBinaryOf(std::string_view bytes, void* object) {
  std::string error;
  if (BinaryForm<T>::read(bytes, *static_cast<T*>(object), error)) return {};
  return PersistStatus::failure(error.empty() ? "damaged binary record" : error);
}

template <class T>
inline constexpr SerialForms kFormsOf = [] {
  SerialForms f;
  f.type = &typeid(T);
  if constexpr (eng::serial::SerialRecord<T>) {
    f.writeRecord = &writeRecordOf<T>;
    f.readRecord = &readRecordOf<T>;
  }
  if constexpr (HasBinaryForm<T>) {
    f.writeBinary = &writeBinaryOf<T>;
    f.readBinary = &readBinaryOf<T>;
  }
  return f;
}();

}  // namespace detail

// A stored object seen by a serializer or an observer.
class ConstObjectRef {
 public:
  template <class T>
  static ConstObjectRef of(const T& object) {
    return ConstObjectRef(&object, &detail::kFormsOf<T>);
  }
  const void* get() const { return object_; }
  const SerialForms& forms() const { return *forms_; }
  template <class T>
  const T* as() const {
    return *forms_->type == typeid(T) ? static_cast<const T*>(object_) : nullptr;
  }

 private:
  friend class ObjectRef;
  ConstObjectRef(const void* o, const SerialForms* f) : object_(o), forms_(f) {}
  const void* object_;
  const SerialForms* forms_;
};

// A new object for a serializer to fill.
class ObjectRef {
 public:
  template <class T>
  static ObjectRef of(T& object) {
    return ObjectRef(&object, &detail::kFormsOf<T>);
  }
  void* get() const { return object_; }
  const SerialForms& forms() const { return *forms_; }
  operator ConstObjectRef() const { return ConstObjectRef(object_, forms_); }  // NOLINT: a filled object seen as stored

 private:
  ObjectRef(void* o, const SerialForms* f) : object_(o), forms_(f) {}
  void* object_;
  const SerialForms* forms_;
};

// Turns a stored object into bytes and back. Unlike a serializer that swallows its failures, these
// report them, so that the caller can keep the old file on a failed save and move a damaged file
// aside on a failed load.
class ISerializer {
 public:
  virtual ~ISerializer() = default;
  virtual PersistStatus Serialize(ConstObjectRef object, std::string& output, TextEncoding encoding) = 0;
  // `object` is a new object of the requested type; on failure its content is unspecified.
  virtual PersistStatus Deserialize(std::string_view input, TextEncoding encoding, ObjectRef object) = 0;
};

// The record file form: the byte-order mark (when the encoding has one) and the compact JSON text
// of the record (engine/serial/record_file.hpp). Reading skips a byte-order mark if there is one.
class JsonSerializer final : public ISerializer {
 public:
  PersistStatus Serialize(ConstObjectRef object, std::string& output, TextEncoding encoding) override;
  PersistStatus Deserialize(std::string_view input, TextEncoding encoding, ObjectRef object) override;
};

// The binary file form that the type's BinaryForm gives; the encoding is not used.
class BinarySerializer final : public ISerializer {
 public:
  PersistStatus Serialize(ConstObjectRef object, std::string& output, TextEncoding encoding) override;
  PersistStatus Deserialize(std::string_view input, TextEncoding encoding, ObjectRef object) override;
};

}  // namespace game
