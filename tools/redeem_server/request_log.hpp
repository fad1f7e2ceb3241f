#pragma once
#include "tools/redeem_server/reply_script.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace redeem {

// One request as the server received it, recorded before it is answered.
struct ReceivedRequest {
  Endpoint endpoint = Endpoint::Config;
  std::string method;
  std::string path;
  std::string contentType;
  std::string body;                      // as sent: Base64 cipher text for the enciphered endpoints
  std::optional<std::string> plainBody;  // deciphered under the server's key, when that works
};

nlohmann::json toJson(const ReceivedRequest& request);

}  // namespace redeem
