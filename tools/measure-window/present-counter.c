/* Counts the frames a program shows, for tools/measure-window.sh: preloaded (LD_PRELOAD) into
 * any program that draws through SDL_RenderPresent, it counts the presents and, on SIGUSR1,
 * appends one line to the file named by PRESENT_COUNTER_FILE:
 *     presents=<count> late=<gaps over 25 ms> seconds=<monotonic time>
 * so the measuring script takes the difference of two lines. With PRESENT_COUNTER_FIRST naming a
 * file, the first present also writes the time of day it happened at, in nanoseconds, there (for
 * the start-up time, against the time the script launched the program). It needs nothing of the
 * program.
 * Built by the script with -D_GNU_SOURCE (for RTLD_NEXT). */
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdint.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static atomic_ulong presents;
static atomic_ulong late;
static int64_t lastPresentNs;
static int (*realPresent)(void*);

static char* putNumber(char* out, unsigned long value);
static void writeFirstPresent(void);

static int64_t nowNs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

void SDL_RenderPresent(void* renderer) {
    if (!realPresent) {
        *(void**)&realPresent = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    }
    if (realPresent) {
        realPresent(renderer);
    }
    const int64_t now = nowNs();
    if (lastPresentNs != 0 && now - lastPresentNs > 25000000) {
        atomic_fetch_add(&late, 1);
    }
    lastPresentNs = now;
    if (atomic_fetch_add(&presents, 1) == 0) {
        writeFirstPresent();
    }
}

/* Only async-signal-safe calls from here on: the numbers are written out by hand. */
static char* putNumber(char* out, unsigned long value) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = (char)('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0) {
        *out++ = digits[--n];
    }
    return out;
}

static char* putText(char* out, const char* text) {
    while (*text) {
        *out++ = *text++;
    }
    return out;
}

static void writeFirstPresent(void) {
    const char* path = getenv("PRESENT_COUNTER_FIRST");
    if (!path) {
        return;
    }
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    char line[32];
    char* out = putNumber(line, (unsigned long)t.tv_sec * 1000000000UL + (unsigned long)t.tv_nsec);
    *out++ = '\n';
    const int fd = open(path, O_WRONLY | O_TRUNC | O_CREAT, 0644);
    if (fd >= 0) {
        ssize_t written = write(fd, line, (size_t)(out - line));
        (void)written;
        close(fd);
    }
}

static void report(int signal) {
    (void)signal;
    const char* path = getenv("PRESENT_COUNTER_FILE");
    if (!path) {
        return;
    }
    const int64_t now = nowNs();
    char line[160];
    char* out = putText(line, "presents=");
    out = putNumber(out, atomic_load(&presents));
    out = putText(out, " late=");
    out = putNumber(out, atomic_load(&late));
    out = putText(out, " seconds=");
    out = putNumber(out, (unsigned long)(now / 1000000000));
    *out++ = '.';
    const unsigned long micros = (unsigned long)(now % 1000000000 / 1000);
    for (unsigned long scale = 100000; scale > 0; scale /= 10) {
        *out++ = (char)('0' + micros / scale % 10);
    }
    *out++ = '\n';
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd >= 0) {
        ssize_t written = write(fd, line, (size_t)(out - line));
        (void)written;
        close(fd);
    }
}

__attribute__((constructor)) static void installReport(void) {
    struct sigaction action = {0};
    action.sa_handler = report;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGUSR1, &action, NULL);
}
