/*
 * Takes the providers through their life: run sorts them, lets all of them register before any
 * init, awaits the inits as a group and then starts them one after another, while close quits them
 * and empties the container. The flag closed_ links the two: once it is set, the start loop takes
 * no further provider and the run ends without onStart.
 */
#include "framework/core/core.hpp"

#include <algorithm>
#include <typeinfo>

#include "engine/core/log.hpp"

namespace fw {
namespace {
Core* gMain = nullptr;
std::function<void(Core&)>& creationHook() {
  static std::function<void(Core&)> hook;
  return hook;
}
}  // namespace

Core::Core() {
  gMain = this;
  if (creationHook()) creationHook()(*this);
}

void Core::setCreationHook(std::function<void(Core&)> hook) { creationHook() = std::move(hook); }

Core::~Core() {
  close();
  // A core created later may have taken gMain over, and it must stay the main one.
  if (gMain == this) gMain = nullptr;
}

Core* Core::main() { return gMain; }

void Core::registerProvider(std::unique_ptr<IProvider> provider) {
  // typeid of a named reference: clang warns on `typeid(*ptr)` because operator* is a call.
  const IProvider& fresh = *provider;
  const auto& type = typeid(fresh);
  for (auto& p : providers_) {
    const IProvider& held = *p;
    if (typeid(held) == type) return;
  }
  providers_.push_back(std::move(provider));
}

std::vector<std::string> Core::providerNames() const {
  std::vector<std::string> names;
  for (auto& p : providers_) names.push_back(p->serviceName());
  return names;
}

eng::Task<void> Core::run() {
  running_ = true;
  // With orders 100, 60, 100 the second goes first and the other two keep their registration
  // order.
  std::stable_sort(providers_.begin(), providers_.end(),
                   [](const auto& a, const auto& b) { return a->startOrder() < b->startOrder(); });
  // All bindings exist before any init, so an init may resolve what a later provider registers.
  for (auto& p : providers_) p->registerServices(*this);
  for (auto* b : bootstraps_) b->onInit(*this);

  // Every init runs before any is awaited: they proceed together.
  std::vector<eng::Task<MaybeError>> inits;
  for (auto& p : providers_) inits.push_back(p->init(*this));
  for (std::size_t i = 0; i < inits.size(); ++i) {
    MaybeError e = co_await inits[i];
    if (e && onInitFailure_) onInitFailure_(providers_[i]->serviceName(), *e);
  }

  for (std::size_t i = 0; i < providers_.size() && !closed_; ++i) {
    IProvider& p = *providers_[i];
    eng::Log::info("[Core] start {}", p.serviceName());
    startLog_.push_back(p.serviceName());
    MaybeError e = co_await p.start(*this);
    if (e && onStartFailure_) onStartFailure_(p.serviceName(), *e);
  }
  if (closed_) co_return;
  started_ = true;
  for (auto* b : bootstraps_) b->onStart(*this);
}

void Core::close() {
  if (closed_) return;
  // Set first, so a hook or a quit that calls close again returns at once.
  closed_ = true;
  for (auto* b : bootstraps_) b->onQuit(*this);
  for (auto& p : providers_) {
    try {
      p->quit();
    } catch (const std::exception& e) {
      eng::Log::error("[Core] quit of {} failed: {}", p->serviceName(), e.what());
    }
  }
  providers_.clear();
  bootstraps_.clear();
  container_.clear();
}

}  // namespace fw
