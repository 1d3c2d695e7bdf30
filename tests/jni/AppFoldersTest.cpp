#include "tests/jni/JniTest.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

using jni_test::JniTest;

// nativeInit hands over the folder the Java side unpacked the assets to and the app's private
// data folder; the engine looks files up in the first and keeps the settings in the second.
TEST_F(JniTest, TheFirstSurfacePointsTheEngineAtTheAppsFolders) {
    const fs::path data = library.dataFolder() / "files" / "data";
    library.nativeInit(1280, 720, CIRRUS_JNI_TEST_ASSETS_DIR, data.string());
    EXPECT_EQ(std::string(probe().assetFolder()), CIRRUS_JNI_TEST_ASSETS_DIR);
    // Each string read from Java is given back, or it stays pinned in the VM.
    EXPECT_EQ(library.javaEnv().stringsRead(), 2);
    EXPECT_EQ(library.javaEnv().stringsReleased(), 2);

    library.nativeRender(31);
    EXPECT_GE(probe().textureUploads(), 1) << "the logo's picture was found in the assets";
    // Going to the background saves.
    library.nativeOnPause();
    EXPECT_EQ(fs::path(probe().settingsFile()), data / "settings.json");
    EXPECT_TRUE(fs::is_regular_file(data / "settings.json"));
}

TEST_F(JniTest, AnAssetsFolderWithoutTheGamesFilesShowsNoPicture) {
    const fs::path empty = library.dataFolder() / "no-assets";
    fs::create_directory(empty);
    probe().captureLog();
    library.nativeInit(1280, 720, empty.string(), library.dataFolder().string());
    library.nativeRender(31);
    EXPECT_EQ(layerClass(), "CLogoScene") << "the game runs on without its pictures";
    EXPECT_EQ(probe().textureUploads(), 0);
    EXPECT_NE(std::string(probe().capturedLog()).find("'logo0.jpg' is missing"), std::string::npos)
        << probe().capturedLog();
}

// A later surface is the same app process: its folders do not move.
TEST_F(JniTest, ALaterSurfaceKeepsTheFolders) {
    library.nativeInit(1280, 720);
    library.nativeRender(2);
    library.nativeInit(1280, 720, "/elsewhere/assets", "/elsewhere/data");
    EXPECT_EQ(std::string(probe().assetFolder()), CIRRUS_JNI_TEST_ASSETS_DIR);
    library.nativeOnPause();
    EXPECT_EQ(fs::path(probe().settingsFile()), library.dataFolder() / "settings.json");
}

// Without a data folder (the Java side found none) the game plays on, saving nothing.
TEST_F(JniTest, NoDataFolderPlaysWithoutSaving) {
    library.nativeInit(1280, 720, CIRRUS_JNI_TEST_ASSETS_DIR, "");
    library.nativeRender(31);
    library.nativeOnPause();
    EXPECT_EQ(layerClass(), "CLogoScene");
    EXPECT_TRUE(fs::is_empty(library.dataFolder()));
}

} // namespace
