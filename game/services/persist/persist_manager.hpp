#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/files.hpp"
#include "engine/io/save_writer.hpp"
#include "game/services/core/service.hpp"
#include "game/services/persist/persist.hpp"

namespace game {

// The persistence service over the file system.
//
// Wiring that the program does (the provider's part):
// - before the first use, SetFolder(SavePath::PersistentDataPath, ...) with the folder the program
//   chose at start-up (the desktop: eng::io::desktopDataFolder()), and SetFolder(SavePath::DataPath,
//   ...) if anything stores there; without a folder every operation fails and logs;
// - SetEncodePassword from the settings only if encoded saves are wanted (nothing in the game
//   encodes); without a password an encoded save fails and logs, it is never written in the clear;
// - start has nothing to do. Saves are serialised at once, on the caller's thread, and handed to
//   the engine's save writer (eng::io::SaveWriter), whose thread does the file work; the latest
//   bytes of a record win, loads and Exists see them before they reach the disk, and quit (as
//   the engine's focus loss, pause and shutdown do) waits until they are there. A refusal by the
//   disk is logged when it comes back, once per record until a save of it succeeds. Without the
//   engine's writer (tools, small tests) each save is written before Save returns and reports
//   the disk's refusal itself; a frame's folder flushes then wait for its end.
class IPersistInternal : public IServiceInternal {};

class PersistManager final : public IPersist, public IPersistInternal {
 public:
  PersistManager();

  // The program's data folder and the settings' save-file password; nothing else to start.
  eng::Task<fw::MaybeError> Start() override;
  ~PersistManager() override;
  void Quit() override { writer_->flush(); }

  void SetFolder(SavePath which, std::filesystem::path folder);
  const std::filesystem::path& GetFolder(SavePath which) const;
  // The path an identifier stands for, by the path rule; empty when that folder is not set.
  std::filesystem::path PathOf(std::string_view identifier, SavePath folder) const;

  // Called before the observers of every save and load, when set.
  void SetSaveCallback(SaveHandler callback) { saveCallback_ = std::move(callback); }
  void SetLoadCallback(LoadHandler callback) { loadCallback_ = std::move(callback); }

  HandlerId AddOnSaved(SaveHandler handler) override;
  void RemoveOnSaved(HandlerId id) override;
  HandlerId AddOnLoaded(LoadHandler handler) override;
  void RemoveOnLoaded(HandlerId id) override;

  std::shared_ptr<ISerializer> GetSerializer() override;
  void SetSerializer(std::shared_ptr<ISerializer> serializer) override { serializer_ = std::move(serializer); }
  std::shared_ptr<IEncoder> GetEncoder() override;
  void SetEncoder(std::shared_ptr<IEncoder> encoder) override { encoder_ = std::move(encoder); }
  TextEncoding GetDefaultEncoding() const override { return encoding_; }
  void SetDefaultEncoding(TextEncoding encoding) override { encoding_ = encoding; }
  bool GetEncode() const override { return encode_; }
  void SetEncode(bool encode) override { encode_ = encode; }
  SavePath GetSavePath() const override { return savePath_; }
  void SetSavePath(SavePath path) override { savePath_ = path; }
  const std::string& GetEncodePassword() const override { return password_; }
  void SetEncodePassword(std::string password) override { password_ = std::move(password); }
  // Kept for callers that set it; failures are logged either way.
  bool GetLogError() const override { return logError_; }
  void SetLogError(bool logError) override { logError_ = logError; }

  PersistStatus SaveObject(std::string_view identifier, ConstObjectRef object, const PersistArgs& args) override;
  LoadStatus LoadObject(std::string_view identifier, ObjectRef target, const PersistArgs& args) override;

  bool Exists(std::string_view identifier) override { return Exists(identifier, savePath_); }
  bool Exists(std::string_view identifier, SavePath folder) override;
  PersistStatus Delete(std::string_view identifier) override { return Delete(identifier, savePath_); }
  PersistStatus Delete(std::string_view identifier, SavePath folder) override;
  PersistStatus Clear() override { return Clear(savePath_); }
  PersistStatus Clear(SavePath folder) override;
  PersistStatus DeleteAll() override { return Clear(savePath_); }
  PersistStatus DeleteAll(SavePath folder) override { return Clear(folder); }
  std::vector<std::filesystem::path> GetFiles() override { return GetFiles("", savePath_); }
  std::vector<std::filesystem::path> GetFiles(std::string_view identifier) override { return GetFiles(identifier, savePath_); }
  std::vector<std::filesystem::path> GetFiles(std::string_view identifier, SavePath folder) override;
  std::vector<std::filesystem::path> GetDirectories() override { return GetDirectories("", savePath_); }
  std::vector<std::filesystem::path> GetDirectories(std::string_view identifier) override {
    return GetDirectories(identifier, savePath_);
  }
  std::vector<std::filesystem::path> GetDirectories(std::string_view identifier, SavePath folder) override;
  bool IOSupported() const override { return true; }
  bool IsFilePath(std::string_view text) const override;

 private:
  struct Resolved;
  Resolved resolve(std::string_view identifier, const PersistArgs& args);
  std::vector<std::filesystem::path> entries(std::string_view identifier, SavePath folder, bool folders);
  template <class Handler>
  static void notify(const Handler& callback, const std::vector<std::pair<HandlerId, Handler>>& observers, const PersistEvent& e);

  std::filesystem::path persistentDataFolder_;
  std::filesystem::path dataFolder_;
  std::shared_ptr<ISerializer> serializer_;
  std::shared_ptr<IEncoder> encoder_;
  TextEncoding encoding_ = TextEncoding::Utf8WithByteOrderMark;
  bool encode_ = false;
  SavePath savePath_ = SavePath::PersistentDataPath;
  std::string password_;
  bool logError_ = false;
  SaveHandler saveCallback_;
  LoadHandler loadCallback_;
  std::vector<std::pair<HandlerId, SaveHandler>> onSaved_;
  std::vector<std::pair<HandlerId, LoadHandler>> onLoaded_;
  HandlerId nextHandlerId_ = 1;
  std::shared_ptr<eng::io::SaveWriter> writer_;  // the engine's, else one that writes at once
};

}  // namespace game
