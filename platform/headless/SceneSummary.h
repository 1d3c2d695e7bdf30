#pragma once

#include <cstdint>
#include <string>

namespace host {

// The class of the running scene's layer ("CMainUILayer"): every screen is a scene holding
// one layer. "none" without a running scene, "empty" for a scene without a layer.
std::string runningLayerClassName();

// The line a finished run prints: "frames=600 scene=CMainUILayer", naming the running layer
// or the one given.
std::string runSummary(std::uint64_t frames);
std::string runSummary(std::uint64_t frames, const std::string& layerClass);

} // namespace host
