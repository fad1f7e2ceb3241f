/*
 * Sorts a task's stored failure into one worth logging or one that ends quietly.
 */
#include "engine/async/task.hpp"

#include "engine/core/log.hpp"

namespace eng::detail {

namespace {
std::string describe(const std::exception_ptr& e, bool* canceled) {
  *canceled = false;
  // An exception_ptr can only be examined by rethrowing it, and it must not be null. The two quiet
  // types derive from std::runtime_error, so their handlers have to stand before the one for
  // std::exception.
  try {
    std::rethrow_exception(e);
  } catch (const OperationCanceled&) {
    *canceled = true;
    return "canceled";
  } catch (const BrokenPromise& b) {
    *canceled = true;  // the other side went away: as quiet as a cancellation
    return b.what();
  } catch (const std::exception& x) {
    return x.what();
  } catch (...) {
    return "unknown failure";
  }
}
}  // namespace

void reportUnobservedFailure(const std::exception_ptr& e) {
  bool canceled = false;
  std::string text = describe(e, &canceled);
  if (!canceled) Log::error("unobserved task failure: {}", text);
}

void reportDetachedFailure(const std::exception_ptr& e, const char* what) {
  bool canceled = false;
  std::string text = describe(e, &canceled);
  if (!canceled) Log::error("{} failed: {}", what, text);
}

}  // namespace eng::detail
