#pragma once

#include "engine/base/Log.h"

#include <memory>

class AppDelegate;
namespace host {
class HeadlessHost;
}

namespace bench {

// A battle launched as `cirrus --battle N` does, on the headless host, with the generated
// assets and a data folder of its own. The logo is replaced by the battle on the first step,
// which the constructor runs.
class HeadlessBattle {
public:
    explicit HeadlessBattle(int level, int plane = 1);
    ~HeadlessBattle();
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    // One game step, drawn into the null renderer (the host is asked for every picture).
    void step();

private:
    engine::LogCapture quiet; // keeps the battle's log lines out of the table
    std::unique_ptr<host::HeadlessHost> host;
    std::unique_ptr<AppDelegate> app;
};

} // namespace bench
