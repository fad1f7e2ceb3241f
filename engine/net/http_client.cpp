#include "engine/net/http_client.hpp"

#include <curl/curl.h>
#include <sys/socket.h>

#include <cctype>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/net/loopback.hpp"
#include "engine/net/pending_callbacks.hpp"
#include "engine/net/socket_address.hpp"

namespace eng {
namespace {

// Redirects beyond this many fail the transfer, which `classify` reports as HttpError::Other.
constexpr long kMaxRedirects = 32;

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::error("web requests: curl_global_init failed");
  });
}

// Hosts on this machine are never reached through a proxy that the environment names: every
// address the connect guard takes for loopback (all of 127.0.0.0/8, ::1, their IPv4-mapped form)
// and "localhost". The transport checks the list again at each redirect.
const std::string& noProxyList() {
  static const std::string list = [] {
    std::string s = "localhost,127.0.0.0/8,::1,::ffff:127.0.0.0/104";
    for (const char* var : {"no_proxy", "NO_PROXY"})
      if (const char* v = std::getenv(var); v && *v) {
        s += ",";
        s += v;
        break;
      }
    return s;
  }();
  return list;
}

// Covers transport results only: a 404 arrives with CURLE_OK, hence HttpError::None, and shows in
// the response status.
HttpError classify(CURLcode rc) {
  switch (rc) {
    case CURLE_OK: return HttpError::None;
    case CURLE_COULDNT_CONNECT: return HttpError::ConnectFailed;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::TimedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::NameNotResolved;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM: return HttpError::ConnectionLost;
    default: return HttpError::Other;
  }
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  // The casts matter because std::tolower is undefined for negative char values.
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) return false;
  return true;
}

bool equalsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && startsWithNoCase(a, b); }

struct Transfer {
  HttpClient::RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string requestBody;  // the transport reads it in place while sending
  HttpResponse response;
  HttpClient::Callback done;
  CancellationToken token;
  std::uint64_t tokenRegistration = 0;
  bool inMulti = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  std::optional<ConnectGuard> guard;
  std::string refusal;  // what the guard refused, when it did
};

// Returning anything but the full byte count would make the transport fail the transfer with a
// write error.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  t->response.body.append(data, size * count);
  return size * count;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::string_view line = trim(std::string_view(data, size * count));
  // Each status line starts a new response (a redirect, an interim 100): keep only the last's headers.
  if (startsWithNoCase(line, "HTTP/")) {
    t->response.headers.clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    t->response.headers.push_back(
        HttpHeader{std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1)))});
  }
  return size * count;
}

void deliver(Transfer& t) { net_detail::deliverGuarded(t.done, t.response, "web request"); }

// The address that the request (whatever hop it is on) is about to be resolved or connected to
// belongs to its current URL: the transport keeps that as the effective URL.
std::string currentUrl(Transfer& t) {
  char* url = nullptr;
  if (t.easy && curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) return url;
  return {};
}

// Every socket of a guarded request is opened here, so the address actually connected is the one
// judged, whatever name led to it.
curl_socket_t openGuardedSocket(void* user, curlsocktype purpose, curl_sockaddr* address) {
  auto* t = static_cast<Transfer*>(user);
  const auto endpoint = net_detail::fromSockaddr(&address->addr, static_cast<socklen_t>(address->addrlen));
  if (purpose != CURLSOCKTYPE_IPCXN || !endpoint || !t->guard->accepts(endpoint->address)) {
    if (t->refusal.empty())
      t->refusal = "refused to connect to " + (endpoint ? endpoint->toString() : std::string("an address that is not IP")) +
                   " for " + currentUrl(*t);
    return CURL_SOCKET_BAD;
  }
  // Another address of the same name may be taken after a refused one; only the last word counts.
  t->refusal.clear();
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// A guarded request resolves no name but "localhost": looking a name up would already send a
// query off the machine. Numeric addresses never come here.
int startGuardedLookup(void*, void*, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::string url = currentUrl(*t);
  const auto host = urlHost(url);
  if (host && isLoopbackHost(*host)) return 0;
  if (t->refusal.empty()) t->refusal = "refused to look up the host of " + url;
  return 1;
}

}  // namespace

struct HttpClient::Core {
  CURLM* multi = nullptr;
  std::map<RequestId, std::unique_ptr<Transfer>> transfers;  // ordered: shutdown aborts oldest first
  std::deque<RequestId> finished;                            // removed from the multi handle, not yet delivered
  RequestId nextId = 1;
  bool polling = false;
  std::optional<ConnectGuard> guard;

  Core() {
    initCurlOnce();
    multi = curl_multi_init();
    if (!multi) Log::error("web requests: curl_multi_init failed");
  }

  // Easy handles have to leave the multi handle before it is cleaned up, so the transfers go
  // first. No callback runs here.
  ~Core() {
    for (auto& [id, t] : transfers) release(*t);
    transfers.clear();
    if (multi) curl_multi_cleanup(multi);
  }

  // Frees the transport's side but leaves `response` and `done` usable for delivery. Unregistering
  // comes first so the token no longer refers to this request, and the header list goes after the
  // easy handle that uses it. Cleared fields make a second call harmless to the handles.
  void release(Transfer& t) {
    t.token.unregister(t.tokenRegistration);
    t.tokenRegistration = 0;
    if (t.easy) {
      if (t.inMulti) curl_multi_remove_handle(multi, t.easy);
      curl_easy_cleanup(t.easy);
    }
    t.easy = nullptr;
    t.inMulti = false;
    if (t.headerList) curl_slist_free_all(t.headerList);
    t.headerList = nullptr;
  }

  std::unique_ptr<Transfer> take(RequestId id) {
    auto it = transfers.find(id);
    if (it == transfers.end()) return nullptr;
    auto t = std::move(it->second);
    transfers.erase(it);
    return t;
  }

  // Reads what the transport knows of a transfer that has left the multi handle.
  void conclude(Transfer& t, CURLcode rc) {
    long status = 0;
    if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.response.status = status;
    t.response.error = classify(rc);
    if (rc != CURLE_OK) t.response.errorText = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(rc);
    if (rc != CURLE_OK && !t.refusal.empty()) {
      t.response.error = HttpError::Refused;
      t.response.errorText = t.refusal + ": this run reaches only the addresses its connect guard accepts";
      Log::warning("web request {}", t.response.errorText);
    }
  }

  // Also works on a request that has finished but waits for delivery: its id stays in `finished`,
  // and `poll` skips it because the map no longer has it. Headers and body received so far stay in
  // the response.
  bool abort(RequestId id) {
    auto t = take(id);
    if (!t) return false;
    long status = 0;
    // The status has to be read before `release` destroys the handle.
    if (t->easy) curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    release(*t);
    t->response.status = status;
    t->response.error = HttpError::Cancelled;
    t->response.errorText = "request cancelled";
    deliver(*t);
    return true;
  }

  bool configure(Transfer& t, HttpRequest& r) {
    CURL* e = t.easy;
    bool ok = true;
    const auto set = [&](CURLoption opt, auto value) { ok = ok && curl_easy_setopt(e, opt, value) == CURLE_OK; };
    set(CURLOPT_URL, r.url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(&t));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ERRORBUFFER, t.errorBuffer);
    set(CURLOPT_WRITEFUNCTION, &onBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    set(CURLOPT_HEADERFUNCTION, &onHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&t));
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    if (t.guard) {
      // Through a proxy the address connected would be the proxy's, not the one the request goes to.
      set(CURLOPT_PROXY, "");
      set(CURLOPT_OPENSOCKETFUNCTION, &openGuardedSocket);
      set(CURLOPT_OPENSOCKETDATA, static_cast<void*>(&t));
      set(CURLOPT_RESOLVER_START_FUNCTION, &startGuardedLookup);
      set(CURLOPT_RESOLVER_START_DATA, static_cast<void*>(&t));
    } else {
      // The transport matches IPv6 ranges in the list by their exact text only, so a loopback host
      // written in a form the ranges miss (::ffff:127.0.0.2) is named as it is.
      std::string noProxy = noProxyList();
      if (const auto host = urlHost(r.url); host && isLoopbackHost(*host)) noProxy += "," + *host;
      set(CURLOPT_NOPROXY, noProxy.c_str());
    }
    set(CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    if (r.connectTimeout.count() > 0) set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeout.count()));
    if (r.timeout.count() > 0) set(CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout.count()));

    bool hasExpect = false;
    for (const auto& h : r.headers) {
      hasExpect = hasExpect || equalsNoCase(h.name, "Expect");
      // "Name;" is the transport's way of sending a header with an empty value.
      const std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
      if (curl_slist* grown = curl_slist_append(t.headerList, line.c_str()))
        t.headerList = grown;
      else
        ok = false;
    }
    if (r.method == HttpMethod::Post) {
      t.requestBody = std::move(r.body);
      set(CURLOPT_POST, 1L);
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.requestBody.size()));
      set(CURLOPT_POSTFIELDS, t.requestBody.c_str());
      // Past a size the transport first asks for "100 Continue" and waits up to a second for it;
      // many servers never answer that, so the body goes at once.
      if (!hasExpect) {
        if (curl_slist* grown = curl_slist_append(t.headerList, "Expect:"))
          t.headerList = grown;
        else
          ok = false;
      }
    }
    if (t.headerList) set(CURLOPT_HTTPHEADER, t.headerList);
    return ok;
  }

  // Only queues what has completed; delivery waits until this loop is over, so no callback can
  // change the multi handle while its messages are being read.
  void collectFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      // The result is copied out now because the message is no longer valid once the handle is
      // removed.
      const CURLcode rc = msg->data.result;
      void* priv = nullptr;
      curl_easy_getinfo(easy, CURLINFO_PRIVATE, &priv);
      auto* t = static_cast<Transfer*>(priv);
      curl_multi_remove_handle(multi, easy);
      if (!t) continue;
      t->inMulti = false;
      conclude(*t, rc);
      finished.push_back(t->id);
    }
  }
};

HttpClient::HttpClient() : core_(std::make_shared<Core>()) {}

HttpClient::~HttpClient() = default;

HttpClient& HttpClient::of(Engine& engine) {
  if (auto* c = engine.system<HttpClient>()) return *c;
  return engine.addSystem(std::make_unique<HttpClient>());
}

HttpClient& HttpClient::get() { return of(Engine::get()); }

HttpClient::RequestId HttpClient::send(HttpRequest request, Callback done, CancellationToken token) {
  auto core = core_;
  const RequestId id = core->nextId++;
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->done = std::move(done);
  if (token.isCancelled()) {
    t->response.error = HttpError::Cancelled;
    t->response.errorText = "request cancelled";
    deliver(*t);
    return id;
  }
  t->token = token;
  t->guard = core->guard;
  Transfer& ref = *t;
  core->transfers.emplace(id, std::move(t));

  // A request that cannot even start fails like any other: in the next poll, not inside this call.
  ref.easy = core->multi ? curl_easy_init() : nullptr;
  CURLcode setupError = CURLE_OK;
  if (!ref.easy)
    setupError = CURLE_FAILED_INIT;
  else if (!core->configure(ref, request))
    setupError = CURLE_BAD_FUNCTION_ARGUMENT;
  else if (curl_multi_add_handle(core->multi, ref.easy) != CURLM_OK)
    setupError = CURLE_FAILED_INIT;
  else
    ref.inMulti = true;
  if (setupError != CURLE_OK) {
    core->conclude(ref, setupError);
    core->finished.push_back(id);
  }

  if (token.canBeCancelled()) {
    std::weak_ptr<Core> weak = core;
    ref.tokenRegistration = token.onCancel([weak, id] {
      if (auto c = weak.lock()) c->abort(id);
    });
  }
  return id;
}

void HttpClient::setConnectGuard(std::optional<ConnectGuard> guard) { core_->guard = std::move(guard); }

bool HttpClient::guarded() const { return core_->guard.has_value(); }

bool HttpClient::abort(RequestId id) {
  auto core = core_;
  return core->abort(id);
}

// True also for a finished request still waiting for delivery, but already false inside its own
// callback.
bool HttpClient::isActive(RequestId id) const { return core_->transfers.count(id) != 0; }

std::size_t HttpClient::activeCount() const { return core_->transfers.size(); }

void HttpClient::poll() {
  auto core = core_;  // a callback may drop the last other reference to this system
  if (core->polling) return;  // a callback that polls again gets nothing new
  struct PollingScope {
    Core& c;
    explicit PollingScope(Core& core) : c(core) { c.polling = true; }
    ~PollingScope() { c.polling = false; }
  } scope(*core);
  // Without a multi handle there is nothing to advance, yet the failed requests queued by `send`
  // are still delivered below.
  if (core->multi) {
    int running = 0;
    curl_multi_perform(core->multi, &running);
    core->collectFinished();
  }
  // Callbacks may start or abort requests; each finished one is looked up again when its turn comes.
  while (!core->finished.empty()) {
    const RequestId id = core->finished.front();
    core->finished.pop_front();
    auto t = core->take(id);
    if (!t) continue;  // aborted by an earlier callback of this poll
    core->release(*t);
    deliver(*t);
  }
}

bool HttpClient::wait(std::chrono::milliseconds max) {
  auto core = core_;
  if (core->transfers.empty()) return false;
  // Undelivered results, including requests that failed in `send`, are already work for `poll`, so
  // there is no waiting.
  if (!core->finished.empty() || !core->multi) return true;
  int ready = 0;
  curl_multi_poll(core->multi, nullptr, 0, static_cast<int>(max.count()), &ready);
  return true;
}

void HttpClient::shutdown() {
  auto core = core_;
  net_detail::cancelUntilQuiet(core->transfers, [&](RequestId id) { core->abort(id); });
}

}  // namespace eng
