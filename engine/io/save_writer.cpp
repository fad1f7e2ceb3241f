/*
 * Writes files for its callers in one of three ways: inside submit, on a worker thread, or when a
 * manual round is asked for. The last two share one path: submit queues a job, writeRound moves
 * the queue to the in-flight list and writes it with the lock released, and the outcomes wait
 * until deliver passes them to note, which logs and calls back. The mutex guards the queue, both
 * lists and the counters. The log state is unguarded and stays off the worker, so submit, flush
 * and deliver belong on one thread.
 */
#include "engine/io/save_writer.hpp"

#include <algorithm>
#include <chrono>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/system.hpp"

namespace eng::io {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The engine's side of its writer: outcomes each frame, and every queued save on the disk before
// the program may be stopped (focus loss, pause) or ends.
class SaveWriterSystem final : public EngineSystem {
 public:
  explicit SaveWriterSystem(std::shared_ptr<SaveWriter> writer) : writer_(std::move(writer)) {}
  void lateUpdate() override { writer_->deliver(); }
  void suspend() override { writer_->flush(); }
  void shutdown() override { writer_->flush(); }
  const std::shared_ptr<SaveWriter>& writer() const { return writer_; }

 private:
  std::shared_ptr<SaveWriter> writer_;
};

std::string nameOf(const std::filesystem::path& path, const std::string& name) {
  return name.empty() ? path.filename().string() : name;
}

}  // namespace

// Creates the missing parent first, because writeFileAtomic needs it to exist; a bare file name
// has none to create.
IoStatus SaveDisk::replace(const std::filesystem::path& path, std::string_view bytes, FolderFlushes& later) {
  if (path.has_parent_path())
    if (IoStatus made = createFolders(path.parent_path()); !made) return made;
  return writeFileAtomic(path, bytes, &later);
}

IoStatus SaveDisk::flushFolders(FolderFlushes& later) { return later.flush(); }

SaveWriter::SaveWriter() : SaveWriter(Options{}) {}

SaveWriter::SaveWriter(Options options)
    : mode_(options.mode), disk_(options.disk ? std::move(options.disk) : std::make_shared<SaveDisk>()) {}

SaveWriter::~SaveWriter() {
  if (worker_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    // The worker empties the queue before it ends.
    worker_.join();
  } else if (mode_ == Mode::Manual) {
    writeQueued();
  }
  if (mode_ == Mode::Inline) {
    // The task that submit leaves for the frame's end holds a bare `this`, so it must not outlive
    // the writer.
    if (auto* e = Engine::current()) e->runFrameEndNow(this);
    flushInlineFolders();
  }
  // After the join, so that the worker's last outcomes are there; done callbacks can therefore run
  // inside this destructor.
  deliver();
}

std::shared_ptr<SaveWriter> SaveWriter::find(Engine& engine) {
  auto* system = engine.system<SaveWriterSystem>();
  return system ? system->writer() : nullptr;
}

std::shared_ptr<SaveWriter> SaveWriter::install(Engine& engine, Options options) {
  if (auto existing = find(engine)) return existing;
  auto writer = std::make_shared<SaveWriter>(std::move(options));
  engine.addSystem(std::make_unique<SaveWriterSystem>(writer));
  return writer;
}

// Only inline does the returned status tell how the write went; when queued, success means
// accepted and the result reaches `done`.
IoStatus SaveWriter::submit(std::filesystem::path path, std::string bytes, std::string name, Done done) {
  if (mode_ == Mode::Inline) {
    {
      std::lock_guard lock(mutex_);
      ++stats_.submitted;
      ++stats_.writes;
    }
    Outcome o{path, std::move(name), disk_->replace(path, bytes, inlineFolders_), std::move(done)};
    const IoStatus status = o.status;
    if (!status) {
      std::lock_guard lock(mutex_);
      ++stats_.refused;
    }
    note(o);
    // A frame's saves (a merge writes two records) share one flush of their folder.
    Engine* engine = Engine::current();
    if (engine && engine->inFrame() && !inlineFolders_.empty())
      engine->atFrameEnd(this, [this] { flushInlineFolders(); });
    else
      flushInlineFolders();
    return status;
  }
  {
    std::lock_guard lock(mutex_);
    ++stats_.submitted;
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    // One queued job per path, the newest bytes winning: three submits of a file before a round
    // count 3 submitted but 1 write. A replaced job's `done` is never called.
    auto it = std::find_if(queued_.begin(), queued_.end(), [&](const Job& j) { return j.path == path; });
    if (it != queued_.end()) {
      it->bytes = std::move(shared);
      it->name = std::move(name);
      it->done = std::move(done);
    } else {
      queued_.push_back(Job{std::move(path), std::move(shared), std::move(name), std::move(done)});
    }
  }
  if (mode_ == Mode::Thread) {
    startThread();
    wake_.notify_one();
  }
  return {};
}

std::optional<std::string> SaveWriter::unwritten(const std::filesystem::path& path) const {
  std::lock_guard lock(mutex_);
  // The queued bytes are newer than those under way.
  for (const auto* jobs : {&queued_, &inFlight_})
    for (const Job& j : *jobs)
      if (j.path == path) return *j.bytes;
  return std::nullopt;
}

void SaveWriter::refuse(const std::filesystem::path& path, std::string_view name, std::string_view why) {
  note(Outcome{path, std::string(name), IoStatus{std::string(why)}, {}});
}

// Once this returns, no earlier submit can still write the path: queued jobs are gone, without a
// call to their `done`, and one under way has finished.
void SaveWriter::drop(const std::filesystem::path& path) {
  std::unique_lock lock(mutex_);
  std::erase_if(queued_, [&](const Job& j) { return j.path == path; });
  waitUntil(lock, [&] { return std::none_of(inFlight_.begin(), inFlight_.end(), [&](const Job& j) { return j.path == path; }); });
}

void SaveWriter::flush() {
  if (mode_ == Mode::Manual) {
    while (writeQueued() > 0) {
    }
  } else if (mode_ == Mode::Inline) {
    if (auto* e = Engine::current()) e->runFrameEndNow(this);
    flushInlineFolders();
  } else {
    std::unique_lock lock(mutex_);
    waitUntil(lock, [&] { return queued_.empty() && inFlight_.empty(); });
  }
  // Comes after the wait to pick up the outcomes of the rounds just finished. A save queued by a
  // callback here is not waited for.
  deliver();
}

void SaveWriter::waitUntil(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done) {
  if (done()) return;
  const auto t0 = SteadyClock::now();
  idle_.wait(lock, done);
  ++stats_.waits;
  stats_.waitSeconds += std::chrono::duration<double>(SteadyClock::now() - t0).count();
}

void SaveWriter::deliver() {
  std::vector<Outcome> outcomes;
  {
    std::lock_guard lock(mutex_);
    if (outcomes_.empty()) return;
    // Swapped out so that callbacks run unlocked: one that submits again would otherwise lock a
    // mutex this thread already holds.
    outcomes.swap(outcomes_);
  }
  for (const Outcome& o : outcomes) note(o);
}

void SaveWriter::note(const Outcome& o) {
  // An empty path marks the outcome of a folder flush, so a real save must have one.
  if (o.path.empty()) {
    // The round's files are in place; only whether their renames outlast a power loss is in doubt.
    if (!o.status && !folderFlushFailing_)
      Log::warning("saved files are in place but their folder could not be flushed: {} (not logged again until a flush succeeds)",
                   o.status.error);
    else if (o.status && folderFlushFailing_)
      Log::info("saved files' folders are flushed again");
    folderFlushFailing_ = !o.status;
    return;
  }
  const std::string key = o.path.string();
  const std::string name = nameOf(o.path, o.name);
  if (!o.status) {
    // insert reports true only for a file not yet in the set: three refusals and then a success
    // give one error and one info line.
    if (refusedFiles_.insert(key).second)
      Log::error("cannot save {} to {}: {} (not logged again until a save of it succeeds)", name, key, o.status.error);
  } else if (refusedFiles_.erase(key) > 0) {
    Log::info("saved {} to {} again", name, key);
  }
  if (o.done) o.done(o.status);
}

void SaveWriter::flushInlineFolders() {
  if (inlineFolders_.empty()) return;
  note(Outcome{{}, {}, disk_->flushFolders(inlineFolders_), {}});
}

std::size_t SaveWriter::writeQueued() {
  // Another mode's rounds are the worker's, or done in submit.
  if (mode_ != Mode::Manual) return 0;
  std::unique_lock lock(mutex_);
  return writeRound(lock);
}

// Expects the lock held and returns with it held. Three files in one folder give three outcomes
// plus one for their shared flush, yet the result is 3.
std::size_t SaveWriter::writeRound(std::unique_lock<std::mutex>& lock) {
  if (queued_.empty()) return 0;
  inFlight_.swap(queued_);
  ++stats_.rounds;
  // The jobs are not changed while the lock is down: submit and drop touch only the queue.
  const std::vector<Job>& jobs = inFlight_;
  lock.unlock();
  std::vector<Outcome> outcomes;
  outcomes.reserve(jobs.size() + 1);
  FolderFlushes later;
  for (const Job& j : jobs) outcomes.push_back(Outcome{j.path, j.name, disk_->replace(j.path, *j.bytes, later), j.done});
  if (!later.empty()) outcomes.push_back(Outcome{{}, {}, disk_->flushFolders(later), {}});
  lock.lock();
  // `jobs` refers to inFlight_, so its size is taken before the clear.
  const std::size_t written = jobs.size();
  stats_.writes += written;
  stats_.refused += static_cast<std::uint64_t>(
      std::count_if(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return !o.path.empty() && !o.status; }));
  inFlight_.clear();
  for (auto& o : outcomes) outcomes_.push_back(std::move(o));
  // Comes once the list is cleared and the outcomes are stored: flush and drop test the first, and
  // flush then delivers the second.
  idle_.notify_all();
  return written;
}

void SaveWriter::startThread() {
  if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
}

void SaveWriter::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !queued_.empty(); });
    // Empty here means stopping: with stop_ set and jobs left, a round runs first and the next
    // pass ends the thread.
    if (queued_.empty()) return;
    writeRound(lock);
  }
}

SaveWriterStats SaveWriter::stats() const {
  std::lock_guard lock(mutex_);
  return stats_;
}

}  // namespace eng::io
