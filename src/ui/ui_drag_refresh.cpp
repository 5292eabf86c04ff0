#include "ui/ui_drag_refresh.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_scroll_view.h"

namespace mavo {

void UIDragRefresh::OnCreate() {
    if (auto* view = GetComponent<UIScrollView>())
        view->host.onDragFinished.Add(this, &UIDragRefresh::OnDragFinished);
}

void UIDragRefresh::OnDestroy() {
    if (auto* view = GetComponent<UIScrollView>())
        view->host.onDragFinished.Remove(this, &UIDragRefresh::OnDragFinished);
    fnOnRefresh.Clear();
}

void UIDragRefresh::OnDragFinished() {
    // The scroll view springs back only when it was pulled past an end; the spring's target
    // tells which end.
    springPanel = Handle<SpringPanel>(GetComponent<SpringPanel>());
    SpringPanel* spring = springPanel.Get();
    if (!spring || !spring->enabled()) return;
    const float y = transform().localPosition().y;
    const float target = spring->target.y;
    if (dragMode == DragMode::Top ? y < target : y > target) fnOnRefresh();
}

}  // namespace mavo
