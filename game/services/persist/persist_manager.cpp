/*
 * Turns objects into record files below one of two configurable folders, reads them back, and can
 * also check, delete and list them. A save or load first merges the caller's arguments with the
 * manager's settings into one Resolved, then runs the bytes through the serializer and, when
 * encoding is on, through Base64 and the encoder. Finished bytes go to a writer that may hold them
 * for a while, so loads and Exists ask it first, Delete drops what it holds, and Clear and the
 * listings flush it. Observers hear only of operations that succeeded.
 */
#include "game/services/persist/persist_manager.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/crypto/base64.hpp"
#include "engine/io/files.hpp"
#include "game/services/core/boot_options.hpp"
#include "game/services/persist/simple_encoder.hpp"
#include "game/services/settings/settings.hpp"

namespace game {
namespace {

using eng::Log;

void requireIdentifier(std::string_view identifier) {
  if (identifier.empty()) throw std::invalid_argument("identifier");
}

}  // namespace

// Every argument of one operation, the settings filling what the caller left out.
struct PersistManager::Resolved {
  // Empty when the identifier is relative and its folder is not set; test for that before any file
  // work.
  std::filesystem::path path;
  bool encode;
  std::string password;
  ISerializer* serializer;
  IEncoder* encoder;
  TextEncoding encoding;
  SavePath folder;
  // Keep the defaults alive for the call even if a setting changes meanwhile.
  std::shared_ptr<ISerializer> serializerHold;
  std::shared_ptr<IEncoder> encoderHold;

  // Hands out the raw serializer and encoder pointers, so the Resolved has to live until the last
  // observer has returned.
  PersistEvent event(std::string_view identifier, ConstObjectRef object) const {
    return {object, identifier, encode, password, serializer, encoder, encoding, folder};
  }
};

PersistManager::PersistManager() : serializer_(std::make_shared<JsonSerializer>()), encoder_(std::make_shared<SimpleEncoder>()) {
  // The engine is looked up only here: a manager built before the engine exists keeps the inline
  // writer for life. Either way writer_ is not null afterwards, and the other methods use it
  // unchecked.
  if (auto* e = eng::Engine::current()) writer_ = eng::io::SaveWriter::find(*e);
  if (!writer_) writer_ = std::make_shared<eng::io::SaveWriter>(eng::io::SaveWriter::Options{eng::io::SaveWriter::Mode::Inline});
}

PersistManager::~PersistManager() { writer_->flush(); }

eng::Task<fw::MaybeError> PersistManager::Start() {
  const auto& options = BootOptions::current();
  if (!options.dataFolder.empty()) SetFolder(SavePath::PersistentDataPath, options.dataFolder);
  // A missing or empty setting keeps the current password. This does not turn encoding on; encode_
  // or the call's own argument decides that.
  if (auto password = Settings::string("saveFilePassword"); password && !password->empty())
    SetEncodePassword(*password);
  return startedOk();
}

// Affects later path lookups only: files already saved are not moved, and the folder is neither
// checked nor created here.
void PersistManager::SetFolder(SavePath which, std::filesystem::path folder) {
  (which == SavePath::DataPath ? dataFolder_ : persistentDataFolder_) = std::move(folder);
}

const std::filesystem::path& PersistManager::GetFolder(SavePath which) const {
  return which == SavePath::DataPath ? dataFolder_ : persistentDataFolder_;
}

bool PersistManager::IsFilePath(std::string_view text) const {
  return !text.empty() && std::filesystem::path(text).is_absolute();
}

std::filesystem::path PersistManager::PathOf(std::string_view identifier, SavePath folder) const {
  // An absolute identifier bypasses the folder, so it works even while that folder is unset.
  if (IsFilePath(identifier)) return std::filesystem::path(identifier);
  const std::filesystem::path& base = GetFolder(folder);
  if (base.empty()) return {};
  // Joined as text, so an identifier with '/' inside is a path below the folder.
  return std::filesystem::path(base.string() + "/" + std::string(identifier));
}

std::shared_ptr<ISerializer> PersistManager::GetSerializer() {
  // SetSerializer may have stored null; the default is then made again on demand, so callers get a
  // usable object.
  if (!serializer_) serializer_ = std::make_shared<JsonSerializer>();
  return serializer_;
}

std::shared_ptr<IEncoder> PersistManager::GetEncoder() {
  if (!encoder_) encoder_ = std::make_shared<SimpleEncoder>();
  return encoder_;
}

PersistManager::Resolved PersistManager::resolve(std::string_view identifier, const PersistArgs& args) {
  Resolved r;
  r.encode = args.encode.value_or(encode_);
  // An argument that is given but empty still counts as given: an explicit "" replaces the stored
  // password.
  r.password = args.password.value_or(password_);
  // Only the default is held here. A serializer or encoder passed in by the caller is borrowed and
  // must outlive the operation.
  r.serializerHold = args.serializer ? nullptr : GetSerializer();
  r.serializer = args.serializer ? args.serializer : r.serializerHold.get();
  r.encoderHold = args.encoder ? nullptr : GetEncoder();
  r.encoder = args.encoder ? args.encoder : r.encoderHold.get();
  r.encoding = args.encoding.value_or(encoding_);
  r.folder = args.folder.value_or(savePath_);
  r.path = PathOf(identifier, r.folder);
  return r;
}

// Runs the single callback first, then the observers in the order they were added. One removed
// during the round is still called for this event, and one added waits for the next. An exception
// from a handler skips the rest and reaches the caller of the save or load.
template <class Handler>
void PersistManager::notify(const Handler& callback, const std::vector<std::pair<HandlerId, Handler>>& observers,
                            const PersistEvent& e) {
  if (callback) callback(e);
  // A snapshot: an observer may add or remove observers while it runs.
  const auto snapshot = observers;
  for (const auto& [id, handler] : snapshot) handler(e);
}

PersistStatus PersistManager::SaveObject(std::string_view identifier, ConstObjectRef object, const PersistArgs& args) {
  requireIdentifier(identifier);
  const Resolved r = resolve(identifier, args);
  auto fail = [&](const std::string& why) {
    writer_->refuse(r.path.empty() ? std::filesystem::path("(no folder set)") : r.path, identifier, why);
    return PersistStatus::failure(why);
  };
  if (r.path.empty()) return fail("the folder for saved files is not set");

  std::string bytes;
  // Nothing has been submitted yet, so a failure here or in the encoding leaves the previous
  // record as it was.
  if (auto status = r.serializer->Serialize(object, bytes, r.encoding); !status) return fail(status.error);
  if (r.encode) {
    try {
      // The serialized bytes may be binary, so Base64 makes them text before the encoder sees
      // them. With the default encoding and JsonSerializer the file has two byte-order marks: one
      // inside the encoded data, from the serializer, and one in front of the encoded text.
      // LoadObject strips the outer one before decoding and the serializer skips the inner one.
      std::string text = r.encoder->Encode(eng::crypto::base64Encode(eng::crypto::asBytes(bytes)), r.password);
      bytes = r.encoding == TextEncoding::Utf8WithByteOrderMark ? std::string(eng::serial::kByteOrderMark) + text : std::move(text);
    } catch (const std::exception& e) {
      return fail(e.what());
    }
  }
  // Logged by the writer, when it refuses.
  if (auto written = writer_->submit(r.path, std::move(bytes), std::string(identifier)); !written)
    return PersistStatus::failure(written.error);

  // Reached once the writer has accepted the bytes, which can be before they are on the disk.
  notify(saveCallback_, onSaved_, r.event(identifier, object));
  return {};
}

// Missing, Damaged and Loaded are set explicitly; an unset folder or an unreadable file leaves the
// outcome at its initial value with the reason in `error`. After a damaged load the target may be
// partly filled.
LoadStatus PersistManager::LoadObject(std::string_view identifier, ObjectRef target, const PersistArgs& args) {
  requireIdentifier(identifier);
  const Resolved r = resolve(identifier, args);
  LoadStatus status;
  if (r.path.empty()) {
    status.error = "the folder for saved files is not set";
    Log::error("cannot load {}: {}", identifier, status.error);
    return status;
  }
  // A save still on its way to the disk is what the record holds now.
  std::optional<std::string> unwritten = writer_->unwritten(r.path);
  // The file check matters only without pending bytes: a record's first save may have no file yet.
  if (!unwritten && !eng::io::isRegularFile(r.path)) {
    status.outcome = LoadStatus::Outcome::Missing;
    status.error = "no such record";
    Log::warning(
        "The specified identifier ({}) does not exists. please use Exists () to check for existent before calling Load.\n"
        "returning the default(T) instance.",
        identifier);
    return status;
  }
  eng::io::FileRead file = unwritten ? eng::io::FileRead{eng::io::FileRead::Status::Ok, std::move(*unwritten), {}}
                                     : eng::io::readWholeFile(r.path);
  if (!file.ok()) {
    // Not a damaged record but a file that cannot be read now; it stays where it is.
    status.error = file.error;
    Log::error("cannot load {}: {}", identifier, status.error);
    return status;
  }

  std::string decoded;
  // Views either file.bytes or decoded, so both must stay in scope until Deserialize has returned.
  std::string_view bytes = file.bytes;
  std::string damage;
  if (r.encode) {
    try {
      // Undoes SaveObject's steps in reverse. Whatever is thrown here counts as damage, and the
      // file is moved aside just like one that does not parse.
      decoded = eng::crypto::toText(eng::crypto::base64Decode(r.encoder->Decode(eng::serial::withoutByteOrderMark(file.bytes), r.password)));
      bytes = decoded;
    } catch (const std::exception& e) {
      damage = e.what();
    }
  }
  if (damage.empty()) damage = r.serializer->Deserialize(bytes, r.encoding, target).error;
  if (!damage.empty()) {
    status.outcome = LoadStatus::Outcome::Damaged;
    status.error = damage;
    status.movedTo = eng::io::moveAside(r.path, "record " + std::string(identifier) + " is unreadable (" + damage + ")");
    return status;
  }

  status.outcome = LoadStatus::Outcome::Loaded;
  notify(loadCallback_, onLoaded_, r.event(identifier, target));
  return status;
}

bool PersistManager::Exists(std::string_view identifier, SavePath folder) {
  requireIdentifier(identifier);
  const auto path = PathOf(identifier, folder);
  return !path.empty() && (writer_->unwritten(path) || eng::io::isRegularFile(path));
}

PersistStatus PersistManager::Delete(std::string_view identifier, SavePath folder) {
  requireIdentifier(identifier);
  const auto path = PathOf(identifier, folder);
  if (path.empty()) return PersistStatus::failure("the folder for saved files is not set");
  // A late write must not bring the record back.
  writer_->drop(path);
  // Deleting a record that is not there succeeds, so a second Delete is harmless.
  if (!eng::io::isRegularFile(path)) return {};
  std::error_code ec;
  // remove also returns false when the file vanished after the check above; only a set error code
  // is a failure.
  if (!std::filesystem::remove(path, ec) && ec) {
    Log::error("cannot delete {}: {}", path.string(), ec.message());
    return PersistStatus::failure(ec.message());
  }
  return {};
}

// Empties the folder but keeps the folder itself. Subfolders go too, whether or not this manager
// made them.
PersistStatus PersistManager::Clear(SavePath folder) {
  const std::filesystem::path& base = GetFolder(folder);
  if (base.empty()) return PersistStatus::failure("the folder for saved files is not set");
  // Nothing handed in before may land after the clearing.
  writer_->flush();
  std::error_code ec;
  if (!std::filesystem::is_directory(base, ec)) return {};
  std::string failures;
  for (auto it = std::filesystem::directory_iterator(base, ec); !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    // Kept apart from ec, which ends the loop: one entry that cannot be removed is noted and the
    // others are still tried.
    std::error_code rm;
    std::filesystem::remove_all(it->path(), rm);
    if (rm) failures += (failures.empty() ? "" : "; ") + it->path().string() + ": " + rm.message();
  }
  if (ec) failures += (failures.empty() ? "" : "; ") + base.string() + ": " + ec.message();
  if (!failures.empty()) {
    Log::error("cannot clear {}: {}", base.string(), failures);
    return PersistStatus::failure(failures);
  }
  return {};
}

// Here the identifier names a folder to list, not a record. The listing is one level deep, and an
// unset or absent folder gives an empty list.
std::vector<std::filesystem::path> PersistManager::entries(std::string_view identifier, SavePath folder, bool folders) {
  const auto path = identifier.empty() ? GetFolder(folder) : PathOf(identifier, folder);
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  // The listing shows the files as saved, also those still on their way.
  writer_->flush();
  if (path.empty() || !std::filesystem::is_directory(path, ec)) return out;
  for (auto it = std::filesystem::directory_iterator(path, ec); !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code kind;
    if (folders ? it->is_directory(kind) : it->is_regular_file(kind)) out.push_back(it->path());
  }
  // Directory iteration has no defined order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::filesystem::path> PersistManager::GetFiles(std::string_view identifier, SavePath folder) {
  return entries(identifier, folder, false);
}

std::vector<std::filesystem::path> PersistManager::GetDirectories(std::string_view identifier, SavePath folder) {
  return entries(identifier, folder, true);
}

HandlerId PersistManager::AddOnSaved(SaveHandler handler) {
  // Both observer lists share one counter: a save observer added first gets 1, a load observer
  // added next gets 2.
  onSaved_.emplace_back(nextHandlerId_, std::move(handler));
  return nextHandlerId_++;
}

void PersistManager::RemoveOnSaved(HandlerId id) {
  // An unknown or already removed id changes nothing.
  std::erase_if(onSaved_, [id](const auto& h) { return h.first == id; });
}

HandlerId PersistManager::AddOnLoaded(LoadHandler handler) {
  onLoaded_.emplace_back(nextHandlerId_, std::move(handler));
  return nextHandlerId_++;
}

void PersistManager::RemoveOnLoaded(HandlerId id) {
  std::erase_if(onLoaded_, [id](const auto& h) { return h.first == id; });
}

}  // namespace game
