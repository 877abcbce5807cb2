// Linked into every program of a sanitizer build: a report ends the program
// with its stack, whether it runs under ctest or by hand. Options set in the
// environment still come after these and win.

extern "C" const char* __asan_default_options() { return "detect_leaks=1"; }

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
