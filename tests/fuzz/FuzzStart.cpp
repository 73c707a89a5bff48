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
