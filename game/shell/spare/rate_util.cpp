/*
 * Counts occasions in one process-wide State that mirrors a stored integer. The value is read
 * once, on first use after Use, and is then kept in memory and written back on each change.
 */
#include "game/shell/spare/rate_util.hpp"

#include "engine/core/log.hpp"
#include "engine/io/preferences.hpp"

namespace game {

namespace {
struct State {
  std::shared_ptr<eng::io::Preferences> store;
  bool loaded = false;
  std::int32_t count = 0;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void RateUtil::Use(std::shared_ptr<eng::io::Preferences> store) {
  state() = State{std::move(store), false, 0};
}

void RateUtil::load() {
  State& s = state();
  if (s.loaded) return;
  // Set even without a store, so a count kept only in memory is not reset to 0.
  s.loaded = true;
  s.count = s.store ? s.store->getInt(kKey, 0) : 0;
}

std::int32_t RateUtil::Times() {
  load();
  return state().count;
}

void RateUtil::Count() {
  load();
  State& s = state();
  if (s.count == -1) return;
  ++s.count;
  if (!s.store) return;
  s.store->setInt(kKey, s.count);
  const auto status = s.store->save();
  // A failed save leaves the raised count in memory.
  if (!status.ok()) eng::Log::warning("RateUtil: the count was not saved: {}", status.error);
}

void RateUtil::CountAndCheckShow() {
  Count();
  CheckShow();
}

}  // namespace game
