#pragma once

#include <SDL.h>

#include <ctime>
#include <string>

namespace host {

// "screenshot-YYYYMMDD-HHMMSS.png" for the local time `when`; a later one taken in the same
// second gets "-2", "-3", ... before the ".png".
std::string screenshotFileName(const std::tm& when, int sameSecondIndex);

// Writes `png` in `folder` under the first of the names for `when` that is free, never through
// a link and never over anything already there. The path written, or empty with the reason in
// `error`: no folder (there is then nowhere a screenshot may go), or a failed write.
std::string writeScreenshotFile(const std::string& folder, const std::tm& when,
                                const std::string& png, std::string& error);

// Reads the pixels drawn so far (call it after the frame is drawn and before it is
// presented) and writes them as a PNG under a free name in the data folder `folder`. Returns
// the path written, or empty (with the reason in `error`) when the pixels or the file could
// not be had.
std::string saveScreenshot(SDL_Renderer* renderer, const std::string& folder, std::string& error);

} // namespace host
