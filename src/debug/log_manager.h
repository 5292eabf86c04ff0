#pragma once
// `LogManager`: the listener on the engine log that forwards lines to the scripts as
// "SHOW_DEBUG_LOG_TIP" while `GameVars::isLogNotification` is on; and a queued error pop-up
// path (`LogHandler`, `ShowLog`) that is present but not subscribed.

#include <deque>
#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/link.h"
#include "platform/runtime/log_stack.h"

namespace mavo {

class LogManager : public Behaviour {
public:
    struct LogInfo {
        std::string condition;
        std::string stackTrace;
        int type = 3;
    };

    std::deque<LogInfo> queueInfos;
    bool isHanding = false;
    std::string path = "UI/ErrorLogWindow";
    std::string curStr;

    /// The engine's name of a log type: "Error", "Assert", "Warning", "Log", "Exception".
    static const char* TypeName(int type);
    /// The body sent to the scripts for a line, or empty when the type is not forwarded.
    static std::string NotificationBody(const std::string& condition, const std::string& stackTrace, int type);

    void LogNotification(const std::string& condition, const LogStack& stackTrace, int type);
    void LogHandler(const std::string& condition, const LogStack& stackTrace, int type);
    void ShowLog();
    void ShowNextLog();
    void Clear();

    void OnCreate() override;
    void OnDestroy() override;

    /// Makes the pop-up view for an entry (`path` names its view template; the start-up
    /// builds it as a `LogWindowView`); without the link, a bare `LogWindow` stands in.
    static inline Link<SceneObject*(const std::string& path)> createWindow{"LogManager::createWindow"};
    /// Lets the UI toolkit's camera take input events, or makes it ignore them while the
    /// pop-up is up (the start-up installs it).
    static inline Link<void(bool takeInput)> setUiInput{"LogManager::setUiInput"};
};

/// The pop-up that shows one logged error.
class LogWindow : public Behaviour {
public:
    std::string text;

    void SetText(const std::string& value) { text = value; }
    void OnClickClose();
    void OnClickClear();
    void OnClickClipboard();

    /// The system clipboard (the start-up installs it).
    static inline Link<void(const std::string&)> copyToClipboard{"LogWindow::copyToClipboard"};
};

}  // namespace mavo
