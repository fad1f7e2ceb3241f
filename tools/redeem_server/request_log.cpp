/*
 * Turns a recorded request into a JSON object; plainBody becomes null when no deciphered text
 * exists, so the member is present either way.
 */
#include "tools/redeem_server/request_log.hpp"

namespace redeem {

nlohmann::json toJson(const ReceivedRequest& request) {
  nlohmann::json j = {
      {"endpoint", std::string(endpointName(request.endpoint))},
      {"method", request.method},
      {"path", request.path},
      {"contentType", request.contentType},
      {"body", request.body},
  };
  j["plainBody"] = request.plainBody ? nlohmann::json(*request.plainBody) : nlohmann::json(nullptr);
  return j;
}

}  // namespace redeem
