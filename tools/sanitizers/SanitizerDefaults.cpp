// Built into every program of the sanitizer build, so that a program run by hand behaves as it
// does under the tests.
//
// intercept_tls_get_addr=0: the leak checker's record of the thread-local blocks of loaded
// libraries guesses the C library's block layout from where a block happens to land, and this
// C library's layout is not the one it guesses. On a wrong guess the leak checker reads a
// made-up range at exit and dies ("Tracer caught signal 11") after every test has passed; the
// JNI tests, which load the game as a library, did so in about one run in six under load.
// Without the record the checker only no longer scans those libraries' thread-local blocks,
// and the game keeps nothing there that owns memory.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
