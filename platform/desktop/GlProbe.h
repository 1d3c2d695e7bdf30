#pragma once

#include <optional>
#include <string>

namespace host {

// The GL_RENDERER string of the OpenGL this display offers ("llvmpipe (LLVM 15.0.6, 256
// bits)", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), read from a throwaway context on a hidden
// window that is gone again when this returns. Nothing when no context can be made. SDL's video
// system must be running.
std::optional<std::string> probeGlRenderer();

} // namespace host
