#pragma once

#include "platform/shell/InputEvent.h"

#include <optional>

namespace host {

// The key codes of android.view.KeyEvent that a TV remote sends for its buttons. The numbers
// are Android's own and never change between releases.
namespace AndroidKeyCode {
inline constexpr int kBack = 4;
inline constexpr int kDpadUp = 19;
inline constexpr int kDpadDown = 20;
inline constexpr int kDpadLeft = 21;
inline constexpr int kDpadRight = 22;
inline constexpr int kDpadCenter = 23;
inline constexpr int kEnter = 66;
inline constexpr int kNumpadEnter = 160;
} // namespace AndroidKeyCode

// What a remote key going down (`down`) or up is to the game: the D-pad's arrows press and
// release, centre, enter (either enter key) and back are presses only, so their release is
// nothing. A key the remote of the game does not have (volume, home, a letter) is nothing
// too, and Android keeps it (CirrusActivity hands on only these). A held key is one press:
// the repeats Android sends while it is held (`repeatCount` above 0) are nothing.
std::optional<InputEvent> inputForAndroidKey(int keyCode, bool down, int repeatCount);

} // namespace host
