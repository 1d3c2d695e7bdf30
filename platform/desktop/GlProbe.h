#pragma once

#include <optional>
#include <string>

namespace host {

// The GL_RENDERER string of the OpenGL this display offers ("llvmpipe (LLVM 15.0.6, 256
// bits)", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), read from a throwaway context on a hidden
// window. Nothing when no context can be made.
//
// The context is made in a short-lived child process: a GL driver once loaded stays in the
// process (Mesa's software rasteriser keeps tens of megabytes and its threads' stacks), which a
// game that then draws without OpenGL should not carry. Call it before SDL starts in this
// process: the child starts its own.
std::optional<std::string> probeGlRenderer();

} // namespace host
