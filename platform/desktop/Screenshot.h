#pragma once

#include <SDL.h>

#include <ctime>
#include <functional>
#include <string>

namespace host {

// "screenshot-YYYYMMDD-HHMMSS.png" for the local time `when`; a later one taken in the same
// second gets "-2", "-3", ... before the ".png".
std::string screenshotFileName(const std::tm& when, int sameSecondIndex);

// The first name for `when` in `folder` that `exists` says is free (folder empty: the
// current folder).
std::string freeScreenshotPath(const std::string& folder, const std::tm& when,
                               const std::function<bool(const std::string&)>& exists);

// Reads the pixels drawn so far (call it after the frame is drawn and before it is
// presented) and writes them as a PNG under a free name in `folder`. Returns the path
// written, or empty (with the reason in `error`) when the pixels or the file could not be
// had.
std::string saveScreenshot(SDL_Renderer* renderer, const std::string& folder, std::string& error);

} // namespace host
