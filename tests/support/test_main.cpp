#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Where the sources and the built programs are, unless the caller says otherwise.
    setenv("MAVO_SOURCE_DIR", MAVO_TEST_SOURCE_DIR, 0);
    setenv("MAVO_BINARY_DIR", MAVO_TEST_BINARY_DIR, 0);
    // The software GL driver draws on the calling thread and keeps no shader cache on disk:
    // the test windows are tiny, a test leaves nothing behind in the home folder, and the
    // leak checker never has to stop driver threads that are still starting or ending.
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
