#pragma once
// How the net systems hand what they finish or cancel to their callers' callbacks; for the
// module's own sources only.
#include <exception>
#include <vector>

#include "engine/core/log.hpp"

namespace eng::net_detail {

// A callback that throws is logged and its system goes on: the caller's fault ends nothing else.
// `what` names the work in the log line ("web request", "name lookup").
template <class Callback, class Result>
void deliverGuarded(const Callback& done, const Result& result, const char* what) {
  if (!done) return;
  try {
    done(result);
  } catch (const std::exception& x) {
    Log::error("{} callback failed: {}", what, x.what());
  }
}

// Cancels everything in `pending` (a map by id) through `cancel(id)`. A cancelled callback may
// start more work, so the passes repeat until none is left, at most 16 of them: a callback that
// always starts again cannot hold a shutdown for ever.
template <class PendingById, class Cancel>
void cancelUntilQuiet(const PendingById& pending, Cancel cancel) {
  for (int pass = 0; pass < 16 && !pending.empty(); ++pass) {
    std::vector<typename PendingById::key_type> ids;
    for (const auto& entry : pending) ids.push_back(entry.first);
    for (const auto& id : ids) cancel(id);
  }
}

}  // namespace eng::net_detail
