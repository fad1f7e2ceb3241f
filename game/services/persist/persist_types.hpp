#pragma once
#include <string>

namespace game {

// Which folder an identifier without a rooted path lives in.
enum class SavePath {
  PersistentDataPath = 0,  // the application's persistent data folder
  DataPath = 1,            // the application's own data folder
};

// The text encoding handed to serializers and used for encoded files. Both are UTF-8; the first
// starts every text file with the byte-order mark EF BB BF.
enum class TextEncoding {
  Utf8WithByteOrderMark,
  Utf8,
};

// The outcome of a persistence operation: empty `error` on success.
struct PersistStatus {
  std::string error;
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
  static PersistStatus failure(std::string why) { return {std::move(why)}; }
};

}  // namespace game
