/*
 * Checks screenshot names built from a time and a counter, the search for a free path, and the PNG
 * written from a renderer. The first two need no disk, because the time and the test for existing
 * files are passed in; the last one writes real files to the test's temporary folder.
 */
#include "platform/desktop/Screenshot.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
std::tm at(int year, int month, int day, int hour, int minute, int second) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    return when;
}

TEST(ScreenshotTest, NamesSortByTimeAndCountWithinASecond) {
    struct Case {
        std::tm when;
        int index;
        std::string name;
    };
    // Fields are padded with zeros to a fixed width. Index 1 adds no suffix; counting shows from 2
    // on.
    const Case cases[] = {
        {at(2024, 3, 7, 9, 5, 2), 1, "screenshot-20240307-090502.png"},
        {at(2024, 12, 31, 23, 59, 59), 1, "screenshot-20241231-235959.png"},
        {at(2024, 3, 7, 9, 5, 2), 2, "screenshot-20240307-090502-2.png"},
        {at(2024, 3, 7, 9, 5, 2), 11, "screenshot-20240307-090502-11.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::screenshotFileName(c.when, c.index), c.name);
    }
}

TEST(ScreenshotTest, ATakenNameIsNeverOverwritten) {
    std::set<std::string> taken;
    // Holds the set by reference, so each path inserted in the loop is taken on the next round and
    // pushes the number up.
    const auto exists = [&](const std::string& path) { return taken.contains(path); };
    const std::tm when = at(2024, 3, 7, 9, 5, 2);
    for (const char* expected :
         {"/data/screenshot-20240307-090502.png", "/data/screenshot-20240307-090502-2.png",
          "/data/screenshot-20240307-090502-3.png"}) {
        const std::string path = host::freeScreenshotPath("/data", when, exists);
        EXPECT_EQ(path, expected);
        taken.insert(path);
    }
    // Another second starts again without a number; no data folder means the current one.
    EXPECT_EQ(host::freeScreenshotPath("/data", at(2024, 3, 7, 9, 5, 3), exists),
              "/data/screenshot-20240307-090503.png");
    EXPECT_EQ(host::freeScreenshotPath("", when, exists), "./screenshot-20240307-090502.png");
}

TEST(ScreenshotTest, WritesWhatWasDrawnAsAPng) {
    // The software renderer draws into this surface, so no window or display is needed. Unequal
    // sides would show width and height being swapped.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 10, 200, 30, 255);
    SDL_RenderClear(renderer);
    const std::string folder = ::testing::TempDir();
    std::string error;
    const std::string first = host::saveScreenshot(renderer, folder, error);
    const std::string second = host::saveScreenshot(renderer, folder, error);
    // The renderer goes before the surface it draws into, and both go before the fatal checks,
    // which would otherwise return without freeing them.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    ASSERT_FALSE(first.empty()) << error;
    ASSERT_FALSE(second.empty()) << error;
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(folder, 0), 0u) << first;
    FILE* file = std::fopen(first.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // 24 bytes reach just past the height: an 8-byte signature, chunk length and type, then width
    // in bytes 16 to 19 and height in 20 to 23.
    unsigned char header[24] = {};
    EXPECT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
    std::fclose(file);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
    // Width and height from the IHDR chunk, big-endian.
    EXPECT_EQ(header[19], 8);
    EXPECT_EQ(header[23], 4);
    std::remove(first.c_str());
    std::remove(second.c_str());
}

} // namespace
