// Every file of the game's asset folder removed, garbled and cut in half in turn (pictures also
// swapped for one whose header claims a gigabyte of pixels), each time with a headless run of
// the title and hangar and one of level 1 on real sound: the game never crashes or hangs, logs
// each fault once, reports a widget its layout lacks with the assertion message, stays silent
// for a broken sound and refuses a broken picture from its header. Each row prints a line of
// the table of results.

#include "tests/assets-damage/DamagedAssets.h"
#include "tests/assets-damage/GameRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace asset_damage;

const fs::path kAssets = CIRRUS_TEST_ASSETS_DIR;

// The one line the game writes on purpose: the hangar's coin label says so when it stops
// updating itself. It is no fault.
bool isFault(const std::string& line) {
    return line != "unschedule";
}

std::vector<std::string> faults(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    std::copy_if(log.begin(), log.end(), std::back_inserter(out), isFault);
    return out;
}

bool isAssertion(const std::string& line) {
    return line.find("==NULL") != std::string::npos;
}

// The assertion messages: the operation's signature, the widget's variable name, "==NULL".
std::vector<std::string> assertionMessages(const RunReport& run) {
    static const std::string kPrefix = "Assert failed: ";
    std::vector<std::string> out;
    for (const std::string& line : run.log) {
        if (line.starts_with(kPrefix)) {
            out.push_back(line.substr(kPrefix.size()));
        }
    }
    return out;
}

std::size_t errorLogLines(const RunReport& run) {
    return static_cast<std::size_t>(std::count_if(run.log.begin(), run.log.end(), [](auto& l) {
        return l.starts_with("E/cirrus: ") && isAssertion(l);
    }));
}

std::vector<std::string> linesNaming(const RunReport& run, const std::string& file) {
    std::vector<std::string> out;
    std::copy_if(run.log.begin(), run.log.end(), std::back_inserter(out),
                 [&](const std::string& line) { return line.find(file) != std::string::npos; });
    return out;
}

// A widget layout, as opposed to an armature: what the undamaged file says it is.
bool isWidgetLayout(const std::string& file) {
    if (!file.ends_with(".ExportJson")) {
        return false;
    }
    std::ifstream in(kAssets / file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return std::regex_search(text, std::regex(R"re("kind"\s*:\s*"layout")re"));
}

bool isSound(const std::string& file) {
    return file.ends_with(".ogg") || file.ends_with(".wav");
}

std::string describe(const RunReport& run) {
    const std::size_t lines = faults(run.log).size();
    return run.reached + ", " + std::to_string(lines) + " log line" + (lines == 1 ? "" : "s");
}

// What every run must show, whatever was damaged: it gets all the way through (a broken file
// never blocks the way on), and it logs each fault once.
void expectAGoodRun(const RunReport& run, const std::string& end) {
    EXPECT_EQ(run.reached, end) << "the run stopped short";
    EXPECT_TRUE(run.mixerOpened) << "no sound on SDL's dummy driver";

    // Each fault is written once, however often the game meets it; only the assertion
    // messages come each time their operation runs.
    std::map<std::string, int> counts;
    for (const std::string& line : faults(run.log)) {
        if (!isAssertion(line)) {
            ++counts[line];
        }
    }
    for (const auto& [line, count] : counts) {
        EXPECT_EQ(count, 1) << "written " << count << " times: " << line;
    }

    static const std::regex kMessage(
        R"re(^([A-Za-z_][\w:*&<> ]* )?[A-Za-z_]\w*::[A-Za-z_]\w*\([^()]*\) [A-Za-z_]\w*==NULL$)re");
    const std::vector<std::string> messages = assertionMessages(run);
    for (const std::string& message : messages) {
        EXPECT_TRUE(std::regex_match(message, kMessage))
            << "not an operation's signature, a widget name and ==NULL: " << message;
    }
    EXPECT_EQ(errorLogLines(run), messages.size())
        << "every assertion message also goes to the error log with file, function and line";
}

class AssetDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(AssetDamageTest, TheTitleAndLevelOneRunOn) {
    const DamageCase& damage = GetParam();
    DamagedAssets assets(kAssets, damage);
    ASSERT_EQ(assets.error(), "");

    const RunReport title = runTitleAndHangar(assets.folder());
    const RunReport level = runLevelOne(assets.folder());
    std::printf("| %s | %s | title: %s | level 1: %s |\n", damage.file.c_str(),
                damageName(damage.damage), describe(title).c_str(), describe(level).c_str());

    bool opened = false;
    bool named = false;
    for (const auto& [name, run, end] :
         {std::tuple{"title", &title, "hangar"}, std::tuple{"level 1", &level, "statistics"}}) {
        SCOPED_TRACE(name);
        expectAGoodRun(*run, end);
        const bool openedHere = run->opened.contains(damage.file);
        const std::vector<std::string> naming = linesNaming(*run, damage.file);
        opened = opened || openedHere;
        named = named || !naming.empty();

        // A picture too large to hold is refused from its header, saying the size.
        if (damage.damage == Damage::Oversized && !naming.empty()) {
            EXPECT_TRUE(std::any_of(naming.begin(), naming.end(),
                                    [](const std::string& line) {
                                        return line.find("16384x16384") != std::string::npos;
                                    }))
                << "no line gives the size that was refused: " << naming.front();
        }
        // A layout that cannot be read has no widgets, and each one the game looks up is an
        // assertion message.
        if (isWidgetLayout(damage.file) && (openedHere || !naming.empty())) {
            EXPECT_FALSE(assertionMessages(*run).empty())
                << "the layout's widgets are gone, yet no assertion message was written";
        }
        // A sound that cannot be read is silent; the rest still play.
        if (isSound(damage.file) && damage.damage != Damage::Truncated) {
            if (auto use = run->sounds.find(damage.file); use != run->sounds.end()) {
                EXPECT_EQ(use->second.sounded, 0)
                    << damage.file << " sounded " << use->second.sounded << " times";
            }
        }
    }
    // Noise, or a picture too large to hold, is never taken quietly. (A fault may be written
    // once per process, so the two runs answer together.)
    if (opened && (damage.damage == Damage::Garbled || damage.damage == Damage::Oversized)) {
        EXPECT_TRUE(named) << "the game read the broken file and said nothing";
    }
}

std::string caseName(const ::testing::TestParamInfo<DamageCase>& info) {
    std::string name = info.param.file + "_" + damageName(info.param.damage);
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryAssetFile, AssetDamageTest,
                         ::testing::ValuesIn(damageCasesFor(kAssets)), caseName);

// The baseline the table is read against: the same runs on an undamaged copy write nothing to
// the log, get all the way through, and every sound they ask for sounds.
TEST(AssetDamageBaselineTest, AnUndamagedCopyRunsCleanWithEverySoundHeard) {
    DamagedAssets assets(kAssets);
    ASSERT_EQ(assets.error(), "");
    for (const auto& [name, run, reached] :
         {std::tuple{"title", runTitleAndHangar(assets.folder()), "hangar"},
          std::tuple{"level 1", runLevelOne(assets.folder()), "statistics"}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run.reached, reached);
        EXPECT_TRUE(run.mixerOpened);
        for (const std::string& line : faults(run.log)) {
            ADD_FAILURE() << "logged: " << line;
        }
        EXPECT_FALSE(run.sounds.empty());
        for (const auto& [file, use] : run.sounds) {
            EXPECT_EQ(use.sounded, use.requests) << file;
        }
        EXPECT_FALSE(run.opened.empty());
    }
}

} // namespace
