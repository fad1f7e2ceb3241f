#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/io/files.hpp"
#include "engine/io/save_writer.hpp"

namespace eng::io {

// The player-preference store: typed values (32-bit integer, float, text) under text keys, held in
// memory and kept in one file of the data folder. Reads never touch the disk; `save` writes the
// whole store atomically, so a crash leaves the previous file or the new one: through the given
// save writer (off the frame thread), else at once. A value is read only as the type it was
// written with: asking for another type gives the fallback.
class Preferences {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;

  // Loads the store kept in `file` (none yet: empty). A file that was read but is not a store is
  // moved aside with a log line and the store starts empty; nothing of it is lost on disk. A file
  // that is there but cannot be read (no permission, too large, an I/O error, not a regular file)
  // stays as it is: the store starts empty, and since its values may be whole, nothing is ever
  // saved over it by this store (see unreadable()). Bytes of the file still on their way through
  // `writer` are read in place of the disk's.
  explicit Preferences(std::filesystem::path file, std::shared_ptr<SaveWriter> writer = nullptr);
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  const std::filesystem::path& file() const { return file_; }

  bool hasKey(std::string_view key) const;
  std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;

  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);
  void deleteKey(std::string_view key);
  void deleteAll();

  std::size_t size() const { return values_.size(); }
  // Changed since the last load or save.
  bool dirty() const { return dirty_; }
  // Why the file could not be read at the start; empty when it was read or was not there. While
  // set, the store lives in memory only.
  const std::string& unreadable() const { return unreadable_; }

  // Writes the store when it changed since the last load or save; the reason when it could not.
  // Through a threaded writer the store is handed over at once and a refusal, logged when it
  // comes back, leaves the store changed, so that the next save tries again.
  IoStatus save();

  // The file's text for these values (one JSON object, keys in byte order); `parse` reads it back
  // and says what is wrong with a text that is not a store.
  static std::string serialize(const std::map<std::string, Value, std::less<>>& values);
  static bool parse(std::string_view text, std::map<std::string, Value, std::less<>>& out, std::string& error);

 private:
  void set(std::string_view key, Value value);

  std::filesystem::path file_;
  std::shared_ptr<SaveWriter> writer_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  std::string unreadable_;
  // Which save a late refusal belongs to, and whether the store is still there to hear of it.
  std::uint64_t saves_ = 0;
  std::shared_ptr<Preferences*> self_ = std::make_shared<Preferences*>(this);
};

}  // namespace eng::io
