#pragma once

// How a fuzz target's process starts. The libFuzzer entry of each target
// (LLVMFuzzerInitialize) and the main of its regression test call the same
// start function, so that what the target needs to run the regression test
// has no more of: a target that cannot start fails in the normal test run.

// A GUI application on the offscreen platform, for the fonts that labels and
// result tables measure their texts with, without a screen; once a process.
// It lives until the process ends.
void StartOffscreenGuiApplication(int* argc, char*** argv);

// Each regression test program defines it as its target's start function;
// the shared main (FuzzRegressionMain.cpp) calls it before the tests run.
void StartFuzzTarget(int* argc, char*** argv);
