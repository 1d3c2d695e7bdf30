#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace asset_damage {

// What is done to the one asset file of a case.
enum class Damage {
    Removed,
    // The same number of bytes, all noise (the same noise on every run).
    Garbled,
    // Only its first half left.
    Truncated,
    // Pictures only: a PNG whose header claims a huge size, followed by noise, as a damaged or
    // hostile file could; the game must refuse it from its header alone.
    Oversized,
};

const char* damageName(Damage damage);

// One row of the table: a file of the asset folder, named relative to it, and its damage.
struct DamageCase {
    std::string file;
    Damage damage = Damage::Removed;
};

// The fonts the labels take from the asset folder (fonts/...) before the system's; the game
// ships none, so the cases that damage them bring a copy of the system's.
const std::vector<std::string>& shippedFontFiles();

// "UI/UI03.png garbled", for test names and failure messages.
void PrintTo(const DamageCase& damage, std::ostream* out);

// Every file of `assets` (documentation and hidden files left out), in name order, plus the
// shipped fonts, each with every damage that applies to it: the table follows the folder.
std::vector<DamageCase> damageCasesFor(const std::filesystem::path& assets);

bool isPicture(const std::string& file);

// A copy of an asset folder in a fresh scratch folder, with one file damaged; removed with it.
class DamagedAssets {
public:
    // An undamaged copy.
    explicit DamagedAssets(const std::filesystem::path& source);
    DamagedAssets(const std::filesystem::path& source, const DamageCase& damage);
    ~DamagedAssets();
    DamagedAssets(const DamagedAssets&) = delete;
    DamagedAssets& operator=(const DamagedAssets&) = delete;

    // The copy's folder (absolute).
    const std::filesystem::path& folder() const { return copy; }
    // Empty when the copy or the damage failed.
    const std::string& error() const { return failure; }

private:
    std::filesystem::path scratch;
    std::filesystem::path copy;
    std::string failure;
};

} // namespace asset_damage
