#include "jni/JavaBridge.h"

namespace host {

namespace {
// One VM per process: Android never loads the library into a second one.
JavaVM* loadedBy = nullptr;
} // namespace

void JavaBridge::setJavaVm(JavaVM* vm) { loadedBy = vm; }

JavaVM* JavaBridge::getJavaVm() { return loadedBy; }

} // namespace host
