#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace kill_soak {

// A program started without a shell. Its standard output comes through `output()` when asked
// for; its standard error is kept in `errorText()` when asked for, else discarded.
class ChildProcess {
 public:
  struct Options {
    bool pipeOutput = false;
    bool keepErrors = false;
    std::vector<std::string> environment;  // "NAME=value" added to this program's own
  };
  // Starts `argv[0]` (a path) with the arguments; `running()` is false when it could not start.
  ChildProcess(const std::vector<std::string>& argv, const Options& options);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool running() const { return pid_ > 0 && !waited_; }
  // Reads one byte of the child's output; false at its end.
  bool readOutputByte();
  void kill();
  // Waits for the end, collecting the standard error when kept; the exit code, or 128 + the
  // signal that ended it, or -1 when it never started.
  int wait();
  const std::string& errorText() const { return errors_; }

 private:
  pid_t pid_ = -1;
  int outFd_ = -1;
  int errFd_ = -1;
  bool waited_ = false;
  int status_ = -1;
  std::string errors_;
};

}  // namespace kill_soak
