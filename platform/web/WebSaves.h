#pragma once

namespace host {

// The page's data folder lives in the browser's IndexedDB: the page mounts it (IDBFS) and reads
// it back before the game starts, and everything the game writes there is in memory until it
// is copied back. This copies it back after every write of the settings store and when the
// page is hidden (a closed tab or a reload hides it first), so coins, unlocks and settings
// outlast a reload.
inline constexpr const char* kWebDataFolder = "/data/";

// Copies the data folder to IndexedDB now (in the background; the browser finishes it).
void keepSavesNow();

// Hooks keepSavesNow to the settings store's writes.
void keepSavesAfterEveryWrite();

} // namespace host
