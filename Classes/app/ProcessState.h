#pragma once

// What the game keeps from the start of the process to its end, outside any scene: the logo's
// step counter (the logo plays once per process), the passes of the first level's tip (four in
// the first level-1 battle, one in every later one) and the data store. The game never sets
// them back. A program that plays many games in one process puts them back to a fresh
// process's start with this, once the settings store reads the folder the next game should
// see: the data store is built again from it.
void resetProcessWideGameState();
