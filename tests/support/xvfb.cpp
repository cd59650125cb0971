#include "tests/support/xvfb.h"

#include "platform/backend.h"
#include "tests/support/engine_reset.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// Starts Xvfb on display number, its messages going to log; the pid once the
// server is ready, or -1 when it could not start.
pid_t StartServer(int number, const std::string& log) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  std::string display = ":" + std::to_string(number), fd = std::to_string(fds[1]);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) dup2(out, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
           "-nolisten", "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // The server writes its display number and a line end once it listens.
  std::string written;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') written += c;
  close(fds[0]);
  if (written.empty() && pid > 0) {
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Another server may already answer on a display number without this one
// seeing its lock file (a separate /tmp); then clients would reach that one,
// so such a number is given up and the next one tried.
void XvfbTest::SetUp() {
  if (const char* outer = std::getenv("DISPLAY")) outer_display_ = outer;
  std::string log = "/tmp/skyfang-xvfb-" + std::to_string(getpid()) + ".log";
  int first = 100 + getpid() % 4000;
  for (int number = first; number < first + 20; ++number) {
    pid_t pid = StartServer(number, log);
    if (pid <= 0) continue;
    if (ReadFile(log).find("already running") == std::string::npos) {
      xvfb_ = pid;
      display_ = ":" + std::to_string(number);
      unlink(log.c_str());
      return;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  unlink(log.c_str());
  GTEST_SKIP() << "Xvfb could not start";
}

void XvfbTest::OpenWindowsHere() {
  // SDL's window brings Mesa's software GL driver in, and quitting SDL video at each case's end
  // takes it out again; what the driver allocated is then lost in a module already unmapped, a
  // leak report nobody can name. Kept loaded, its memory stays in view of the leak check.
  static void* const gl_driver_kept =
      dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
  (void)gl_driver_kept;
  opened_here_ = true;
  setenv("DISPLAY", display_.c_str(), 1);
  platform::SelectBackend(platform::Backend::Sdl);
}

void XvfbTest::TearDown() {
  if (opened_here_) {
    // This process's windows and SDL video let go while their server still answers: once it has
    // gone, the first call on the connection would end the process.
    test::ResetEngine();
    platform::SelectBackend(platform::Backend::Headless);
    if (outer_display_)
      setenv("DISPLAY", outer_display_->c_str(), 1);
    else
      unsetenv("DISPLAY");
  }
  if (window_manager_ > 0) {
    kill(window_manager_, SIGTERM);
    waitpid(window_manager_, nullptr, 0);
  }
  if (xvfb_ <= 0) return;
  kill(xvfb_, SIGTERM);
  waitpid(xvfb_, nullptr, 0);
}

std::string XvfbTest::FindWindow(pid_t pid) const {
  for (int attempt = 0; attempt < 300; ++attempt) {
    ProcessResult r = X({"xdotool", "search", "--pid", std::to_string(pid), "--name", "^SKYFANG$"});
    if (r.exit_status == 0 && !r.output.empty()) return r.output.substr(0, r.output.find('\n'));
    usleep(50 * 1000);
  }
  return {};
}

bool XvfbTest::StartWindowManager() {
  window_manager_ = StartProcess({"openbox", "--sm-disable"}, {DisplayEnv()});
  if (window_manager_ <= 0) return false;
  // It manages the screen once the root window names it.
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (X({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).output.find("window id") !=
        std::string::npos)
      return true;
    usleep(25 * 1000);
  }
  return false;
}
