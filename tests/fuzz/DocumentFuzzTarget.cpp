// The project file's libFuzzer entry (built with -DTV_FUZZ=ON, clang only):
// every input is the "Contents" stream of a project file.

#include "tests/fuzz/DocumentFuzzInput.h"

// The start the regression test runs too (FuzzStart.h).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartDocumentFuzzTarget(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunDocumentFuzzInput(data, size);
    return 0;
}
