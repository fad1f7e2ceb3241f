/*
 * Starts a program with posix_spawn and owns both its process id and the read ends of its pipes.
 * The constructor wires the three standard streams to pipes or /dev/null, the caller may then read
 * output bytes, and wait() gathers the errors and the exit status once. The destructor kills and
 * reaps a child that is still running, so none outlives its object.
 */
#include "tools/kill_soak/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace kill_soak {
namespace {

// Resetting the descriptor to -1 makes a second call harmless, which the constructor and
// destructor rely on.
void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Options& options) {
  int out[2] = {-1, -1};
  int err[2] = {-1, -1};
  // Close-on-exec keeps the original pipe ends out of the child; the copies that adddup2 makes as
  // 1 and 2 do stay open there.
  if (options.pipeOutput && ::pipe2(out, O_CLOEXEC) != 0) return;
  if (options.keepErrors && ::pipe2(err, O_CLOEXEC) != 0) {
    closeFd(out[0]);
    closeFd(out[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (options.pipeOutput) posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  else posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (options.keepErrors) posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  else posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  for (const auto& e : options.environment) envText.push_back(e);
  std::vector<char*> env;
  // Pointers are taken only once envText is complete, because growing the vector could move the
  // strings.
  for (auto& e : envText) env.push_back(e.data());
  env.push_back(nullptr);

  if (::posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), env.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write ends, or reads from the pipes would never see the end after the
  // child exits.
  closeFd(out[1]);
  closeFd(err[1]);
  outFd_ = out[0];
  errFd_ = err[0];
  if (pid_ <= 0) {
    closeFd(outFd_);
    closeFd(errFd_);
  }
}

ChildProcess::~ChildProcess() {
  if (running()) {
    kill();
    wait();
  }
  closeFd(outFd_);
  closeFd(errFd_);
}

bool ChildProcess::readOutputByte() {
  if (outFd_ < 0) return false;
  char byte = 0;
  for (;;) {
    const ssize_t n = ::read(outFd_, &byte, 1);
    if (n == 1) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

void ChildProcess::kill() {
  if (running()) ::kill(pid_, SIGKILL);
}

int ChildProcess::wait() {
  if (pid_ <= 0) return -1;
  if (!waited_) {
    // Standard error is drained before waitpid: a child blocked on a full pipe would never exit.
    if (errFd_ >= 0) {
      char buf[4096];
      for (;;) {
        const ssize_t n = ::read(errFd_, buf, sizeof buf);
        if (n > 0) errors_.append(buf, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR) continue;
        else break;
      }
    }
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    waited_ = true;
  }
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  // A child ended by SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(status_)) return 128 + WTERMSIG(status_);
  return -1;
}

}  // namespace kill_soak
