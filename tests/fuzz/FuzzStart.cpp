#include "tests/fuzz/FuzzStart.h"

#include <QGuiApplication>

#include <cstdlib>

void StartOffscreenGuiApplication(int* argc, char*** argv) {
    if (QGuiApplication::instance())
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: the process ends with it, in whatever order the
    // fuzzer or the test runner leaves it.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
}

// Texts measured or drawn in characters that no loaded font has make
// fontconfig look for a fallback font once, and it keeps what it found in
// caches of its own that the leak checker cannot see: not a leak of these
// programs. The compound-file library, reading a damaged directory, drops an
// entry it has made (linked into no tree, never freed) before it returns:
// its own memory, which no handle of ours holds (the file it returns is
// released by its handle on every path). Every target and its regression
// test hold these.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:gsf_infile_msole_new\n";
}
