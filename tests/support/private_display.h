#pragma once
// A display for tests that open real windows: the one the test runs under, or an Xvfb of the
// process's own, started here and stopped when this goes. Programs the test starts inherit it.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace mavo::testing {

class PrivateDisplay {
public:
    /// `screen` is Xvfb's screen: width x height x depth.
    explicit PrivateDisplay(const std::string& screen = "640x480x24") {
        if (std::getenv("DISPLAY")) {
            ready_ = true;
            return;
        }
        int number = 100 + static_cast<int>(::getpid() % 800);
        std::string name = ":" + std::to_string(number);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid_ < 0) return;
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        for (int i = 0; i < 100 && !ready_; ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;  // no Xvfb here, or it could not start
                return;
            }
            ready_ = std::filesystem::exists(socket);
            if (!ready_) ::usleep(50000);
        }
        if (ready_) ::setenv("DISPLAY", name.c_str(), 1);
    }
    ~PrivateDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            ::unsetenv("DISPLAY");
        }
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    bool ready() const { return ready_; }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace mavo::testing
