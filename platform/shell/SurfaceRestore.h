#pragma once

namespace host {

// What every host does after its renderer lost the drawing surface and has a new one: every
// cached texture uploads itself again on its next draw, and "event_come_to_foreground" tells
// the engine's objects to rebuild what they kept on the device. No scene is made; the running
// scene goes on where it was.
void restoreAfterSurfaceLoss();

} // namespace host
