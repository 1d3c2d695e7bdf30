#pragma once

namespace engine {

// Arrow codes of the remote control, as the platform delivers them with the arrow-pressed and
// arrow-released events. The numbers are fixed by the remote's protocol.
namespace RemoteKey {
inline constexpr int kLeftPressed = 5;
inline constexpr int kUpPressed = 6;
inline constexpr int kRightPressed = 7;
inline constexpr int kDownPressed = 8;
inline constexpr int kLeftReleased = 9;
inline constexpr int kUpReleased = 10;
inline constexpr int kRightReleased = 11;
inline constexpr int kDownReleased = 12;

// The release code that belongs to a press code (5 -> 9, ..., 8 -> 12).
constexpr int releaseCodeFor(int pressedCode) {
    return pressedCode + 4;
}
} // namespace RemoteKey

} // namespace engine
