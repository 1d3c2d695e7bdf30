#pragma once

namespace host {

// What every host does after its renderer lost the drawing surface and has a new one. The
// host first lets its own backend drop what it kept of the old device (the batch it was
// filling, its open render-target passes, its device textures: SdlRenderer::onDeviceReset,
// NullRenderer::simulateDeviceReset), since only the host knows which backend it drives; the
// engine's drawing state lives in the backend, so that is also the whole of the renderer's
// state that a new surface invalidates. Then this:
//   1. every cached texture uploads itself again on its next draw;
//   2. "event_come_to_foreground", with no object, tells the engine's objects to rebuild what
//      they kept on the device;
//   3. the director hands the renderer its defaults again (the design area).
// No scene is made; the running scene goes on where it was.
void restoreAfterSurfaceLoss();

} // namespace host
