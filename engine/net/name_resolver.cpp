/*
 * Runs getaddrinfo on one worker thread and hands the outcomes to callbacks on the thread that
 * polls. A request with a cancelled token or a numeric host is settled at once; any other gets an
 * entry in the pending map and a job in the shared queue. The worker turns jobs into answers, and
 * polling matches those to pending entries by id. Delivery and cancelling both remove the entry
 * before calling back, so a lookup reports once. The shared mutex is never held while a callback
 * runs.
 */
#include "engine/net/name_resolver.hpp"

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/net/pending_callbacks.hpp"
#include "engine/net/socket_address.hpp"

namespace eng {
namespace {

struct Job {
  NameResolver::LookupId id = 0;
  std::string host;
  std::optional<AddressFamily> family;
};

struct Answer {
  NameResolver::LookupId id = 0;
  std::vector<IpAddress> addresses;
  std::string error;
};

// What the worker thread and the main thread share; everything in it is guarded by `mutex`. The
// worker holds its own reference, so a worker left to finish a slow lookup never outlives it.
struct Shared {
  std::mutex mutex;
  std::condition_variable jobQueued;
  std::condition_variable answerReady;
  std::deque<Job> jobs;
  std::deque<Answer> answers;
  bool stop = false;
  bool busy = false;  // inside getaddrinfo
};

std::string familyName(AddressFamily f) { return f == AddressFamily::IPv4 ? "IPv4" : "IPv6"; }

// Runs on the worker without the lock, so it touches only its own job and answer. The answer ends
// with either addresses or an error text.
Answer lookUp(const Job& job) {
  Answer a;
  a.id = job.id;
  addrinfo hints{};
  hints.ai_family = job.family ? net_detail::toNativeFamily(*job.family) : AF_UNSPEC;
  // One entry per address rather than one per socket type. No AI_ADDRCONFIG: on a machine with
  // only loopback interfaces it hides "localhost".
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* list = nullptr;
  const int rc = ::getaddrinfo(job.host.c_str(), nullptr, &hints, &list);
  if (rc != 0) {
    // EAI_SYSTEM means the real reason is in errno; the other codes have their own texts.
    a.error = rc == EAI_SYSTEM ? std::string("getaddrinfo: ") + std::strerror(errno) : ::gai_strerror(rc);
    return a;
  }
  for (addrinfo* ai = list; ai; ai = ai->ai_next) {
    auto ep = net_detail::fromSockaddr(ai->ai_addr, ai->ai_addrlen);
    if (!ep) continue;
    // A linear search drops repeats while keeping the system's order, which sorting would lose.
    if (std::find(a.addresses.begin(), a.addresses.end(), ep->address) == a.addresses.end())
      a.addresses.push_back(ep->address);
  }
  ::freeaddrinfo(list);
  // A successful call may still leave no usable entry; the text gives the caller a reason.
  if (a.addresses.empty())
    a.error = job.family ? "no " + familyName(*job.family) + " address" : std::string("no address");
  return a;
}

void workerLoop(std::shared_ptr<Shared> shared) {
  std::unique_lock lock(shared->mutex);
  for (;;) {
    // Waiting releases the mutex. The condition is tested before sleeping and after each wake, so
    // a job queued earlier is not missed and a spurious wake does no harm. Stop wins over queued
    // jobs, which are then left undone.
    shared->jobQueued.wait(lock, [&] { return shared->stop || !shared->jobs.empty(); });
    if (shared->stop) return;
    Job job = std::move(shared->jobs.front());
    shared->jobs.pop_front();
    shared->busy = true;
    // Unlocked for the lookup, so the main thread can queue, cancel and poll while getaddrinfo
    // blocks.
    lock.unlock();
    Answer answer = lookUp(job);
    lock.lock();
    shared->busy = false;
    shared->answers.push_back(std::move(answer));
    shared->answerReady.notify_all();
  }
}

void deliver(const NameResolver::Callback& done, const ResolveResult& result) {
  net_detail::deliverGuarded(done, result, "name lookup");
}

}  // namespace

struct NameResolver::Core {
  struct Pending {
    std::string host;
    Callback done;
    CancellationToken token;
    std::uint64_t tokenRegistration = 0;
  };

  std::shared_ptr<Shared> shared = std::make_shared<Shared>();
  std::thread worker;
  std::map<LookupId, Pending> pending;  // main thread only
  LookupId nextId = 1;

  // Withdraws the token registrations without running the pending callbacks; shutdown is the call
  // that delivers them as cancelled.
  ~Core() {
    for (auto& [id, p] : pending) p.token.unregister(p.tokenRegistration);
    pending.clear();
    if (!worker.joinable()) return;
    bool busy = false;
    {
      // Stop is set and busy read under one lock. A worker seen idle must therefore meet stop
      // before it can take another job, which keeps the join short.
      std::lock_guard lock(shared->mutex);
      shared->stop = true;
      busy = shared->busy;
    }
    shared->jobQueued.notify_all();
    // getaddrinfo cannot be interrupted: rather than hold the caller until the system resolver
    // gives up, a busy worker finishes alone on its own reference to the shared state.
    if (busy)
      worker.detach();
    else
      worker.join();
  }

  // The thread starts with the first lookup that needs it; numeric hosts alone never create one.
  void startWorker() {
    if (!worker.joinable()) worker = std::thread(workerLoop, shared);
  }

  bool cancel(LookupId id) {
    auto it = pending.find(id);
    if (it == pending.end()) return false;
    // Moved out and erased before the callback runs, so a callback that resolves or cancels again
    // finds the map consistent.
    Pending p = std::move(it->second);
    pending.erase(it);
    p.token.unregister(p.tokenRegistration);
    {
      std::lock_guard lock(shared->mutex);
      auto& jobs = shared->jobs;
      // Removes a job that has not started. One the worker already took is no longer here; its
      // answer finds no pending entry in poll.
      jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [id](const Job& j) { return j.id == id; }), jobs.end());
    }
    ResolveResult r;
    r.host = std::move(p.host);
    r.cancelled = true;
    deliver(p.done, r);
    return true;
  }
};

NameResolver::NameResolver() : core_(std::make_shared<Core>()) {}

NameResolver::~NameResolver() = default;

NameResolver& NameResolver::of(Engine& engine) {
  if (auto* r = engine.system<NameResolver>()) return *r;
  return engine.addSystem(std::make_unique<NameResolver>());
}

NameResolver& NameResolver::get() { return of(Engine::get()); }

NameResolver::LookupId NameResolver::resolve(std::string host, Callback done, CancellationToken token,
                                             std::optional<AddressFamily> family) {
  // Immediate results use up an id too, and their callback runs before the caller receives it.
  const LookupId id = core_->nextId++;
  ResolveResult immediate;
  immediate.host = host;
  if (token.isCancelled()) {
    immediate.cancelled = true;
    deliver(done, immediate);
    return id;
  }
  if (auto numeric = IpAddress::parse(host)) {
    // Asking for IPv4 with host "::1" reports "::1 is not an IPv4 address".
    if (family && numeric->family() != *family)
      immediate.error = host + " is not an " + familyName(*family) + " address";
    else
      immediate.addresses.push_back(*numeric);
    deliver(done, immediate);
    return id;
  }

  Core::Pending p;
  p.host = host;
  p.done = std::move(done);
  p.token = token;
  core_->pending.emplace(id, std::move(p));
  if (token.canBeCancelled()) {
    // A weak reference lets the token outlive the resolver: a late cancellation finds no core and
    // does nothing.
    std::weak_ptr<Core> weak = core_;
    const auto reg = token.onCancel([weak, id] {
      if (auto c = weak.lock()) c->cancel(id);
    });
    // Searched again rather than assuming that the entry survived the registration.
    if (auto it = core_->pending.find(id); it != core_->pending.end()) it->second.tokenRegistration = reg;
  }
  {
    std::lock_guard lock(core_->shared->mutex);
    core_->shared->jobs.push_back(Job{id, std::move(host), family});
  }
  core_->startWorker();
  core_->shared->jobQueued.notify_one();
  return id;
}

bool NameResolver::cancel(LookupId id) {
  // Keeps the core alive if the callback destroys this resolver.
  auto core = core_;
  return core->cancel(id);
}

bool NameResolver::isPending(LookupId id) const { return core_->pending.count(id) != 0; }

std::size_t NameResolver::pendingCount() const { return core_->pending.size(); }

void NameResolver::poll() {
  auto core = core_;  // a callback may drop the last other reference to this system
  std::deque<Answer> answers;
  {
    // The swap holds the lock only briefly. Answers that finish while the callbacks run wait for
    // the next poll.
    std::lock_guard lock(core->shared->mutex);
    answers.swap(core->shared->answers);
  }
  for (auto& a : answers) {
    auto it = core->pending.find(a.id);
    if (it == core->pending.end()) continue;  // cancelled while the worker was at it
    Core::Pending p = std::move(it->second);
    core->pending.erase(it);
    p.token.unregister(p.tokenRegistration);
    ResolveResult r;
    r.host = std::move(p.host);
    r.addresses = std::move(a.addresses);
    r.error = std::move(a.error);
    deliver(p.done, r);
  }
}

bool NameResolver::waitForResult(std::chrono::milliseconds max) {
  if (core_->pending.empty()) return false;
  std::unique_lock lock(core_->shared->mutex);
  // An answer already queued returns true without sleeping. Nothing is taken from the queue here;
  // poll does that.
  return core_->shared->answerReady.wait_for(lock, max, [&] { return !core_->shared->answers.empty(); });
}

// Leaves the worker thread running; it is stopped when the core is destroyed.
void NameResolver::shutdown() {
  auto core = core_;
  net_detail::cancelUntilQuiet(core->pending, [&](LookupId id) { core->cancel(id); });
}

}  // namespace eng
