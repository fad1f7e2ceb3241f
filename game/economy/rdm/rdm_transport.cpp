/*
 * Builds the redeem client's requests, sends them through the engine's HTTP client and turns each
 * outcome into a success or a failure call. HttpGET hands over the reply body as it is, while
 * HttpPostJson enciphers the body before sending and deciphers the reply with the same key. Both
 * tie the request to the owning component.
 */
#include "game/economy/rdm/rdm_transport.hpp"

#include <chrono>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/log.hpp"
#include "engine/net/http_client.hpp"
#include "game/economy/rdm/rdm_base.hpp"
#include "game/economy/rdm/rdm_cipher.hpp"

namespace game {
namespace {

std::string failureText(const eng::HttpResponse& r) {
  // Without a completed exchange there is no status to show, so the error's own text is used, or
  // its name when that is empty. Otherwise the text is like "HTTP 404".
  if (!r.completed()) return r.errorText.empty() ? eng::toString(r.error) : r.errorText;
  return "HTTP " + std::to_string(r.status);
}

}  // namespace

eng::HttpRequest RdmTransport::GetRequest(const std::string& url) {
  return eng::HttpRequest{.method = eng::HttpMethod::Get, .url = url, .timeout = std::chrono::milliseconds(kGetTimeoutMs)};
}

eng::HttpRequest RdmTransport::PostRequest(const std::string& url, std::string cipherBody) {
  return eng::HttpRequest{.method = eng::HttpMethod::Post,
                          .url = url,
                          .headers = {{"Content-Type", "text/plain"}},
                          .body = std::move(cipherBody),
                          .timeout = std::chrono::milliseconds(kPostTimeoutMs)};
}

void RdmTransport::HttpGET(eng::Component& owner, const std::string& url, SuccessDelegate success, FailDelegate fail) {
  // The reply comes after this function has returned, so the handle lets the lambda see whether
  // the owner still exists before it calls back.
  eng::Handle<eng::Component> life(&owner);
  eng::HttpClient::of(owner.engine())
      .send(
          GetRequest(url),
          [life, success = std::move(success), fail = std::move(fail)](const eng::HttpResponse& r) {
            if (r.cancelled() || !life) return;
            if (!r.succeeded()) {
              // A server out of reach is an expected state of the network, not a fault of the game.
              eng::Log::warning("rdm: http request failed");
              eng::Log::warning("rdm:{}", failureText(r));
              fail(r.status, failureText(r));
              return;
            }
            success(r.body);
          },
          owner.destroyToken());
}

void RdmTransport::HttpPostJson(eng::Component& owner, const std::string& url, const std::string& json,
                                const std::string& key, SuccessDelegate success, FailDelegate fail) {
  // Nothing is sent without an enciphered body. This failure is reported at once, before the
  // function returns, so callers must be ready for `fail` during the call.
  auto body = RdmCipher::AesEncryptorBase64(json, key);
  if (!body) {
    fail(kRdmCannotEncipher, "the request body could not be enciphered");
    return;
  }
  eng::Handle<eng::Component> life(&owner);
  eng::HttpClient::of(owner.engine())
      .send(
          PostRequest(url, std::move(*body)),
          [life, key, success = std::move(success), fail = std::move(fail)](const eng::HttpResponse& r) {
            if (r.cancelled() || !life) return;
            if (!r.succeeded()) {
              RdmBase::Log(" http request failed");
              RdmBase::Log(failureText(r));
              fail(r.status, failureText(r));
              return;
            }
            auto plain = RdmCipher::AesDecryptorBase64(r.body, key);
            // A successful HTTP status is not enough: a reply that does not decipher fails with
            // code -2, not with the status.
            if (!plain) {
              fail(kRdmUnreadableReply, "aes decryptor error");
              return;
            }
            success(*plain);
          },
          owner.destroyToken());
}

}  // namespace game
