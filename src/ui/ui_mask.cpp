/*
 * Fits a dimmed black sheet to the screen: OnStart makes the picture, puts it on a child texture
 * and sizes the content widget, then LateUpdate calls UpdateMask again once the screen differs
 * from the size noted in `screenVec`.
 */
#include "ui/ui_mask.h"

#include <cmath>

#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_bitmap.h"
#include "platform/toolkit/ui_sprite.h"
#include "ui/ui_tools.h"

namespace mavo {

void UIMask::OnStart() {
    if (!maskTexture) {
        maskTexture = Make<UIBitmap>(2, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) maskTexture->SetPixel(x, y, Color(0, 0, 0, 1));
        maskTexture->SetName("UIMask");
    }
    if (!uiTexture) {
        // A `uiTexture` set beforehand keeps its own picture and alpha.
        if (UITexture* dimmer = sceneObject().GetComponentInChildren<UITexture>(true)) {
            dimmer->SetMainTexture(maskTexture);
            dimmer->SetAlpha(0.8f);
            uiTexture = dimmer;
        }
    }
    UpdateMask();
}

void UIMask::UpdateMask() {
    UIWidget* widget = content.Get();
    // Without content `screenVec` is not updated, so LateUpdate tries again until there is a
    // widget to fit.
    if (!widget) return;
    const std::array<Vector3, 4> sides = UITools::GetScreenSides(sceneObject());
    // Sides: left, top, right, bottom.
    const float width = std::nearbyint(sides[2].x - sides[0].x);
    const float height = std::nearbyint(std::fabs(sides[3].y - sides[1].y));
    // Sides at x -640 and 640 give 1280, so the widget becomes 1282 wide.
    widget->SetDimensions(static_cast<int>(width) + 2, static_cast<int>(height) + 2);
    screenVec = Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

void UIMask::LateUpdate() {
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (std::fabs(screen.x - screenVec.x) > 1e-5f || std::fabs(screen.y - screenVec.y) > 1e-5f) UpdateMask();
}

}  // namespace mavo
