#pragma once
// Application and device facts. Each can be replaced in a test: screen, device, network
// reachability, quit and open-URL.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/callback.h"
#include "platform/runtime/log.h"
#include "platform/runtime/log_stack.h"
#include "platform/runtime/maths.h"

namespace mavo {

enum class RuntimePlatform { Android = 11, IPhonePlayer = 8, LinuxPlayer = 13, WindowsPlayer = 2 };
enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Application {
public:
    static RuntimePlatform platform() { return platform_; }
    static void SetPlatform(RuntimePlatform p) { platform_ = p; }
    /// The package folder (read-only assets) and its "packaged assets" folder.
    static const std::string& dataPath() { return dataPath_; }
    static const std::string& streamingAssetsPath() { return streamingAssetsPath_; }
    /// The persistent data folder (`--data`).
    static const std::string& persistentDataPath() { return persistentDataPath_; }
    static const std::string& temporaryCachePath() { return temporaryCachePath_; }
    static void SetPaths(std::string package, std::string data);
    static const std::string& version() { return version_; }
    static void SetVersion(std::string v) { version_ = std::move(v); }
    static const std::string& identifier() { return identifier_; }
    static void SetIdentifier(std::string v) { identifier_ = std::move(v); }

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool runInBackground;
    static bool isPlaying() { return true; }
    static bool isMobilePlatform() { return platform_ == RuntimePlatform::Android || platform_ == RuntimePlatform::IPhonePlayer; }

    static NetworkReachability internetReachability();
    static void SetReachability(std::function<NetworkReachability()> probe);

    /// Ends the run after this frame with `code`; replaceable in tests.
    static void Quit(int code = 0);
    static void SetQuitHandler(std::function<void(int)> handler);
    static void OpenURL(const std::string& url);
    static void SetOpenUrlHandler(std::function<void(const std::string&)> handler);

    /// Every log line, as the log event gives it. The stack of a host error is named when a
    /// handler reads it.
    static Callback<void(const std::string& text, const LogStack& stack, int type)>& logMessageReceived();
    /// Hands one line of the log to `logMessageReceived`: what the log's relay is joined to.
    static void RelayLogLine(LogLevel level, const std::string& text);

private:
    static inline RuntimePlatform platform_ = RuntimePlatform::Android;
    static inline std::string dataPath_, streamingAssetsPath_, persistentDataPath_, temporaryCachePath_;
    static inline std::string version_ = "1.0", identifier_ = "mavo";
};

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static Rect safeArea() { return safeArea_.width > 0 ? safeArea_ : Rect(0, 0, float(width_), float(height_)); }
    static void SetSize(int w, int h) { width_ = w; height_ = h; }
    static void SetSafeArea(Rect r) { safeArea_ = r; }
    static void SetDpi(float d) { dpi_ = d; }
    static int sleepTimeout;

private:
    static inline int width_ = 720, height_ = 1280;
    static inline float dpi_ = 320;
    static inline Rect safeArea_;
};

class SystemInfo {
public:
    static int processorFrequency();
    /// The processor's model name.
    static std::string processorType();
    static int processorCount();
    static int systemMemorySize();
    static std::string deviceUniqueIdentifier();
    static std::string deviceModel();
    static std::string operatingSystem();
    static std::string deviceName;
    static void Override(int frequencyMHz, int memoryMB, std::string id, std::string model);

private:
    static inline int frequency_ = 0, memory_ = 0;
    static inline std::string id_, model_;
};

/// The engine's random numbers; seedable for tests.
class Random {
public:
    static void InitState(uint32_t seed);
    /// [min, max] for floats.
    static float Range(float min, float max);
    /// [min, max) for integers; min when max <= min.
    static int Range(int min, int max);
    static float value();
};

}  // namespace mavo
