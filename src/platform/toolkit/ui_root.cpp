/*
 * Turns the screen size and the chosen scaling style into a height in UI units, and keeps the
 * root's transform scaled to match. Everything rests on activeHeight: UpdateScale, ViewSize and
 * the constrained pixel adjustment derive from it. The scale is checked again each frame, so a
 * resized screen or an edited field takes effect without a notification. Enabled roots are kept in
 * a shared list.
 */
#include "platform/toolkit/ui_root.h"

#include <algorithm>

#include "platform/engine/application.h"
#include "platform/engine/transform.h"

namespace mavo {
namespace {
std::vector<UIRoot*>& Roots() {
    static std::vector<UIRoot*> roots;
    return roots;
}
}  // namespace

const std::vector<UIRoot*>& UIRoot::list() {
    return Roots();
}

int UIRoot::Screen_height() {
    return std::max(1, Screen::height());
}

UIRoot::Scaling UIRoot::activeScaling() const {
    if (scalingStyle == Scaling::ConstrainedOnMobiles) {
        return Application::isMobilePlatform() ? Scaling::Constrained : Scaling::Flexible;
    }
    return scalingStyle;
}

int UIRoot::activeHeight() const {
    const int sw = std::max(1, Screen::width());
    const int sh = Screen_height();
    if (activeScaling() == Scaling::Flexible) {
        float h = static_cast<float>(sh);
        // A 1920 pixel screen at 192 dpi counts as 960 units before the limits apply.
        if (adjustByDPI && Screen::dpi() > 0) h = h * 96.0f / Screen::dpi();
        // std::clamp needs lo <= hi, so a maximum set below the minimum is raised to it.
        const int lo = std::max(1, minimumHeight), hi = std::max(lo, maximumHeight);
        return std::clamp(Mathf::RoundToInt(h), lo, hi);
    }
    const float aspect = static_cast<float>(sw) / static_cast<float>(sh);
    const int mw = std::max(1, manualWidth), mh = std::max(1, manualHeight);
    const float design = static_cast<float>(mw) / static_cast<float>(mh);
    if (fitWidth && fitHeight) {
        // Show the whole design: the narrower screen fits by width, the wider by height.
        return aspect < design ? Mathf::RoundToInt(mw / aspect) : mh;
    }
    // The height follows from keeping the width fixed: a 720 wide design on a 1080 x 2400 screen
    // has aspect 0.45 and gives 1600 units.
    if (fitWidth) return Mathf::RoundToInt(mw / aspect);
    if (fitHeight) return mh;
    // Neither: fill the screen, cropping the design on the longer side.
    return aspect > design ? Mathf::RoundToInt(mw / aspect) : mh;
}

float UIRoot::GetPixelSizeAdjustment(int screenHeight) const {
    screenHeight = std::max(1, screenHeight);
    if (activeScaling() == Scaling::Flexible) {
        // Within the limits one pixel is one unit; at 2048 pixels with a maximum of 1536 a pixel
        // is worth 0.75 units.
        if (screenHeight > maximumHeight) return static_cast<float>(maximumHeight) / screenHeight;
        if (screenHeight < minimumHeight) return static_cast<float>(minimumHeight) / screenHeight;
        return 1.0f;
    }
    return static_cast<float>(activeHeight()) / screenHeight;
}

Vector2 UIRoot::ViewSize(const UIRoot* root) {
    const float sw = static_cast<float>(std::max(1, Screen::width()));
    const float sh = static_cast<float>(Screen_height());
    if (!root) return {sw, sh};
    const float h = static_cast<float>(root->activeHeight());
    return {h * sw / sh, h};
}

void UIRoot::UpdateScale() {
    const float s = 2.0f / static_cast<float>(std::max(1, activeHeight()));
    Transform& t = transform();
    Vector3 want(s, s, s);
    // Runs every frame, so the transform is written only when the scale differs.
    if (!(t.localScale() == want)) t.SetLocalScale(want);
}

void UIRoot::OnEnable() {
    Roots().push_back(this);
    UpdateScale();
}

void UIRoot::OnDisable() {
    auto& roots = Roots();
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
}

void UIRoot::OnStart() {
    UpdateScale();
}

void UIRoot::Update() {
    UpdateScale();
}

}  // namespace mavo
