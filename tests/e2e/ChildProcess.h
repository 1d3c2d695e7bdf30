#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A program started for a test, with its output in files. The destructor kills it if it still
// runs.
class ChildProcess {
public:
    // Starts `program` with `args`, the test's environment plus `environment` ("NAME=value"),
    // and standard output and error written to the two files. Fails the test when it cannot.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment, const std::string& outFile,
                 const std::string& errFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid > 0; }
    bool isRunning();
    // The exit code once it exited within `seconds`; nullopt when it is still running or was
    // killed by a signal.
    std::optional<int> waitForExit(double seconds);
    pid_t getPid() const { return pid; }
    // How it ended ("exit code 0", "killed by signal 11"); "running" while it runs.
    std::string describeEnd();

private:
    pid_t pid = -1;
    std::optional<int> status;
};

// Runs a command line through the shell and returns its exit code (-1 when it did not exit).
int runCommand(const std::string& command);

// The full path of a program found along PATH; empty when there is none.
std::string findProgram(const std::string& name);

} // namespace e2e
