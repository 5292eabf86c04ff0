#include "scratch.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace mavo::testing {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "mavo-test-";

// The process named by a folder "mavo-test-<pid>", or 0 when the name is not of that form.
pid_t OwnerOf(const fs::path& folder) {
    std::string name = folder.filename().string();
    if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0) return 0;
    pid_t pid = 0;
    for (char c : name.substr(kPrefix.size())) {
        if (c < '0' || c > '9' || pid > 100000000) return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

bool Runs(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Folders of test processes that ended without removing theirs: a crash, a sanitizer abort, a
// time-out's kill.
void RemoveOrphans(const fs::path& temporary) {
    std::error_code ec;
    for (fs::directory_iterator it(temporary, ec), end; !ec && it != end; it.increment(ec)) {
        pid_t owner = OwnerOf(it->path());
        if (owner > 0 && owner != ::getpid() && !Runs(owner)) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

struct ProcessFolder {
    ProcessFolder() : owner(::getpid()) {
        fs::path temporary = fs::temp_directory_path();
        RemoveOrphans(temporary);
        path = temporary / (std::string(kPrefix) + std::to_string(owner));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ProcessFolder() {
        // A child forked by a test and ending through exit() must not take its parent's folder.
        if (::getpid() != owner) return;
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    pid_t owner;
    fs::path path;
};

}  // namespace

const fs::path& ProcessScratch() {
    static const ProcessFolder folder;
    return folder.path;
}

fs::path ScratchFolder(std::string_view name) {
    fs::path folder = ProcessScratch() / fs::path(name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

}  // namespace mavo::testing
