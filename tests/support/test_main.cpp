#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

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
    const int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // Look for leaks now, while every thread of the test is idle, rather than at exit, when
    // threads of the drawing driver and the worker pool may be ending as the checker stops
    // them. A leak ends the run with the checker's exit code; the check at exit is skipped.
    __lsan_do_leak_check();
#endif
    return result;
}
