// The catalogue document's libFuzzer entry (built with -DTV_FUZZ=ON, clang
// only): every input is the "Contents" stream of a catalogue document.

#include "tests/fuzz/CatalogueFuzzInput.h"

// The start the regression test runs too (FuzzStart.h).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartCatalogueFuzzTarget(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunCatalogueFuzzInput(data, size);
    return 0;
}
