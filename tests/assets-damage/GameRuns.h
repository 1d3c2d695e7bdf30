#pragma once

#include "tests/assets-damage/HeardSounds.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace asset_damage {

// What one bounded headless run saw.
struct RunReport {
    // How far the run got: "logo", "title", "hangar" for the title run; "battle", "boss",
    // "statistics" for the level.
    std::string reached;
    int frames = 0;
    // Every engine log line written during the run.
    std::vector<std::string> log;
    // The sounds asked for, by file; empty when the mixer could not be opened.
    std::map<std::string, SoundUse> sounds;
    bool mixerOpened = false;
    // The files of the asset folder the run opened, named relative to it.
    std::set<std::string> opened;
};

// The logo, the title screen, then Enter on the title to the hangar, a touch on its arrow to
// the next plane and a while there, with
// the assets of `assets` alone and real sound on SDL's dummy driver. At most about 20 s of
// game time.
RunReport runTitleAndHangar(const std::filesystem::path& assets);

// Level 1 straight from the start: 10 s of waves, a homing rocket at the craft (the one bullet
// with a particle trail), then the boss called at once, shot down as
// soon as it can be hit (the craft made too tough to be lost meanwhile), through the landing
// to the statistics. At most about 40 s of game time.
RunReport runLevelOne(const std::filesystem::path& assets);

} // namespace asset_damage
