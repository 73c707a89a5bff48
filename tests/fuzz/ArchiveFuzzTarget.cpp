// The archive's libFuzzer entry (built with -DTV_FUZZ=ON, clang only).

#include "tests/fuzz/ArchiveFuzzInput.h"

// The start the regression test runs too (FuzzStart.h).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartArchiveFuzzTarget(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RunArchiveFuzzInput(data, size);
    return 0;
}
