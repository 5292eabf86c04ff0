/*
 * Runs the built mavo-pack through the shell with both output streams sent to a scratch log, then
 * returns the log's text and the exit status.
 */
#include "packer.h"

#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "scratch.h"

namespace mavo::testing {

namespace fs = std::filesystem;

int RunPacker(const std::string& arguments, std::string* output) {
    const char* binary = std::getenv("MAVO_BINARY_DIR");
    fs::path tool = fs::path(binary ? binary : ".") / "bin" / "mavo-pack";
    // Numbers the logs, so that runs in one process, even on several threads, never share a file.
    static std::atomic<int> runs{0};
    fs::path log = ProcessScratch() / ("packer-" + std::to_string(++runs) + ".log");
    int status = std::system((tool.string() + " " + arguments + " >" + log.string() + " 2>&1").c_str());
    if (output) {
        std::ifstream in(log, std::ios::binary);
        output->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code ignored;
    fs::remove(log, ignored);
    // std::system gives a wait status, from which the exit code must be extracted.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace mavo::testing
