#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/persist/encoder.hpp"
#include "game/services/persist/persist_types.hpp"
#include "game/services/persist/serializer.hpp"

namespace game {

// What a save or load was given, after the settings filled the gaps; handed to the observers.
struct PersistEvent {
  ConstObjectRef object;
  std::string_view identifier;  // as the caller passed it
  bool encode;
  std::string_view password;
  ISerializer* serializer;
  IEncoder* encoder;
  TextEncoding encoding;
  SavePath folder;
};

using SaveHandler = std::function<void(const PersistEvent&)>;
using LoadHandler = std::function<void(const PersistEvent&)>;
using HandlerId = std::uint64_t;

// The arguments of the full Save and Load; each one left empty is taken from the settings
// (Encode, EncodePassword, Serializer, Encoder, DefaultEncoding, SavePath).
struct PersistArgs {
  std::optional<bool> encode;
  std::optional<std::string> password;
  ISerializer* serializer = nullptr;
  IEncoder* encoder = nullptr;
  std::optional<TextEncoding> encoding;
  std::optional<SavePath> folder;
};

// How a load ended, for the untyped core; the typed Load turns anything but Loaded into the
// default value.
struct LoadStatus {
  enum class Outcome {
    Loaded,
    Missing,  // no regular file at the path (a warning is logged)
    Damaged,  // the file was read but not understood; it was moved aside (logged)
    Failed,   // no folder set, or the file could not be read (logged); nothing was moved
  };
  Outcome outcome = Outcome::Failed;
  std::string error;
  std::filesystem::path movedTo;  // Damaged: where the file went (empty when the move failed)
  bool loaded() const { return outcome == Outcome::Loaded; }
};

// The persistence service: stores objects under a text identifier as files in a folder and
// restores them. An identifier that is a rooted path is used as it is; any other is a file of that
// name in the folder ("GameEntity" -> <folder>/GameEntity). Every save replaces the file
// atomically; a failed save keeps the old file and is reported (and logged). An empty identifier
// is a programming error: std::invalid_argument naming "identifier".
class IPersist {
 public:
  virtual ~IPersist() = default;

  virtual HandlerId AddOnSaved(SaveHandler handler) = 0;
  virtual void RemoveOnSaved(HandlerId id) = 0;
  virtual HandlerId AddOnLoaded(LoadHandler handler) = 0;
  virtual void RemoveOnLoaded(HandlerId id) = 0;

  // A serializer or encoder set to null is replaced by a new default one when next read.
  virtual std::shared_ptr<ISerializer> GetSerializer() = 0;
  virtual void SetSerializer(std::shared_ptr<ISerializer> serializer) = 0;
  virtual std::shared_ptr<IEncoder> GetEncoder() = 0;
  virtual void SetEncoder(std::shared_ptr<IEncoder> encoder) = 0;
  virtual TextEncoding GetDefaultEncoding() const = 0;
  virtual void SetDefaultEncoding(TextEncoding encoding) = 0;
  virtual bool GetEncode() const = 0;
  virtual void SetEncode(bool encode) = 0;
  virtual SavePath GetSavePath() const = 0;
  virtual void SetSavePath(SavePath path) = 0;
  virtual const std::string& GetEncodePassword() const = 0;
  virtual void SetEncodePassword(std::string password) = 0;
  virtual bool GetLogError() const = 0;
  virtual void SetLogError(bool logError) = 0;

  template <class T>
  PersistStatus Save(std::string_view identifier, const T& object) {
    return SaveObject(identifier, ConstObjectRef::of(object), PersistArgs{});
  }
  template <class T>
  PersistStatus Save(std::string_view identifier, const T& object, ISerializer& serializer) {
    return SaveObject(identifier, ConstObjectRef::of(object), PersistArgs{.serializer = &serializer});
  }
  template <class T>
  PersistStatus Save(std::string_view identifier, const T& object, const PersistArgs& args) {
    return SaveObject(identifier, ConstObjectRef::of(object), args);
  }

  // Missing, damaged and unreadable records give no value (see LoadStatus for what is logged).
  template <class T>
  std::optional<T> Load(std::string_view identifier) {
    return Load<T>(identifier, PersistArgs{});
  }
  template <class T>
  std::optional<T> Load(std::string_view identifier, ISerializer& serializer) {
    return Load<T>(identifier, PersistArgs{.serializer = &serializer});
  }
  template <class T>
  std::optional<T> Load(std::string_view identifier, const PersistArgs& args) {
    std::optional<T> result(std::in_place);
    if (!LoadObject(identifier, ObjectRef::of(*result), args).loaded()) result.reset();
    return result;
  }
  // The load that says how it ended; `out` changes only when the record was loaded.
  template <class T>
  LoadStatus LoadInto(std::string_view identifier, T& out, ISerializer& serializer) {
    T fresh{};
    LoadStatus status = LoadObject(identifier, ObjectRef::of(fresh), PersistArgs{.serializer = &serializer});
    if (status.loaded()) out = std::move(fresh);
    return status;
  }
  template <class T>
  T Load(std::string_view identifier, T defaultValue) {
    return Load<T>(identifier, std::move(defaultValue), PersistArgs{});
  }
  template <class T>
  T Load(std::string_view identifier, T defaultValue, const PersistArgs& args) {
    T fresh{};
    if (!LoadObject(identifier, ObjectRef::of(fresh), args).loaded()) return defaultValue;
    return fresh;
  }

  // The untyped core of Save and Load. `target` is a new object of the stored type.
  virtual PersistStatus SaveObject(std::string_view identifier, ConstObjectRef object, const PersistArgs& args) = 0;
  virtual LoadStatus LoadObject(std::string_view identifier, ObjectRef target, const PersistArgs& args) = 0;

  // True when a regular file is at the identifier's path (a folder of that name is not a record).
  virtual bool Exists(std::string_view identifier) = 0;
  virtual bool Exists(std::string_view identifier, SavePath folder) = 0;
  // Deletes the file at the identifier's path when there is one.
  virtual PersistStatus Delete(std::string_view identifier) = 0;
  virtual PersistStatus Delete(std::string_view identifier, SavePath folder) = 0;
  // Both delete every file directly in the folder and every subfolder with all it holds.
  virtual PersistStatus Clear() = 0;
  virtual PersistStatus Clear(SavePath folder) = 0;
  virtual PersistStatus DeleteAll() = 0;
  virtual PersistStatus DeleteAll(SavePath folder) = 0;
  // The files (or subfolders) directly in the identifier's folder, by name; empty when the path is
  // not a folder. The empty identifier means the folder itself.
  virtual std::vector<std::filesystem::path> GetFiles() = 0;
  virtual std::vector<std::filesystem::path> GetFiles(std::string_view identifier) = 0;
  virtual std::vector<std::filesystem::path> GetFiles(std::string_view identifier, SavePath folder) = 0;
  virtual std::vector<std::filesystem::path> GetDirectories() = 0;
  virtual std::vector<std::filesystem::path> GetDirectories(std::string_view identifier) = 0;
  virtual std::vector<std::filesystem::path> GetDirectories(std::string_view identifier, SavePath folder) = 0;
  virtual bool IOSupported() const = 0;
  // True for a rooted path, which an identifier may be.
  virtual bool IsFilePath(std::string_view text) const = 0;
};

}  // namespace game
