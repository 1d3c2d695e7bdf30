#include "tests/soak/CrashNote.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace soak {

namespace {

// Read by the handlers, which may run at any moment: plain values only.
volatile std::sig_atomic_t noted = 0;
std::uint64_t notedSeed = 0;
volatile std::uint64_t notedStep = 0;

// Formats with nothing but writes: the process may be half dead.
void writeText(const char* text) {
    const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    static_cast<void>(ignored);
}

void writeNumber(std::uint64_t value) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* at = end;
    do {
        *--at = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    const ssize_t ignored = ::write(STDERR_FILENO, at, static_cast<std::size_t>(end - at));
    static_cast<void>(ignored);
}

void report() {
    if (!noted) {
        return;
    }
    noted = 0;
    writeText("\nsoak: the process died at seed ");
    writeNumber(notedSeed);
    writeText(", step ");
    writeNumber(notedStep);
    writeText("; replay it with CIRRUS_SOAK_SEED=");
    writeNumber(notedSeed);
    writeText(" (CIRRUS_SOAK_TRACE=1 prints every input)\n");
}

#if !defined(__SANITIZE_ADDRESS__)
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

void onSignal(int signal) {
    report();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

} // namespace

CrashNote::CrashNote(std::uint64_t seed) {
    notedSeed = seed;
    notedStep = 0;
    noted = 1;
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps its own crash handlers (and their report); it calls this as it dies.
    __sanitizer_set_death_callback(report);
#else
    for (int signal : kSignals) {
        std::signal(signal, onSignal);
    }
#endif
}

CrashNote::~CrashNote() {
    noted = 0;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(nullptr);
#else
    for (int signal : kSignals) {
        std::signal(signal, SIG_DFL);
    }
#endif
}

void CrashNote::atStep(std::uint64_t step) { notedStep = step; }

} // namespace soak
