#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/shell/config/byte_buf.hpp"

namespace game {

// The generated tables know each other by name; a table resolves its references through this map.
using TableMap = std::map<std::string, std::any>;
// Turns a text key into the text of the current language.
using TextTranslator = std::function<std::string(const std::string& key, const std::string& text)>;

// One prize row: how many normal numbers and whether the colour number matched, and the prize per bet.
struct LottoConfig {
  static constexpr std::int32_t ID = -918560818;

  std::int32_t Id = 0;
  std::int32_t NormalBall = 0;
  std::int32_t ColorBall = 0;
  std::int32_t Reward = 0;

  // Reads the four fields in the order Id, NormalBall, ColorBall, Reward.
  static LottoConfig Read(ByteBuf& buf);
  // The row holds no references and no texts.
  void Resolve(const TableMap&) {}
  void TranslateText(const TextTranslator&) {}
  // "{ Id:1,NormalBall:5,ColorBall:1,Reward:300,}"
  std::string ToString() const;

  friend bool operator==(const LottoConfig&, const LottoConfig&) = default;
};

// The prize table: rows in file order and by Id.
class TbLotto {
 public:
  TbLotto() = default;
  // The row count, then that many rows; bytes after the last row are ignored. Throws ConfigError
  // when the buffer ends inside an integer or two rows share an Id.
  explicit TbLotto(ByteBuf& buf);
  // The map points into the list; moving keeps the rows where they are, copying would not.
  TbLotto(TbLotto&&) noexcept = default;
  TbLotto& operator=(TbLotto&&) noexcept = default;
  TbLotto(const TbLotto&) = delete;
  TbLotto& operator=(const TbLotto&) = delete;

  const std::vector<LottoConfig>& DataList() const { return list_; }
  const std::map<std::int32_t, const LottoConfig*>& DataMap() const { return map_; }
  // Throws std::out_of_range for an Id that is not in the table.
  const LottoConfig& Get(std::int32_t id) const;
  const LottoConfig& operator[](std::int32_t id) const { return Get(id); }
  // Null for an Id that is not in the table.
  const LottoConfig* GetOrDefault(std::int32_t id) const;

  void Resolve(const TableMap& tables);
  void TranslateText(const TextTranslator& translator);

 private:
  std::vector<LottoConfig> list_;
  std::map<std::int32_t, const LottoConfig*> map_;
};

// The generated table set, built from a loader that gives the bytes of a table by file name.
class Tables {
 public:
  using Loader = std::function<ByteBuf(const std::string& file)>;

  Tables() = default;
  explicit Tables(const Loader& loader);

  const TbLotto& GetTbLotto() const { return tbLotto_; }
  void TranslateText(const TextTranslator& translator) { tbLotto_.TranslateText(translator); }

 private:
  TbLotto tbLotto_;
};

}  // namespace game
