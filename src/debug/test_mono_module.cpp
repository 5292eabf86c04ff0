/*
 * Runs a sample window that sends one notification when a button is clicked and logs the one it
 * listens for. ModuleAwake does the wiring, looking the buttons up by key in the view's UIStorage.
 * The answer arrives through HandleNotification and not as a result of the click handler. The
 * window steps call UIWindow first, so their log line means that the base step has returned.
 */
#include "debug/test_mono_module.h"

#include "core/app_facade.h"
#include "core/notice_const.h"
#include "platform/engine/scene_object.h"
#include "platform/mvc/notification.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_event_listener.h"
#include "ui/ui_storage.h"

namespace mavo {

void TestMonoModule::ModuleAwake() {
    UIWindow::ModuleAwake();
    UIStorage* storage = GetView().GetComponent<UIStorage>();
    // A missing storage and a missing key both give null, so a view without one of the buttons
    // still opens and that button is simply not bound.
    auto find = [storage](const char* key) { return storage ? storage->GetSceneObject(key) : nullptr; };
    if (SceneObject* close = find("BtnClose")) RegisterCloseEvent(*close);
    if (SceneObject* send = find("BtnSendToServer")) {
        UIEventListener::Get(*send).onClick.Add(this, &TestMonoModule::HandlerClickToServer);
    }
    // The alert and confirm buttons are placeholders of the pattern: bound, with nothing to do.
    for (const char* key : {"BtnOpenAlert", "BtnOpenConfirm"}) {
        if (SceneObject* button = find(key)) UIEventListener::Get(*button).onClick.Add([](SceneObject*) {});
    }
    Log::Info("ModuleAwake");
}

void TestMonoModule::Show(const Value& data) {
    UIWindow::Show(data);
    Log::Info("Module Show");
}

void TestMonoModule::Close() {
    UIWindow::Close();
    Log::Info("Module Close");
}

void TestMonoModule::Dispose() {
    UIWindow::Dispose();
    Log::Info("Module Dispose");
}

std::optional<std::vector<std::string>> TestMonoModule::GetListNotificationInterests() {
    return std::vector<std::string>{NoticeConst::SC_TEST_MESSAGE};
}

// There is no branch on the name: a second name added to the interests above would be logged in
// the same way.
void TestMonoModule::HandleNotification(const mvc::Notification& notification) {
    Log::Info("HandleNotification");
    Log::Info(notification.Name());
    Log::Info(notification.Body().ToString());
    Log::Info(notification.Type());
}

void TestMonoModule::OnRegister() { Log::Info("Module OnRegister"); }
void TestMonoModule::OnRemove() { Log::Info("Module OnRemove"); }

void TestMonoModule::HandlerClickToServer(SceneObject*) {
    AppFacade::instance()->SendNotification(NoticeConst::CS_TEST_MESSAGE, Value("to serverdata"));
}

}  // namespace mavo
