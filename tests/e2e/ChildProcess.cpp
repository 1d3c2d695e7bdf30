/*
 * Forks and execs a program with its output sent to two files, then follows it to its end. Only
 * isRunning() stores the wait status; waitForExit() and describeEnd() call it first and then
 * decode what it kept. The destructor asks it too, so a child already collected is never
 * signalled.
 */
#include "tests/e2e/ChildProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& environment, const std::string& outFile,
                           const std::string& errFile) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        env.emplace_back(*e);
    }
    for (const std::string& extra : environment) {
        // The name keeps its '=', so "DISPLAY=:5" replaces "DISPLAY=:0" but not "DISPLAY_X=1". A
        // later extra also replaces an earlier one: "SDL_AUDIODRIVER=dummy" followed by
        // "SDL_AUDIODRIVER=disk" leaves only disk.
        const std::string name = extra.substr(0, extra.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        env.push_back(extra);
    }
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());

    // These pointers reach into the strings of `argv` and `env`, which must not change before
    // execve; both lists end with a null pointer, as it requires.
    std::vector<char*> argvPtrs;
    for (std::string& a : argv) {
        argvPtrs.push_back(a.data());
    }
    argvPtrs.push_back(nullptr);
    std::vector<char*> envPtrs;
    for (std::string& e : env) {
        envPtrs.push_back(e.data());
    }
    envPtrs.push_back(nullptr);

    pid = fork();
    if (pid == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
        }
        if (err >= 0) {
            dup2(err, STDERR_FILENO);
        }
        execve(program.c_str(), argvPtrs.data(), envPtrs.data());
        // Reached only when execve fails: started() is still true, and the failure shows as exit
        // code 127. _exit skips the exit handlers and stdio buffers copied from the test process.
        _exit(127);
    }
    if (pid < 0) {
        ADD_FAILURE() << "cannot start " << program;
    }
}

ChildProcess::~ChildProcess() {
    if (isRunning()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

bool ChildProcess::isRunning() {
    if (pid <= 0 || status) {
        return false;
    }
    int raw = 0;
    // WNOHANG makes waitpid return 0 at once while the child runs. A child can be collected only
    // once, so its status is kept for later calls.
    if (waitpid(pid, &raw, WNOHANG) == pid) {
        status = raw;
        return false;
    }
    return true;
}

std::optional<int> ChildProcess::waitForExit(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (isRunning() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!status || !WIFEXITED(*status)) {
        return std::nullopt;
    }
    return WEXITSTATUS(*status);
}

std::string ChildProcess::describeEnd() {
    if (isRunning() || !status) {
        return "running";
    }
    if (WIFEXITED(*status)) {
        return "exit code " + std::to_string(WEXITSTATUS(*status));
    }
    return "killed by signal " + std::to_string(WTERMSIG(*status));
}

int runCommand(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        // The first executable match in PATH order wins; empty entries are skipped.
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

} // namespace e2e
