/*
 * Writes pictures and atlas property lists under relative names into a scratch folder, which is
 * the sole search path while a test runs, so the engine finds them by those same names. atlasText
 * only builds a string; a test hands it to writeText and then loads the result. A derived fixture
 * that overrides SetUp has to call this one first, and can leave it to TearDown to detach its
 * renderer, empty the shared caches and put the old search paths back.
 */
#pragma once

// Shared by the picture, atlas and sprite tests: a temporary asset folder on the search path,
// small pictures written into it with stb_image_write, and a clean engine afterwards.

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/ScratchFolder.h"

#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace picture_fixture {

struct AtlasFrame {
    std::string name;
    std::string rect;   // "{{x,y},{w,h}}"
    std::string offset; // "{x,y}"
    std::string sourceSize;
    // Last and defaulted, so a test can list a frame with four strings and get an unrotated one.
    bool rotated = false;
};

// The text of an atlas property list as the asset generator writes it.
inline std::string atlasText(const std::vector<AtlasFrame>& frames, const std::string& texture,
                             const std::string& size = "{64,64}") {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                    "  <key>frames</key>\n  <dict>\n";
    for (const AtlasFrame& f : frames) {
        s += "    <key>" + f.name + "</key>\n    <dict>\n";
        s += "      <key>frame</key><string>" + f.rect + "</string>\n";
        s += "      <key>offset</key><string>" + f.offset + "</string>\n";
        // One operand has to be a std::string, since a literal and the chosen const char* cannot
        // be added.
        s += std::string("      <key>rotated</key>") + (f.rotated ? "<true/>" : "<false/>") + "\n";
        s += "      <key>sourceSize</key><string>" + f.sourceSize + "</string>\n";
        s += "    </dict>\n";
    }
    s += "  </dict>\n  <key>metadata</key>\n  <dict>\n"
         "    <key>format</key><integer>2</integer>\n"
         "    <key>textureFileName</key><string>" +
         texture + "</string>\n    <key>size</key><string>" + size +
         "</string>\n  </dict>\n</dict>\n</plist>\n";
    return s;
}

class PictureFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedSearchPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({folder});
    }

    void TearDown() override {
        // The director outlives the test, but a renderer held by a derived fixture dies soon after
        // TearDown, so the pointer to it has to go.
        engine::Director::getInstance().setRenderer(nullptr);
        engine::Director::getInstance().reset();
        engine::AnimationCache::getInstance().removeAll();
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths);
    }

    std::string pathOf(const std::string& name) const { return folder + "/" + name; }

    void makeFolderFor(const std::string& name) const {
        std::filesystem::create_directories(std::filesystem::path(pathOf(name)).parent_path());
    }

    // A w x h PNG; pixel (x, y) is (x, y, 7, 255) so texture coordinates can be told apart.
    void writePng(const std::string& name, int w, int h) const {
        makeFolderFor(name);
        // Four bytes a pixel and no padding between rows, hence the stride of w * 4 below. In a
        // picture 32 wide, pixel (3, 1) starts at byte (1 * 32 + 3) * 4 = 140.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                p[0] = static_cast<std::uint8_t>(x);
                p[1] = static_cast<std::uint8_t>(y);
                p[2] = 7;
                p[3] = 255;
            }
        }
        ASSERT_NE(stbi_write_png(pathOf(name).c_str(), w, h, 4, rgba.data(), w * 4), 0);
    }

    void writeJpg(const std::string& name, int w, int h) const {
        makeFolderFor(name);
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3, 200);
        ASSERT_NE(stbi_write_jpg(pathOf(name).c_str(), w, h, 3, rgb.data(), 90), 0);
    }

    void writeText(const std::string& name, const std::string& text) const {
        makeFolderFor(name);
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the caller loads it; binary mode keeps line ends as given.
        std::ofstream(pathOf(name), std::ios::binary) << text;
    }

    // Has to stay above folder, which is initialised from it.
    const test_support::ScratchFolder scratch{"cirrus-pictures"};
    const std::string folder = scratch.string();
    std::vector<std::string> savedSearchPaths;
};

} // namespace picture_fixture
