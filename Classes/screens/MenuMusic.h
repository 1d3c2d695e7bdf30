#pragma once

// The menus' looping track: the title starts it, and the select screen plays it again each time
// it is entered, also on the way back from a battle, whose music replaced it.
inline constexpr const char* kMenuMusic = "sounds/UIMusic.ogg";
