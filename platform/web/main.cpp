// The game's web page: finds the preloaded assets and the saved data folder, opens the canvas
// and hands the browser's animation frames to the game.

#include "Classes/app/AppDelegate.h"

#include "platform/headless/SceneSummary.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebSaves.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

namespace {

// The page lives as long as its tab: these are never torn down.
host::WebHost& webHost() {
    static host::WebHost* host = new host::WebHost();
    return *host;
}

} // namespace

// The page's script calls this when the page is hidden or left.
extern "C" void cirrusPageHidden() {
    webHost().onPageHidden();
}

// For the page's test and its measurements: the running screen's layer ("CMainUILayer"), and
// the update + draw time of the last animation frame that stepped the game, in milliseconds.
extern "C" const char* cirrusRunningScreen() {
    static std::string name;
    name = host::runningLayerClassName();
    return name.c_str();
}

extern "C" double cirrusLastFrameMs() {
    return webHost().getLastFrameMs();
}

int main() {
    // The page's script preloaded the assets here and read the saved folder back from
    // IndexedDB before main runs.
    engine::FileUtils::getInstance().setSearchPaths({"/assets"});
    engine::FileUtils::getInstance().setWritablePath(host::kWebDataFolder);
    host::keepSavesAfterEveryWrite();

    std::string error;
    if (!webHost().open(error)) {
        std::fprintf(stderr, "cirrus: %s\n", error.c_str());
        return 1;
    }
    // "?peak-fight" starts in boss 3's heaviest moment, held there, for measuring.
    const std::string query = emscripten_run_script_string("location.search");
    AppDelegate::LaunchOptions options;
    options.peakFight = query.find("peak-fight") != std::string::npos;
    static AppDelegate* app = new AppDelegate(options);
    webHost().start(*app);
    return 0;
}
