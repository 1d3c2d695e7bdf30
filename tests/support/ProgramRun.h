#pragma once

#include "tests/support/FileText.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_support {

// What a run of a program left: its exit code (-1: it did not exit, a signal ended it) and
// what it wrote to stdout and stderr.
struct ProgramOutcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `args` (quoted by the caller as a shell would need), its output caught
// in files of `folder`; `environment` goes before it ("TMPDIR=/x", "cd DIR &&").
inline ProgramOutcome runProgram(const std::string& program, const std::string& args,
                                 const std::filesystem::path& folder,
                                 const std::string& environment = "") {
    const std::filesystem::path out = folder / "program-out.txt";
    const std::filesystem::path err = folder / "program-err.txt";
    const std::string command = environment + " '" + program + "' " + args + " >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    ProgramOutcome outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = fileText(out);
    outcome.err = fileText(err);
    return outcome;
}

// The digest a summary line ends its game fields with ("... digest=0123456789abcdef"); empty
// when there is none.
inline std::string summaryDigest(const std::string& line) {
    const std::size_t field = line.find(" digest=");
    return field == std::string::npos ? std::string() : line.substr(field + 8, 16);
}

} // namespace test_support
