// Child processes for the tests that run the real program or X tools.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

struct ProcessResult {
  int exit_status = -1;  // -1 when it did not exit normally
  std::string output;    // stdout and stderr together
};

// Runs argv[0] (looked up in PATH) with extra environment entries, waits, and
// returns its status and output.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& env = {});
// Starts it without waiting; its output goes to /dev/null. Returns the pid or -1.
pid_t StartProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});
// Waits up to timeout_ms for the child to end; its exit status, or -1 (still running or killed).
int WaitProcess(pid_t pid, int timeout_ms);
