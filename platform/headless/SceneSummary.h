#pragma once

#include <cstdint>
#include <string>

namespace host {

// The class of the running scene's layer ("CMainUILayer"): every screen is a scene holding
// one layer. "none" without a running scene, "empty" for a scene without a layer.
std::string runningLayerClassName();

// The line a finished run prints: "frames=600 scene=CMainUILayer", then the application's own
// fields (Application::summaryFields) when it has any, then "digest=<16 hex digits>", the
// digest of the game's state as the run ended (the one its replay ends with), when given.
std::string runSummary(std::uint64_t frames, const std::string& layerClass,
                       const std::string& appFields, const std::string& digest = {});

} // namespace host
