/*
 * Forwards engine log lines to the scripts and shows queued errors one pop-up at a time.
 * Forwarding needs no state beyond the global switch. The pop-up path shares two fields:
 * `queueInfos` holds the entries still waiting, and `isHanding` says that a pop-up is up, during
 * which new errors only queue. The window drives the queue on: its close handler drops the flag
 * and asks for the next entry, while its clear handler throws the waiting entries away.
 */
#include "debug/log_manager.h"

#include "core/game_vars.h"
#include "core/host_hooks.h"
#include "core/notice_const.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/text.h"

namespace mavo {
namespace {

constexpr int kError = 0;
constexpr int kWarning = 2;
constexpr int kException = 4;
constexpr const char* kSeparator = "============================截止符=======================";

void SetUiInput(bool takeInput) {
    if (LogManager::setUiInput) LogManager::setUiInput(takeInput);
}

// Looked up anew for each click, since the window holds no pointer to the manager. The result is
// null when the common object is gone or carries no `LogManager`; the handlers then only close the
// window.
LogManager* CommonLogManager() {
    SceneObject* common = GameVars::commonObj.Get();
    return common ? common->GetComponent<LogManager>() : nullptr;
}

}  // namespace

const char* LogManager::TypeName(int type) {
    switch (type) {
        case 0:
            return "Error";
        case 1:
            return "Assert";
        case 2:
            return "Warning";
        case 3:
            return "Log";
        case 4:
            return "Exception";
        default:
            return "Log";
    }
}

std::string LogManager::NotificationBody(const std::string& condition, const std::string& stackTrace,
                                         int type) {
    const std::string detail = condition + "\n\n" + stackTrace;
    // The empty string is the signal to `LogNotification` to send nothing, so warnings stop here.
    if (type == kWarning) return {};
    // Type 0 with condition "a" and stack "b" gives "Error", "a" and "b" parted by blank lines,
    // inside the colour tags. Types 1 and 3 get the separator line in front instead.
    if (type == kError || type == kException)
        return text::Format("[ff0000]{0}[-]", std::string(TypeName(type)) + "\n\n" + detail);
    return kSeparator + std::string(TypeName(type)) + "\n\n" + detail;
}

void LogManager::LogNotification(const std::string& condition, const LogStack& stackTrace, int type) {
    // A host error's stack is named only here, for a line that is sent.
    if (!GameVars::isLogNotification) return;
    std::string body = NotificationBody(condition, stackTrace.Text(), type);
    if (body.empty()) return;
    HostHooks::SendToScripts(NoticeConst::SHOW_DEBUG_LOG_TIP, Value(std::move(body)));
}

void LogManager::LogHandler(const std::string& condition, const LogStack& stackTrace, int type) {
    if (type != kError && type != kException) return;
    queueInfos.push_back(LogInfo{condition, stackTrace.Text(), type});
    if (!isHanding) ShowNextLog();
}

void LogManager::ShowLog() {
    if (!isHanding) ShowNextLog();
}

void LogManager::ShowNextLog() {
    curStr.clear();
    if (queueInfos.empty()) return;
    // Set only once an entry is certain; with an empty queue the flag keeps the value the caller
    // left.
    isHanding = true;
    LogInfo info = std::move(queueInfos.front());
    queueInfos.pop_front();

    SceneObject* view = createWindow ? createWindow(path) : nullptr;
    if (!view) view = SceneObject::Create("ErrorLogWindow").Get();
    SceneManager::DontDestroyOnLoad(*view);
    LogWindow* window = view->GetComponent<LogWindow>();
    if (!window) window = &view->AddComponent<LogWindow>();
    window->SetText(std::string(TypeName(info.type)) + "\n\n" + info.condition + "\n\n" + info.stackTrace);
    // The pop-up takes the clicks alone while it is up.
    SetUiInput(false);
}

void LogManager::Clear() {
    queueInfos.clear();
    isHanding = false;
}

void LogManager::OnCreate() {
    Application::logMessageReceived().Add(this, &LogManager::LogNotification);
}

void LogManager::OnDestroy() {
    Application::logMessageReceived().Remove(this, &LogManager::LogNotification);
    Application::logMessageReceived().Remove(this, &LogManager::LogHandler);
}

void LogWindow::OnClickClose() {
    Destroy(&sceneObject());
    SetUiInput(true);
    // Order matters: the flag falls before `ShowNextLog`, which raises it again if an entry waits.
    // Input likewise comes back first, because the next pop-up turns it off again.
    if (LogManager* manager = CommonLogManager()) {
        manager->isHanding = false;
        manager->ShowNextLog();
    }
}

void LogWindow::OnClickClear() {
    Destroy(&sceneObject());
    SetUiInput(true);
    if (LogManager* manager = CommonLogManager()) manager->Clear();
}

void LogWindow::OnClickClipboard() {
    if (copyToClipboard) copyToClipboard(text);
}

}  // namespace mavo
