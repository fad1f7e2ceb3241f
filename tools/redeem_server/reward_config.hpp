#pragma once
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace redeem {

// The configuration reply that the server hands out: per currency a catalogue of items, pop rules
// per cash event and a cash rule. The server keeps the reply text as it is sent and reads the
// catalogue out of it to judge cash-out requests.
class RewardConfig {
public:
  // Throws std::runtime_error naming the first problem (with its place in the document) when the
  // text is not a configuration that the game's client reads and can build its rules from.
  static RewardConfig parse(std::string_view text);
  static RewardConfig load(const std::string& path);

  // The first problem of a configuration document, or nothing when it is sound.
  static std::optional<std::string> findProblem(const nlohmann::ordered_json& reply);

  // Compact, ASCII-only JSON text of the reply, as it goes on the wire before enciphering.
  const std::string& replyText() const { return replyText_; }
  bool isSuccess() const { return isSuccess_; }
  // The catalogue value of an item, or nothing for an unknown currency or item name.
  std::optional<double> itemValue(const std::string& currency, const std::string& itemName) const;
  bool hasCurrency(const std::string& currency) const { return catalogue_.count(currency) != 0; }

private:
  std::string replyText_;
  bool isSuccess_ = false;
  std::map<std::string, std::map<std::string, double>> catalogue_;
};

// The reward configuration shipped with the server (tools/redeem_server/reward_config.json).
std::string shippedRewardConfigPath();

}  // namespace redeem
