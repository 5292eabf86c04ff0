#pragma once
// `TestMonoModule`: the sample feature's window. Its send button asks the sample command for
// server data, and it logs the answer ("SC_TEST_MESSAGE") and every step of its life cycle.

#include "core/ui_window.h"

namespace mavo {

class TestMonoModule : public UIWindow {
public:
    void ModuleAwake() override;
    void Show(const Value& data) override;
    void Close() override;
    void Dispose() override;
    std::optional<std::vector<std::string>> GetListNotificationInterests() override;
    void HandleNotification(const mvc::Notification& notification) override;
    void OnRegister() override;
    void OnRemove() override;

    void HandlerClickToServer(SceneObject* button);
};

}  // namespace mavo
