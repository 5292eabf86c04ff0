#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Where the sources and the built programs are, unless the caller says otherwise.
    setenv("MAVO_SOURCE_DIR", MAVO_TEST_SOURCE_DIR, 0);
    setenv("MAVO_BINARY_DIR", MAVO_TEST_BINARY_DIR, 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
