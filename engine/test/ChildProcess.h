#pragma once
// A forked child for process-level tests (kills, resource limits, other users): the child runs a
// function and reports lines back through a pipe; the parent reads them, waits or kills.

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::test {

class ChildProcess {
 public:
  // Forks; the child runs `body` and ends with _exit(0) (no destructors, no exit handlers: like a
  // crash right after it), or _exit(3) after reporting "exception: <what>" if it throws.
  explicit ChildProcess(const std::function<void(ChildProcess&)>& body);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Kills a child still running.
  ~ChildProcess();

  // In the child: one line to the parent (no line breaks inside).
  void Report(std::string_view line);
  // In the child: moves the report pipe to `fd` or above and closes every other descriptor from
  // 3 below it, so that a descriptor limit counts from 3.
  void KeepOnlyReportPipe(int fd = 512);

  // In the parent: the next reported line; none once the child has ended and everything is read.
  std::optional<std::string> NextLine();
  // In the parent: every line until the child ends, then its exit.
  std::string ReadAll();
  void Kill();  // SIGKILL, then waits
  // Waits for the end: the exit code, or 128 + signal when killed.
  int Wait();

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string buffer_;
  std::optional<int> status_;
};

}  // namespace engine::test
