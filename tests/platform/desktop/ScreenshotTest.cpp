/*
 * Checks how screenshots are named and written, from the plain name builder up to a real save. The
 * first tests pass a fixed time to the name and file functions, so the results can be compared
 * exactly; the later ones draw a small picture with SDL's software renderer and let the save find
 * the time itself. Tests that list a folder work in scratch folders, where an unexpected entry
 * shows a stray write. The picture is 8 by 4 pixels, so a swapped width and height would show.
 */
#include "platform/desktop/Screenshot.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// tm counts years from 1900 and months from 0, so 2024 and 3 are stored as 124 and 2. Fields left
// at zero, such as the weekday, are not worked out.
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
    // Time fields are padded with zeros, so 9:05:02 gives 090502 and a later second sorts later.
    // Index 1 adds nothing to the name; from 2 on the index follows unpadded.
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
    const test_support::ScratchFolder data("cirrus-shots");
    const std::string folder = data.path().string();
    const std::tm when = at(2024, 3, 7, 9, 5, 2);
    // The same second three times over. Each file's content is its own expected name, so the read
    // at the end can tell which call wrote it.
    for (const char* expected :
         {"/screenshot-20240307-090502.png", "/screenshot-20240307-090502-2.png",
          "/screenshot-20240307-090502-3.png"}) {
        std::string error;
        const std::string path = host::writeScreenshotFile(folder, when, expected, error);
        EXPECT_EQ(path, folder + expected) << error;
    }
    std::string error;
    // Another second starts again without a number; what was written stays as it was.
    EXPECT_EQ(host::writeScreenshotFile(folder, at(2024, 3, 7, 9, 5, 3), "next", error),
              folder + "/screenshot-20240307-090503.png");
    std::ifstream first(folder + "/screenshot-20240307-090502.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}),
              "/screenshot-20240307-090502.png");
}

TEST(ScreenshotTest, WritesWhatWasDrawnAsAPng) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 10, 200, 30, 255);
    SDL_RenderClear(renderer);
    const std::string folder = ::testing::TempDir();
    std::string error;
    // Both saves may fall in one second or in two, so the test asks only that the names differ.
    const std::string first = host::saveScreenshot(renderer, folder, error);
    const std::string second = host::saveScreenshot(renderer, folder, error);
    // The software renderer draws into the surface, so it goes first. Both go before the ASSERTs,
    // which return from the test on failure.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    ASSERT_FALSE(first.empty()) << error;
    ASSERT_FALSE(second.empty()) << error;
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(folder, 0), 0u) << first;
    FILE* file = std::fopen(first.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // A PNG opens with 8 signature bytes, then the chunk's length and type at 4 bytes each; width
    // fills bytes 16 to 19 and height 20 to 23, hence 24 bytes.
    unsigned char header[24] = {};
    EXPECT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
    std::fclose(file);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
    // Width and height from the IHDR chunk, big-endian.
    EXPECT_EQ(header[19], 8);
    EXPECT_EQ(header[23], 4);
    // The temporary folder is shared, so the files are removed by name.
    std::remove(first.c_str());
    std::remove(second.c_str());
}

// A software renderer over a small surface, drawn in one colour.
class DrawnPicture {
public:
    // A failed step leaves the renderer null instead of throwing, so users check get() before
    // drawing.
    DrawnPicture() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 10, 200, 30, 255);
            SDL_RenderClear(renderer);
        }
    }
    ~DrawnPicture() {
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface) {
            SDL_FreeSurface(surface);
        }
    }
    // A copy would destroy the same renderer and surface a second time.
    DrawnPicture(const DrawnPicture&) = delete;
    DrawnPicture& operator=(const DrawnPicture&) = delete;
    SDL_Renderer* get() const { return renderer; }

private:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Directory order is unspecified, so the paths are sorted to make two listings comparable. Links
// are listed as themselves, even dangling ones.
std::vector<std::filesystem::path> entriesOf(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Whatever was planted at the names a screenshot could take, the picture goes into a file of
// its own in the data folder, and nothing is written through a link.
TEST(ScreenshotTest, PlantedLinksAndOtherFilesAtItsNamesAreNeverWrittenThrough) {
    const test_support::ScratchFolder data("cirrus-shots");
    const test_support::ScratchFolder outside("cirrus-shots-outside");
    const std::filesystem::path target = outside.path() / "target.png";
    const std::filesystem::path kept = outside.path() / "kept.png";
    { std::ofstream(kept) << "not the game's"; }
    // The first names of this second and the next few: a dangling link, a link to a file, a
    // FIFO.
    const std::time_t now = std::time(nullptr);
    // Five seconds are covered because the clock may tick between planting and saving. That makes
    // 15 entries, three for each second.
    for (std::time_t second = now; second < now + 5; ++second) {
        std::tm local{};
        localtime_r(&second, &local);
        const std::filesystem::path at = data.path();
        std::filesystem::create_symlink(target, at / host::screenshotFileName(local, 1));
        std::filesystem::create_symlink(kept, at / host::screenshotFileName(local, 2));
        // Opening a FIFO for writing normally blocks until a reader comes, so a save that opened
        // this name plainly could hang.
        ASSERT_EQ(::mkfifo((at / host::screenshotFileName(local, 3)).c_str(), 0644), 0);
    }
    const auto planted = entriesOf(data.path());

    DrawnPicture picture;
    ASSERT_NE(picture.get(), nullptr);
    std::string error;
    const std::string path = host::saveScreenshot(picture.get(), data.path().string(), error);
    ASSERT_FALSE(path.empty()) << error;
    EXPECT_EQ(std::filesystem::path(path).parent_path(), data.path());
    // Indexes 1 to 3 are taken in each planted second, so the first free name ends in -4.
    EXPECT_NE(path.find("-4.png"), std::string::npos) << path;
    // symlink_status does not follow links, so a picture written through one would show up here as
    // a symlink.
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), std::filesystem::file_type::regular);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target)));
    EXPECT_EQ(entriesOf(outside.path()), std::vector<std::filesystem::path>{kept});
    std::ifstream in(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
    std::vector<std::filesystem::path> expected = planted;
    expected.push_back(path);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entriesOf(data.path()), expected);
}

// Without a data folder there is nowhere the picture may go: the working folder is not the
// player's to fill.
TEST(ScreenshotTest, WithoutADataFolderItSaysTheShotCannotBeKept) {
    const test_support::ScratchFolder working("cirrus-shots-cwd");
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back before anything is
    // checked.
    std::filesystem::current_path(working.path());
    DrawnPicture picture;
    std::string error;
    // A missing renderer yields a text that fails the check below, where an ASSERT would return
    // with the working folder still changed.
    const std::string path =
        picture.get() ? host::saveScreenshot(picture.get(), "", error) : std::string("no renderer");
    std::filesystem::current_path(before);
    EXPECT_EQ(path, "");
    EXPECT_NE(error.find("no data folder"), std::string::npos) << error;
    EXPECT_TRUE(entriesOf(working.path()).empty());
}

} // namespace
