/*
 * Starts a Python script that serves a folder over HTTP, and stops it again when the object goes
 * away. The constructor forks, sends the child's standard output into a pipe and blocks until the
 * script prints a line beginning with "PORT ". The number on that line goes into the address that
 * Url builds, so Url is usable once construction returns. The destructor kills the child and reaps
 * it.
 */
#pragma once
// A static file server on 127.0.0.1 run as a child process for the length of a test.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace mavo::testing {

class FileServer {
public:
    explicit FileServer(const std::filesystem::path& folder) {
        const char* source = std::getenv("MAVO_SOURCE_DIR");
        std::string script = (std::filesystem::path(source ? source : ".") / "tests/assets/file_server.py").string();
        std::string root = folder.string();
        std::string python = "/usr/bin/python3";
        char* argv[] = {python.data(), script.data(), root.data(), nullptr};
        int ends[2];
        if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
        pid_t parent = getpid();
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The parent may have died before prctl took effect, and then no signal would come; a
            // changed parent id shows that case.
            if (getppid() != parent) _exit(1);
            dup2(ends[1], STDOUT_FILENO);
            close(ends[0]);
            close(ends[1]);
            execv(argv[0], argv);
            _exit(127);
        }
        // With the parent's copy of the write end closed, read returns 0 once the child has
        // exited, which ends the loop below without waiting out the timeout.
        close(ends[1]);
        output_ = ends[0];
        std::string line;
        pollfd wait{output_, POLLIN, 0};
        while (line.find('\n') == std::string::npos && poll(&wait, 1, 15000) > 0) {
            char buffer[64];
            ssize_t n = read(output_, buffer, sizeof buffer);
            if (n <= 0) break;
            line.append(buffer, static_cast<size_t>(n));
        }
        if (line.rfind("PORT ", 0) != 0) throw std::runtime_error("file server did not start: " + line);
        port_ = std::stoi(line.substr(5));
    }
    ~FileServer() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        close(output_);
    }
    FileServer(const FileServer&) = delete;
    FileServer& operator=(const FileServer&) = delete;

    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = 0;
};

}  // namespace mavo::testing
