/*
 * Adapts the UI root, its side bars and backdrops to the screen's proportions. UIMatchUtil
 * compares the screen size each frame and, on a change, rescales the root, then refits the safe
 * areas and resets the anchor counters, both of which come after the new scale.
 */
#include "ui/ui_screen_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_sprite.h"
#include "ui/ui_safe_area.h"

namespace mavo {

namespace {
UIRoot* FirstRoot() {
    const auto& roots = UIRoot::list();
    return roots.empty() ? nullptr : roots.front();
}
}  // namespace

void UIMatchUtil::OnCreate() {
    Apply();
}

void UIMatchUtil::Update() {
    // The screen changes size rarely; the fit follows it on the next frame.
    if (Screen::width() != lastWidth_ || Screen::height() != lastHeight_) Apply();
}

void UIMatchUtil::Apply() {
    // The size is stored before the root is looked up, so without a root the next attempt waits
    // for another size change.
    lastWidth_ = Screen::width();
    lastHeight_ = Screen::height();
    UIRoot* root = GetComponent<UIRoot>();
    if (!root) return;
    const float w = static_cast<float>(lastWidth_);
    const float h = static_cast<float>(lastHeight_);
    root->scalingStyle = UIRoot::Scaling::Constrained;
    const bool tall = h / w >= baseHeightThreshold;
    root->fitWidth = tall;
    root->fitHeight = !tall;
    if (tall)
        root->manualHeight = height;
    else
        root->manualWidth = width;
    // The scale must be updated before activeHeight is read for the bars below.
    root->UpdateScale();
    for (const Handle<UITexture>& bar : {leftMask, rightMask}) {
        UITexture* texture = bar.Get();
        if (!texture) continue;
        texture->sceneObject().SetActive(!tall);
        if (tall) continue;
        const float active = static_cast<float>(root->activeHeight());
        // Each bar fills half the width beyond 720, plus 5 units. On a 1080 by 1920 screen with an
        // active height of 1440 the width is 810, so each bar gets 45 + 5 = 50.
        const float side = std::ceil((std::ceil(active / h * w) - 720.0f) * 0.5f + 5.0f);
        texture->SetDimensions(static_cast<int>(side), static_cast<int>(active));
    }
    UISafeArea::UpdateAll();
    UIAnchorAutoUpdate::UpdateAll();
}

void UIAutoSetSceneSize::Execute() {
    UIWidget* widget = GetComponent<UIWidget>();
    UIRoot* root = FirstRoot();
    if (!widget || !root) return;
    const float active = static_cast<float>(root->activeHeight());
    if (stretch) {
        widget->SetDimensions(720, static_cast<int>(active));
        return;
    }
    const float h = static_cast<float>(widget->height());
    const float c = 2.0f * static_cast<float>(padding);
    // The larger ratio wins, so both directions are covered. With height 1280, padding 10 and an
    // active height of 1440, 1460 / 1280 beats 740 / 720 and the result is 821 by 1460.
    const float s = std::max((720.0f + c) / 720.0f, (active + c) / h);
    widget->SetDimensions(static_cast<int>(s * 720.0f), static_cast<int>(s * h));
}

void UIAnchorAutoUpdate::UpdateAll() {
    const int frame = Time::frameCount();
    if (frame == lastFrame) return;
    lastFrame = frame;
    // A counter at its limit makes the next CanUpdate call return true.
    for (UIAnchorAutoUpdate* item : list) item->updateDelayCount = item->defaultUpdateAnchorsFrame;
}

bool UIAnchorAutoUpdate::CanUpdate() {
    // With a limit of 6, five calls after a success return false and the sixth returns true.
    if (++updateDelayCount < defaultUpdateAnchorsFrame) return false;
    updateDelayCount = 0;
    return true;
}

void UIAnchorAutoUpdate::OnEnable() {
    // Disabling does not unregister, so enabling again must not add a second entry.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void UIAnchorAutoUpdate::OnDestroy() {
    std::erase(list, this);
}

}  // namespace mavo
