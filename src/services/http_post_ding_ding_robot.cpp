/*
 * Reports logged errors to a web hook as JSON text messages. `OnLog` sends a line at once or
 * queues it until its stack is named, and `Update` empties the queue in order. `SendErrorReport`
 * adds the device's IP and name and drops a message sent recently; `Post` sends the rest and
 * repeats failed ones. The hook's address is read from the settings on creation, and without one
 * nothing is sent.
 */
#include "services/http_post_ding_ding_robot.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/crypto.h"
#include "platform/runtime/log_line.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/tasks.h"
#include "platform/runtime/text.h"
#include "platform/transport/web_request.h"
#include "services/http_post_web_request.h"
#include "services/web_text.h"

namespace mavo {

namespace {

constexpr std::string_view kMessageTemplate =
    R"({"msgtype":"text","text":{"title":"qindo_bug","content":"qindo_bug:{0}"}})";

// Opening a datagram socket sends nothing; it fails where the system does not offer the address
// family.
bool SystemHasIPv6() {
    int probe = socket(AF_INET6, SOCK_DGRAM, 0);
    if (probe < 0) return false;
    close(probe);
    return true;
}

}  // namespace

// The text goes through `JsonStringContent` before it lands between the template's quotes; raw, a
// quote in a log line would end the string early.
std::string MakeRobotMessage(const std::string& text) {
    return text::ReplaceAll(std::string(kMessageTemplate), "{0}", JsonStringContent(text));
}

HttpPostDingDingRobot* HttpPostDingDingRobot::CreatePost() {
    auto& robot = MakeSenderObject("HttpPostWebRequest").AddComponent<HttpPostDingDingRobot>();
    ins = Handle<HttpPostDingDingRobot>(&robot);
    return &robot;
}

void HttpPostDingDingRobot::OnCreate() { DingDingRobotURL = Settings::Instance().GetString("robot.webhook"); }

void HttpPostDingDingRobot::OnStart() {
    Log::OnMessage().Add(this, &HttpPostDingDingRobot::OnLog);
    subscribed_ = true;
}

void HttpPostDingDingRobot::OnDestroy() {
    // Removed only if `OnStart` had added it. Reports still waiting for names are dropped unsent.
    if (subscribed_) Log::OnMessage().Remove(this, &HttpPostDingDingRobot::OnLog);
    subscribed_ = false;
    cacheList.clear();
    naming_.clear();
}

void HttpPostDingDingRobot::OnLog(LogLevel level, const std::string& message) {
    // Only errors and exceptions; the robot's own failures are warnings, so a failing
    // hook cannot feed itself.
    if (level != LogLevel::Error && level != LogLevel::Exception) return;
    const LogStack& stack = LogLine::CurrentStack();
    // A named line must also wait while the queue holds anything: if A is still being named, a
    // ready B lines up behind it, or B would be reported first.
    if (naming_.empty() && stack.IsNamed()) {
        SendErrorReport(message + stack.Text());
        return;
    }
    // Naming the host's frames reads the program's debug information, too slow for the frame
    // that logged the line: a worker names them, and the report follows from a later frame,
    // after the lines logged before it.
    naming_.emplace_back(message, stack);
    // Run for its effect, not its result: `SendNamed` relies on the queued stack becoming named
    // through this copy.
    if (!stack.IsNamed()) tasks::RunInBackground([stack] { stack.Text(); });
}

void HttpPostDingDingRobot::Update() { SendNamed(); }

void HttpPostDingDingRobot::SendNamed() {
    // Stops at the first unnamed stack even if later ones are ready, which keeps the reports in
    // log order.
    while (!naming_.empty() && naming_.front().second.IsNamed()) {
        auto [message, stack] = std::move(naming_.front());
        // Taken off before the report goes out, so an error logged during sending meets a queue
        // without this entry.
        naming_.pop_front();
        SendErrorReport(message + stack.Text());
    }
}

void HttpPostDingDingRobot::SendErrorReport(const std::string& errorInfo) {
    if (DingDingRobotURL.empty()) return;
    std::string text = "IP[" + GetIP(ADDRESSFAM::IPv4).value_or("") + "]Name[" + SystemInfo::deviceName + "]" + errorInfo;
    text = text::ReplaceAll(std::move(text), "\\", "//");
    std::string message = MakeRobotMessage(text);
    // The digest covers the whole message, so the same error with a different stack counts as new.
    // The list drops its oldest entry when full, after which that message can be sent again.
    std::string digest = crypto::Md5Hex(message);
    if (std::find(cacheList.begin(), cacheList.end(), digest) != cacheList.end()) return;
    Post(message);
    if (static_cast<int>(cacheList.size()) >= kCacheSize) cacheList.erase(cacheList.begin());
    cacheList.push_back(std::move(digest));
}

void HttpPostDingDingRobot::Post(std::string message) {
    auto request = WebRequest::Post(DingDingRobotURL, Bytes(message.begin(), message.end()), "application/json");
    request->timeout = HttpPostWebRequest::kTimeoutSeconds;
    // The request can finish after the robot is gone, so the callback holds a handle and tests it,
    // and has its own copies of the address and message.
    Handle<HttpPostDingDingRobot> self(this);
    std::string url = DingDingRobotURL;
    request->completed.Add([self, url, message](AsyncOperation* operation) {
        auto* done = static_cast<WebRequest*>(operation);
        HttpPostDingDingRobot* robot = self.Get();
        if (done->Error().empty()) {
            Log::Info("Send Success : {}", done->Text());
            return;
        }
        // The hook's address carries its token: the error text is cut before the query.
        Log::Warning(RedactUrl(done->Error(), url));
        if (!robot) return;
        // The count belongs to the robot, not to one message: failures of different messages use
        // up the same allowance.
        if (++robot->_count <= kMaxFailures) robot->Post(message);
    });
    try {
        request->Send();
    } catch (const std::exception& e) {
        // A request that throws on sending is logged and not repeated.
        Log::Warning(RedactUrl(e.what(), url));
    }
}

// Gives nothing when IPv6 is asked for and missing, and an empty string when no address is found.
// With several matches the last one listed wins.
std::optional<std::string> HttpPostDingDingRobot::GetIP(ADDRESSFAM addfam) {
    if (addfam == ADDRESSFAM::IPv6 && !SystemHasIPv6()) return std::nullopt;
    int family = addfam == ADDRESSFAM::IPv6 ? AF_INET6 : AF_INET;
    std::string last;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return last;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface without an address has a null pointer here.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != family) continue;
        char buffer[INET6_ADDRSTRLEN] = {};
        const void* address = family == AF_INET ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr)
                                                : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(entry->ifa_addr)->sin6_addr);
        if (inet_ntop(family, address, buffer, sizeof(buffer))) last = buffer;
    }
    freeifaddrs(list);
    return last;
}

void HttpPostDingDingRobot::TestBug() { throw std::out_of_range("Index was outside the bounds of the array."); }

void HttpPostDingDingRobot::TestReport() {
    try {
        TestBug();
    } catch (const std::exception& e) {
        // Bypasses `OnLog`, so the report has no stack text; an identical repeat is dropped while
        // its digest is still listed.
        SendErrorReport(e.what());
    }
}

}  // namespace mavo
