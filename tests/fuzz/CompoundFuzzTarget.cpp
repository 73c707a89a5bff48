// The whole-file libFuzzer entry of both programs (built with -DTV_FUZZ=ON,
// clang only): every input is the bytes of a .tv2 or .rv2 file on disk.

#include "tests/fuzz/CompoundFuzzInput.h"

// The start the regression test runs too (FuzzStart.h).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartCompoundFuzzTarget(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunCompoundFuzzInput(data, size);
    return 0;
}
