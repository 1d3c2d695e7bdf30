#include "platform/headless/SurfaceRestore.h"

#include "engine/base/NotificationCenter.h"
#include "engine/scene/TextureCache.h"

namespace host {

void restoreAfterSurfaceLoss() {
    engine::TextureCache::getInstance().reloadAllTextures();
    engine::NotificationCenter::getInstance().postNotification("event_come_to_foreground");
}

} // namespace host
