#include "platform/desktop/GlProbe.h"

#include <SDL.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

namespace host {

namespace {

// From the OpenGL headers, which the game does not otherwise need.
constexpr unsigned int kGlRenderer = 0x1F01;
using GetString = const unsigned char* (*)(unsigned int);

// A driver that hangs making a context must not keep the game from starting.
constexpr int kAnswerTimeoutMs = 5000;

std::string rendererOfThisProcess() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return {};
    }
    std::string name;
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16,
                                          16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) {
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
            if (text) {
                name = reinterpret_cast<const char*>(text);
            }
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return name;
}

} // namespace

std::optional<std::string> probeGlRenderer() {
    int ends[2];
    if (pipe(ends) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(ends[0]);
        const std::string name = rendererOfThisProcess();
        const ssize_t written = write(ends[1], name.data(), name.size());
        // Straight out: the parent's exit handlers are not the child's to run.
        _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
    }
    close(ends[1]);
    std::string answer;
    std::array<char, 256> chunk{};
    pollfd waiting{ends[0], POLLIN, 0};
    while (poll(&waiting, 1, kAnswerTimeoutMs) > 0) {
        const ssize_t got = read(ends[0], chunk.data(), chunk.size());
        if (got <= 0) {
            break;
        }
        answer.append(chunk.data(), static_cast<std::size_t>(got));
    }
    close(ends[0]);
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == 0) {
        // Still stuck in the driver after the timeout.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.empty()) {
        return std::nullopt;
    }
    return answer;
}

} // namespace host
