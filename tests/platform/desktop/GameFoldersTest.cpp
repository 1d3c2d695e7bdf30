// Where the desktop program looks for its assets: an installed program uses its own install,
// a program in the build tree the build tree's generated assets; and where it keeps its saves.

#include "platform/desktop/GameFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives each test its own prefix with bin and extra folders already made. The install folder is
// absent until install() is called, so a test decides by that one call whether its program counts
// as installed.
class GameFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable string; prefix can only be
        // taken from pattern after the call.
        std::string pattern = (fs::temp_directory_path() / "cirrus-folders-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        prefix = pattern;
        fs::create_directories(prefix / "bin");
        fs::create_directories(prefix / "extra");
    }
    void TearDown() override {
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(prefix, ec);
    }
    void install() { fs::create_directories(installed()); }
    std::string bin() const { return (prefix / "bin").string() + "/"; }
    std::string extra() const { return (prefix / "extra").string(); }
    std::string installed() const { return (prefix / "share/cirrus/assets").string(); }

    fs::path prefix;
};

TEST_F(GameFoldersTest, TheInstallFolderIsBesideTheProgramsFolder) {
    // The answer is the same with or without a trailing slash, and ".." is resolved first:
    // /usr/local/games/../bin/ is /usr/local/bin, whose sibling is /usr/local/share. An unknown
    // program folder gives an empty result, not a relative path.
    const struct {
        std::string program;
        std::string expected;
    } cases[] = {
        {"/opt/cirrus/bin/", "/opt/cirrus/share/cirrus/assets"},
        {"/opt/cirrus/bin", "/opt/cirrus/share/cirrus/assets"},
        {"/usr/local/games/../bin/", "/usr/local/share/cirrus/assets"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(host::installedAssetsFolder(c.program), c.expected);
    }
}

TEST_F(GameFoldersTest, AnInstalledProgramSearchesTheFlagThenItsInstallOnly) {
    // Has to come before the searches, since the same bin() without an install beside it falls
    // through to the build tree.
    install();
    EXPECT_EQ(host::assetSearchPaths(extra(), bin()),
              (std::vector<std::string>{extra(), installed()}));
    // An empty flag adds no entry, not even an empty string.
    EXPECT_EQ(host::assetSearchPaths("", bin()), (std::vector<std::string>{installed()}));
    // A build tree that exists is not searched by an installed program.
    ASSERT_TRUE(fs::is_directory(CIRRUS_TEST_ASSETS_DIR));
    for (const std::string& folder : host::assetSearchPaths(extra(), bin())) {
        EXPECT_NE(folder, CIRRUS_TEST_ASSETS_DIR);
    }
}

// An install whose assets were removed is still an install: it looks for nothing in the build
// tree it came from, which still exists.
TEST_F(GameFoldersTest, AnInstalledProgramWithoutItsAssetsSearchesTheFlagOnly) {
    ASSERT_TRUE(fs::is_directory(CIRRUS_TEST_ASSETS_DIR));
    EXPECT_EQ(host::assetSearchPaths(extra(), bin()), (std::vector<std::string>{extra()}));
    EXPECT_EQ(host::assetSearchPaths("", bin()), (std::vector<std::string>{}));
}

// Only the program the build made, where the build made it, is not installed: an install into
// a folder inside the build tree is one too.
TEST_F(GameFoldersTest, AnyProgramButTheBuildsOwnIsInstalled) {
    const fs::path build = prefix / "build";
    const fs::path made = build / "platform/desktop";
    fs::create_directories(made);
    fs::create_directories(build / "stage/bin");
    fs::create_directories(build / "stage/share/cirrus/assets");
    fs::create_directories(build / "bare/bin");
    fs::create_directories(prefix / "build-old/platform/desktop");
    fs::create_symlink(build, prefix / "link");
    const struct {
        fs::path program;
        bool installed;
    } cases[] = {
        {made / "", false},
        {made, false},
        {prefix / "link/platform/desktop/", false},
        {made / "../../platform/desktop", false},
        {build / "stage/bin/", true},
        {build / "bare/bin/", true},
        {made / "sub", true},
        {build, true},
        {prefix / "bin/", true},
        {prefix / "build-old/platform/desktop/", true},
        {prefix / "not-made/bin/", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.string());
        EXPECT_EQ(host::isInstalledProgram(c.program.string(), made.string()), c.installed);
        EXPECT_EQ(host::isInstalledProgram(c.program.string(),
                                           (prefix / "link/platform/desktop/").string()),
                  c.installed);
    }
    EXPECT_FALSE(host::isInstalledProgram("", made.string()));
    EXPECT_FALSE(host::isInstalledProgram(fs::path(CIRRUS_BINARY).parent_path().string()));
}

TEST_F(GameFoldersTest, AProgramInItsBuildTreeSearchesTheFlagThenTheBuildTree) {
    const std::string buildsOwn = fs::path(CIRRUS_BINARY).parent_path().string();
    for (const std::string& program : {buildsOwn, std::string()}) {
        SCOPED_TRACE(program);
        const std::vector<std::string> folders = host::assetSearchPaths(extra(), program);
        ASSERT_GE(folders.size(), 2u);
        EXPECT_EQ(folders[0], extra());
        EXPECT_EQ(folders[1], CIRRUS_TEST_ASSETS_DIR);
        for (const std::string& folder : folders) {
            EXPECT_NE(folder, installed());
        }
    }
    // A --assets folder that does not exist is left out.
    const std::vector<std::string> withoutFlag =
        host::assetSearchPaths((prefix / "missing").string(), buildsOwn);
    ASSERT_FALSE(withoutFlag.empty());
    EXPECT_EQ(withoutFlag.front(), CIRRUS_TEST_ASSETS_DIR);
}

// The XDG rule: a XDG_DATA_HOME that is empty or relative is ignored for $HOME/.local/share, and
// a HOME that is no absolute path gives no folder, never one at the root or under the working
// folder.
TEST_F(GameFoldersTest, TheUsersDataFolderFollowsTheXdgRule) {
    const struct {
        const char* xdgDataHome;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/data/user", "/home/ann", "/data/user/CirrusStrike/"},
        {"/data/user/", "/home/ann", "/data/user/CirrusStrike/"},
        {"/data/user", nullptr, "/data/user/CirrusStrike/"},
        {nullptr, "/home/ann", "/home/ann/.local/share/CirrusStrike/"},
        {nullptr, "/home/ann/", "/home/ann/.local/share/CirrusStrike/"},
        {"", "/home/ann", "/home/ann/.local/share/CirrusStrike/"},
        {"rel", "/home/ann", "/home/ann/.local/share/CirrusStrike/"},
        {"./share", "/home/ann", "/home/ann/.local/share/CirrusStrike/"},
        {"~/share", "/home/ann", "/home/ann/.local/share/CirrusStrike/"},
        {"", nullptr, ""},
        {"rel", "", ""},
        {nullptr, "ann", ""},
        {nullptr, nullptr, ""},
        {"/", "/home/ann", "/CirrusStrike/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME ") + (c.xdgDataHome ? c.xdgDataHome : "(unset)") +
                     ", HOME " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(host::userDataFolder(c.xdgDataHome, c.home), c.expected);
    }
}

TEST_F(GameFoldersTest, TheProgramFolderIsTheRunningProgramsOwn) {
    // On Linux this link leads to the running binary. The folders are compared by file identity,
    // so a trailing slash or another spelling of the path does not matter.
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    const std::string folder = host::programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::equivalent(folder, exe.parent_path())) << folder << " vs " << exe;
}

} // namespace
