/*
 * Sizes a widget to the safe rectangle and shifts it vertically to match uneven margins. Instances
 * register themselves in a static list so that UpdateAll can reach them, and foceUpdate stays set
 * until a refit finds both widget and root.
 */
#include "ui/ui_safe_area.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/application.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_widget.h"
#include "ui/ui_tools.h"

namespace mavo {

void UISafeArea::UpdateAll() {
    // Looping over a copy keeps the iteration valid if a refit changes the list.
    for (UISafeArea* area : std::vector<UISafeArea*>(list)) area->FoceUpdate();
}

void UISafeArea::FoceUpdate() {
    foceUpdate = true;
    Refit();
}

void UISafeArea::OnCreate() {
    list.push_back(this);
}

void UISafeArea::OnEnable() {
    Refit();
}

void UISafeArea::Update() {
    if (foceUpdate) Refit();
}

void UISafeArea::OnDestroy() {
    std::erase(list, this);
}

void UISafeArea::Refit() {
    if (!widget) widget = Handle<UIWidget>(GetComponent<UIWidget>());
    if (!root && !UIRoot::list().empty()) root = Handle<UIRoot>(UIRoot::list().front());
    // Without a root the refit waits for a later frame.
    UIWidget* target = widget.Get();
    UIRoot* uiRoot = root.Get();
    if (!target || !uiRoot) return;
    foceUpdate = false;
    Rect rect = UITools::GetSafeRect(*uiRoot, true);
    target->SetDimensions(static_cast<int>(rect.width), static_cast<int>(rect.height));
    const float p = uiRoot->pixelSizeAdjustment();
    // With a scaled screen height of 1600, rect.y 80 and a rectangle height of 1480, 40 remains
    // below, and the widget moves by -20.
    const float below = p * static_cast<float>(Screen::height()) - (rect.y + rect.height);
    transform().SetLocalPosition(Vector3{0, std::floor(-0.5f * (rect.y - below)), 0});
}

}  // namespace mavo
