/*
 * Builds the damage cases for an asset folder and makes a scratch copy with one file damaged for
 * each. damageCasesFor lists the files and pairs each with the kinds of damage that suit it; a
 * DamagedAssets then copies the whole folder, damages the named file in the copy and deletes the
 * scratch folder when destroyed. The source folder is only read. File errors are mostly collected
 * as text in failure, which stays empty on success, so a caller has to check it before using the
 * copy.
 */
#include "tests/assets-damage/DamagedAssets.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>

namespace asset_damage {

namespace fs = std::filesystem;

namespace {

// Where the labels' font comes from when the asset folder has none.
const fs::path kSystemFonts = "/usr/share/fonts/truetype/dejavu";

bool endsWith(const std::string& text, const std::string& end) {
    // The length test keeps the unsigned subtraction from wrapping when the text is shorter than
    // the ending.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool writeAll(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Noise seeded by the file's name: a failing case fails the same way when it is run again.
std::vector<char> noise(const std::string& name, std::size_t size) {
    std::mt19937 random(static_cast<std::uint32_t>(std::hash<std::string>{}(name)));
    // Drawn as int because the standard does not allow char types for this distribution; 0 to 255
    // covers every byte value.
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<char> out(size);
    std::generate(out.begin(), out.end(), [&] { return static_cast<char>(byte(random)); });
    return out;
}

// Appends the highest byte first, as PNG stores its numbers: 16384 is 0x4000 and becomes 00 00 40
// 00.
void put32(std::vector<char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xff));
    }
}

// A PNG signature and a well-formed header of 16384 x 16384 RGBA pixels (a gigabyte once
// decoded), then noise where the pixel data would be.
std::vector<char> oversizedPng(const std::string& name) {
    std::vector<char> out{'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    // The header chunk's data length: two four-byte sizes and the five single bytes after them.
    put32(out, 13);
    out.insert(out.end(), {'I', 'H', 'D', 'R'});
    put32(out, 16384);
    put32(out, 16384);
    // Eight bits per channel, colour type 6 (RGBA), then the standard compression and filter
    // methods and no interlacing. At four bytes a pixel the picture would need 16384 x 16384 x 4 =
    // 1,073,741,824 bytes.
    out.insert(out.end(), {8, 6, 0, 0, 0});
    put32(out, 0); // CRC, which nothing checks before the pixels
    const std::vector<char> rest = noise(name, 4096);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// Returns an error text, or an empty string once the damage is done. The name is passed apart from
// the path because it seeds the noise, and the scratch path differs from run to run.
std::string damageFile(const fs::path& path, const std::string& name, Damage damage) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return "no file " + path.string() + " to damage";
    }
    switch (damage) {
    case Damage::Removed:
        return fs::remove(path, ec) ? "" : "cannot remove " + path.string();
    case Damage::Garbled:
        // The noise is as long as the file it replaces, so the contents change and the size does
        // not.
        return writeAll(path, noise(name, fs::file_size(path, ec))) ? "" : "cannot write noise";
    case Damage::Truncated:
        // Integer division rounds down: 5 bytes become 2, and a single byte becomes an empty file.
        fs::resize_file(path, fs::file_size(path, ec) / 2, ec);
        return ec ? "cannot truncate " + path.string() : "";
    case Damage::Oversized:
        return writeAll(path, oversizedPng(name)) ? "" : "cannot write the oversized picture";
    }
    return "unknown damage";
}

} // namespace

const char* damageName(Damage damage) {
    switch (damage) {
    case Damage::Removed:
        return "removed";
    case Damage::Garbled:
        return "garbled";
    case Damage::Truncated:
        return "truncated";
    case Damage::Oversized:
        return "oversized";
    }
    return "?";
}

void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.file << ' ' << damageName(damage.damage);
}

const std::vector<std::string>& shippedFontFiles() {
    static const std::vector<std::string> files{"fonts/DejaVuSans.ttf",
                                                "fonts/DejaVuSans-Bold.ttf"};
    return files;
}

bool isPicture(const std::string& file) {
    return endsWith(file, ".png") || endsWith(file, ".jpg");
}

std::vector<DamageCase> damageCasesFor(const fs::path& assets) {
    std::vector<std::string> files;
    std::error_code ec;
    // The error_code forms end the walk on failure instead of throwing. A folder that cannot be
    // opened leaves just the font cases.
    for (auto it = fs::recursive_directory_iterator(assets, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = fs::relative(it->path(), assets, ec).string();
        // Directories are skipped as entries but still walked into. The dot test looks at the last
        // part of the path alone.
        if (!it->is_regular_file(ec) || it->path().filename().string().starts_with(".") ||
            endsWith(name, ".md")) {
            continue;
        }
        files.push_back(name);
    }
    // Directory order is unspecified, so sorting keeps the order of the cases steady between runs.
    std::sort(files.begin(), files.end());
    files.insert(files.end(), shippedFontFiles().begin(), shippedFontFiles().end());

    std::vector<DamageCase> cases;
    for (const std::string& file : files) {
        for (Damage damage : {Damage::Removed, Damage::Garbled, Damage::Truncated}) {
            cases.push_back({file, damage});
        }
        if (isPicture(file)) {
            cases.push_back({file, Damage::Oversized});
        }
    }
    return cases;
}

DamagedAssets::DamagedAssets(const fs::path& source) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path() / "cirrus-damage-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the string must be writable and afterwards holds the
    // real folder name.
    if (!mkdtemp(pattern.data())) {
        failure = "cannot make a scratch folder";
        return;
    }
    // Set once the folder exists, so after a failed mkdtemp the destructor has nothing to delete.
    scratch = pattern;
    copy = scratch / "assets";
    fs::copy(source, copy, fs::copy_options::recursive, ec);
    if (ec) {
        failure = "cannot copy " + source.string() + ": " + ec.message();
    }
}

// Delegates the copying, then damages one file. A failed copy is kept as the error and nothing is
// damaged.
DamagedAssets::DamagedAssets(const fs::path& source, const DamageCase& damage)
    : DamagedAssets(source) {
    if (!failure.empty()) {
        return;
    }
    const auto& fonts = shippedFontFiles();
    // A font case needs a font to damage, so both system fonts are copied in first, leaving the
    // other one whole.
    if (std::find(fonts.begin(), fonts.end(), damage.file) != fonts.end()) {
        std::error_code ec;
        fs::create_directories(copy / "fonts", ec);
        for (const std::string& font : fonts) {
            fs::copy_file(kSystemFonts / fs::path(font).filename(), copy / font, ec);
            if (ec) {
                failure = "no system font to ship: " + ec.message();
                return;
            }
        }
    }
    failure = damageFile(copy / damage.file, damage.file, damage.damage);
}

DamagedAssets::~DamagedAssets() {
    if (!scratch.empty()) {
        // Errors while deleting are ignored, as a destructor has no one to report them to.
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }
}

} // namespace asset_damage
