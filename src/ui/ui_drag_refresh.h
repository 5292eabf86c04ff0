#pragma once
// Pull to refresh: releasing a scroll view pulled past its top (or bottom) end calls the
// scripts' callback. The spring back the scroll view starts on release tells which end.

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"

namespace mavo {

class SpringPanel;

class UIDragRefresh : public Behaviour {
public:
    enum class DragMode { Top = 0, Bottom = 1 };

    /// The scroll view's spring back, looked up again at each release.
    Handle<SpringPanel> springPanel;
    Callback<void()> fnOnRefresh;
    DragMode dragMode = DragMode::Bottom;

    void CallRefresh() { fnOnRefresh(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnDragFinished();
};

}  // namespace mavo
