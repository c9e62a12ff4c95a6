/*
 * Gives window tests a display by starting one Xvfb process per test program and pointing DISPLAY
 * at it. Ensure does the work on its first call and keeps the outcome in a static Server, so later
 * calls return the same answer. The server's number comes back through a pipe, and the static's
 * destructor ends the process at exit.
 */
#include "tests/desktop/support/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace desktoptest {

namespace {

struct Server {
  pid_t pid = -1;
  bool tried = false;
  bool ready = false;
  std::string why;

  ~Server() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      // Waiting after the signal reaps the child, so no zombie is left.
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
  }
};

Server& TheServer() {
  static Server server;
  return server;
}

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

// Starts Xvfb with -displayfd and reads the display number it chose; empty on failure.
std::string StartXvfb(const std::string& binary, Server& server) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives the test program
    ::close(fds[0]);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    // The pipe's write end stays open across exec, and Xvfb is told its descriptor number as text.
    const std::string fd = std::to_string(fds[1]);
    ::execl(binary.c_str(), binary.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "2200x2200x24", "-nolisten",
            "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  // Stored before the number is read, so the destructor ends the child even if startup fails.
  server.pid = pid;
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The 15 seconds apply to each byte, not to the whole number. If exec fails, the child's exit
  // closes the pipe and read returns 0, which ends the loop at once.
  while (::poll(&p, 1, 15000) > 0) {
    char c = 0;
    if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  ::close(fds[0]);
  return number;
}

}  // namespace

bool VirtualDisplay::Ensure(std::string& why) {
  Server& s = TheServer();
  if (!s.tried) {
    // Set before the attempt, so a failure is not retried by every test.
    s.tried = true;
    const std::string xvfb = FindOnPath("Xvfb");
    if (!xvfb.empty()) {
      const std::string number = StartXvfb(xvfb, s);
      if (!number.empty()) {
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
        s.ready = true;
      } else {
        s.why = "Xvfb did not start: window test skipped";
      }
    } else if (const char* d = std::getenv("DISPLAY"); d && *d) {
      s.ready = true;
    } else {
      s.why =
          "no display: xvfb-run and Xvfb are missing (package xvfb, installed by scripts/setup.sh); window test "
          "skipped";
    }
  }
  why = s.why;
  return s.ready;
}

}  // namespace desktoptest
