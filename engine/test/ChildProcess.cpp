/*
 * Forks in the constructor and links the two processes by a pipe: the child writes lines with
 * Report, the parent cuts them out of the stream in NextLine. The parent closes its copy of the
 * write end, since read would otherwise not see the end of the stream when the child ends. Once
 * status_ is set, Kill and the destructor no longer signal the pid, which the system may have
 * given to another process.
 */
#include "engine/test/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>
#include <stdexcept>

namespace engine::test {

ChildProcess::ChildProcess(const std::function<void(ChildProcess&)>& body) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("ChildProcess: no pipe");
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("ChildProcess: fork failed");
  if (pid_ == 0) {
    ::close(fds[0]);
    fd_ = fds[1];
    try {
      body(*this);
    } catch (const std::exception& e) {
      Report(std::string("exception: ") + e.what());
      ::_exit(3);
    } catch (...) {
      Report("exception");
      ::_exit(3);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  fd_ = fds[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !status_) Kill();
  if (fd_ >= 0) ::close(fd_);
}

void ChildProcess::Report(std::string_view line) {
  std::string out(line);
  out += '\n';
  for (std::size_t done = 0; done < out.size();) {
    const ssize_t n = ::write(fd_, out.data() + done, out.size() - done);
    if (n <= 0) ::_exit(4);
    done += static_cast<std::size_t>(n);
  }
}

void ChildProcess::KeepOnlyReportPipe(int fd) {
  // From 4 with fd 512, the pipe moves to 512 and 3 to 511 are closed; from 600 it stays there and
  // 3 to 599 are closed.
  if (fd_ < fd) {
    if (::dup2(fd_, fd) < 0) ::_exit(5);
    ::close(fd_);
    fd_ = fd;
  }
  for (int other = 3; other < fd_; ++other) ::close(other);
}

std::optional<std::string> ChildProcess::NextLine() {
  for (;;) {
    // One read may bring several lines or part of one, so what follows the first line break stays
    // in buffer_ for the next call.
    if (const auto end = buffer_.find('\n'); end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return line;
    }
    char chunk[4096];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

std::string ChildProcess::ReadAll() {
  std::string all;
  while (auto line = NextLine()) all += *line + "\n";
  return all;
}

void ChildProcess::Kill() {
  if (pid_ > 0 && !status_) ::kill(pid_, SIGKILL);
  Wait();
}

int ChildProcess::Wait() {
  if (!status_) {
    int raw = 0;
    pid_t got;
    while ((got = ::waitpid(pid_, &raw, 0)) < 0 && errno == EINTR) {
    }
    // Exit code 3 gives 3, SIGKILL (9) gives 137, and a failed waitpid gives 255.
    status_ = got < 0 ? 255 : WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  }
  return *status_;
}

}  // namespace engine::test
