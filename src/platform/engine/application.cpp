#include "platform/engine/application.h"

#include <fstream>
#include <random>
#include <thread>
#include <unistd.h>

#include <fmt/format.h>

#include "platform/engine/frame_loop.h"
#include "platform/runtime/link.h"
#include "platform/runtime/log.h"
#include "platform/runtime/log_line.h"

namespace mavo {

bool Application::runInBackground = true;
int Screen::sleepTimeout = -2;
std::string SystemInfo::deviceName = "mavo";

namespace {
// Tests stand in for the network, the quit and the browser; the game keeps the defaults.
Link<NetworkReachability()> reachabilityProbe{"Application::SetReachability", LinkRole::TestSeam};
Link<void(int)> quitHandler{"Application::SetQuitHandler", LinkRole::TestSeam};
Link<void(const std::string&)> openUrlHandler{"Application::SetOpenUrlHandler", LinkRole::TestSeam};

std::function<NetworkReachability()>& ReachabilityProbe() {
    return reachabilityProbe;
}
std::function<void(int)>& QuitHandler() {
    return quitHandler;
}
std::function<void(const std::string&)>& OpenUrlHandler() {
    return openUrlHandler;
}
std::mt19937& Generator() {
    static std::mt19937 generator(12345);
    return generator;
}
}  // namespace

void Application::SetPaths(std::string package, std::string data) {
    dataPath_ = package;
    streamingAssetsPath_ = package;
    persistentDataPath_ = data;
    temporaryCachePath_ = data + "/cache";
}

int Application::targetFrameRate() { return FrameLoop::Instance().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { FrameLoop::Instance().targetFrameRate = fps; }

NetworkReachability Application::internetReachability() {
    if (ReachabilityProbe()) return ReachabilityProbe()();
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}
void Application::SetReachability(std::function<NetworkReachability()> probe) { ReachabilityProbe() = std::move(probe); }

void Application::Quit(int code) {
    if (QuitHandler()) {
        QuitHandler()(code);
        return;
    }
    auto& loop = FrameLoop::Instance();
    loop.quitRequested = true;
    loop.exitCode = code;
}
void Application::SetQuitHandler(std::function<void(int)> handler) { QuitHandler() = std::move(handler); }

void Application::OpenURL(const std::string& url) {
    if (OpenUrlHandler()) {
        OpenUrlHandler()(url);
        return;
    }
    // On the desktop there is no browser to hand over to; say what would open.
    Log::Info("open url: " + url);
}
void Application::SetOpenUrlHandler(std::function<void(const std::string&)> handler) { OpenUrlHandler() = std::move(handler); }

Callback<void(const std::string&, const LogStack&, int)>& Application::logMessageReceived() {
    static Callback<void(const std::string&, const LogStack&, int)> event;
    return event;
}

void Application::RelayLogLine(LogLevel level, const std::string& text) {
    // Error 0, assert 1, warning 2, log 3, exception 4, as scripts number them. Each of the
    // event's handlers guards itself, so a line that one of them logs still reaches the others.
    int type = level == LogLevel::Info ? 3 : level == LogLevel::Warning ? 2 : level == LogLevel::Error ? 0 : 4;
    InvokeSkippingRunning(logMessageReceived(), text, LogLine::CurrentStack(), type);
}

int SystemInfo::processorFrequency() {
    if (frequency_) return frequency_;
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("cpu MHz", 0) == 0) {
            auto colon = line.find(':');
            if (colon != std::string::npos) return static_cast<int>(std::stod(line.substr(colon + 1)));
        }
    }
    return 0;
}
int SystemInfo::processorCount() { return static_cast<int>(std::thread::hardware_concurrency()); }
int SystemInfo::systemMemorySize() {
    if (memory_) return memory_;
    long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}
std::string SystemInfo::deviceUniqueIdentifier() {
    if (!id_.empty()) return id_;
    std::ifstream in("/etc/machine-id");
    std::string id;
    std::getline(in, id);
    if (id.empty()) return "mavo-device";
    return fmt::format("{:016x}", std::hash<std::string>()(id));
}
std::string SystemInfo::processorType() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) != 0) continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) break;
        auto start = line.find_first_not_of(' ', colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return "Unknown";
}
std::string SystemInfo::deviceModel() { return model_.empty() ? "Desktop" : model_; }
std::string SystemInfo::operatingSystem() { return "Linux"; }
void SystemInfo::Override(int frequencyMHz, int memoryMB, std::string id, std::string model) {
    frequency_ = frequencyMHz;
    memory_ = memoryMB;
    id_ = std::move(id);
    model_ = std::move(model);
}

void Random::InitState(uint32_t seed) { Generator().seed(seed); }
float Random::Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * value();
}
int Random::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}
float Random::value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator()); }

}  // namespace mavo
