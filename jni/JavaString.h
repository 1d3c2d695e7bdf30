#pragma once

#include <jni.h>

#include <string>

namespace host {

// The text of a java.lang.String handed to a native method, as the engine takes file names:
// modified UTF-8, which is plain UTF-8 for every path an app is given. A null string is empty.
std::string javaStringText(JNIEnv* env, jstring text);

} // namespace host
