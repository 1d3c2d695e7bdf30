#include "platform/web/WebSaves.h"

#include "engine/storage/UserDefault.h"

#include <emscripten.h>

namespace host {

void keepSavesNow() {
    // The page's script (shell.html) owns the mount, and says in the console if a copy failed.
    emscripten_run_script("Module.keepSaves && Module.keepSaves()");
}

void keepSavesAfterEveryWrite() {
    engine::UserDefault::getInstance().setAfterWrite(keepSavesNow);
}

} // namespace host
