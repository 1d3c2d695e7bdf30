#pragma once

namespace host {

// ALSA prints its own lines to stderr when it finds no sound card (about ten of them, one
// per configuration step that failed). SDL opens ALSA through the same shared library, so
// a handler set here silences them; the game's audio log line still says why it plays
// silently. Call before the sound system starts.
void quietAlsaErrors();

} // namespace host
