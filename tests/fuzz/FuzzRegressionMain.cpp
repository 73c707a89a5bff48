// The main of every fuzz target's regression test: the process starts
// through the target's own start function (FuzzStart.h), not through the
// main the other tests share, and then runs the kept inputs.

#include "tests/fuzz/FuzzStart.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    StartFuzzTarget(&argc, &argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
