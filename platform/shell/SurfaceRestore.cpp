/*
 * Restores in a fixed order: textures are set to reload before listeners hear the event, and
 * render defaults come last.
 */
#include "platform/shell/SurfaceRestore.h"

#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/scene/TextureCache.h"

namespace host {

void restoreAfterSurfaceLoss() {
    engine::TextureCache::getInstance().reloadAllTextures();
    engine::NotificationCenter::getInstance().postNotification("event_come_to_foreground");
    engine::Director::getInstance().restoreRenderDefaults();
}

} // namespace host
