#include "platform/desktop/QuietAlsa.h"

#include <alsa/asoundlib.h>

namespace host {

namespace {

extern "C" void ignoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/,
                                int /*error*/, const char* /*format*/, ...) {}

} // namespace

void quietAlsaErrors() {
    snd_lib_error_set_handler(ignoreAlsaError);
}

} // namespace host
