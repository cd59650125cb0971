#include "tests/support/xvfb.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

void XvfbTest::SetUp() {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string fd = std::to_string(fds[1]);
  xvfb_ = fork();
  if (xvfb_ == 0) {
    close(fds[0]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // The server writes the display number and a line end, maybe in two writes;
  // the pipe stays open until both are in.
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) GTEST_SKIP() << "Xvfb could not start";
  display_ = ":" + number;
}

void XvfbTest::TearDown() {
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
