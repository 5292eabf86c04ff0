#pragma once
// `HttpPostDingDingRobot`: forwards the game's error and exception log lines, with the
// device's address and name, as JSON text messages to a team-chat web hook. A message
// equal to one of the last five sent is skipped. With no hook address it is off. The hook
// address carries its access token, so it is never logged or put in an error text.

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/log.h"
#include "platform/runtime/log_stack.h"

namespace mavo {

class HttpPostDingDingRobot final : public Behaviour {
public:
    enum class ADDRESSFAM : int32_t { IPv4 = 0, IPv6 = 1 };

    static HttpPostDingDingRobot* CreatePost();
    void SendErrorReport(const std::string& errorInfo);
    /// The last unicast address of that family; empty when there is none; null (nullopt)
    /// for IPv6 on a system without it.
    static std::optional<std::string> GetIP(ADDRESSFAM addfam);
    void TestReport();
    [[noreturn]] void TestBug();

    static inline Handle<HttpPostDingDingRobot> ins;
    /// The web-hook address (the setting "robot.webhook").
    std::string DingDingRobotURL;
    static constexpr int kCacheSize = 5;
    static constexpr int kMaxFailures = 2;

    /// Digests of the last messages sent, oldest first.
    std::vector<std::string> cacheList;
    int failures() const { return _count; }

    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLog(LogLevel level, const std::string& message);
    /// Sends the waiting lines, oldest first, as far as their stacks are named.
    void SendNamed();
    void Post(std::string message);
    int _count = 0;
    bool subscribed_ = false;
    /// Error lines whose host stack is being named off the main thread, in the order logged.
    std::deque<std::pair<std::string, LogStack>> naming_;
};

/// The robot's message for one report: the template with the text as a JSON string.
std::string MakeRobotMessage(const std::string& text);

}  // namespace mavo
