// Every input kept in tests/fuzz/catalogue/ (the catalogue fuzzer's findings and
// the seeds it started from) goes through the fuzz target's loading in the
// normal test run, under the sanitizers of the test build.

#include "tests/fuzz/CatalogueFuzzInput.h"
#include "tests/fuzz/FuzzStart.h"
#include "tests/fuzz/KeptInputs.h"

#include <gtest/gtest.h>

// The process starts as the fuzz target starts.
void StartFuzzTarget(int* argc, char*** argv) {
    StartCatalogueFuzzTarget(argc, argv);
}

TEST(CatalogueFuzzRegressions, EveryKeptInputLoadsWithoutAFault) {
    tvtest::RunEveryKeptInput("catalogue", RunCatalogueFuzzInput);
}
