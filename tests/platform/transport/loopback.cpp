/*
 * Runs Python test servers as child processes and pumps the main-thread queue while tests wait.
 * The ServerProcess constructor forks the script with its output on a pipe and waits for a first
 * line such as "PORT 8123", from which Port and Url get their number. ReadLine serves both this
 * handshake and later output from one buffer.
 */
#include "loopback.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <thread>

#include "platform/runtime/tasks.h"

namespace mavo::testing {

namespace {
// Without MAVO_SOURCE_DIR the folder is relative to the working directory. Joining an absolute
// script path to it yields that absolute path unchanged.
std::filesystem::path ScriptFolder() {
    const char* source = std::getenv("MAVO_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "tests/platform/transport";
}
}  // namespace

ServerProcess::ServerProcess(const std::string& script, const std::vector<std::string>& args) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    // Debian's interpreter: it has the python3-websockets package.
    std::vector<std::string> words = {"/usr/bin/python3", (ScriptFolder() / script).string()};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into words, which must not change before execv. Building the list before
    // fork also leaves the child no memory to allocate, which matters if the test process has
    // other threads.
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // The server must not outlive a test that crashed or was killed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no signal would come; a changed parent id
        // reveals that case.
        if (getppid() != parent) _exit(1);
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output
        // inherited from the test process.
        _exit(127);
    }
    // While the parent held this end open, read could not report end of file when the child exits.
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
    std::string line = ReadLine(std::chrono::seconds(15));
    // A timeout or an early exit gives an empty line, which fails this check too.
    if (line.rfind("PORT ", 0) != 0) throw std::runtime_error(script + " did not start: \"" + line + "\"");
    port_ = std::stoi(line.substr(5));
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        // Reaps the child, so no zombie stays and the server is gone once the destructor returns.
        waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0) close(output_);
}

std::string ServerProcess::Url(const std::string& scheme, const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
}

// An empty result means a timeout, the end of output, a read error or a blank line; callers cannot
// tell these apart.
std::string ServerProcess::ReadLine(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // One read may bring several lines: "PORT 8\nhi\n" returns "PORT 8" and keeps "hi\n" for
        // the next call.
        if (size_t end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        // Recomputed on each turn, so output that trickles in without a newline cannot stretch the
        // timeout.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) return {};
        pollfd wait{output_, POLLIN, 0};
        if (poll(&wait, 1, int(left.count())) <= 0) return {};
        char buffer[512];
        ssize_t got = read(output_, buffer, sizeof buffer);
        if (got <= 0) return {};
        pending_.append(buffer, size_t(got));
    }
}

Certificate MakeCertificate(const std::filesystem::path& folder, const std::string& altNames) {
    std::filesystem::create_directories(folder);
    Certificate made{folder / "cert.pem", folder / "key.pem"};
    std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
        " -subj /CN=mavo-test -addext subjectAltName=" +
        altNames + " -keyout " + made.key.string() + " -out " + made.cert.string() + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
    return made;
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        tasks::DrainMainThread();
        // Checked after a drain and before the deadline, so even a zero timeout gives the
        // condition one chance.
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void PumpFor(std::chrono::milliseconds duration) {
    auto deadline = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < deadline) {
        tasks::DrainMainThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace mavo::testing
