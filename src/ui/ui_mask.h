#pragma once
// `UIMask`: the full-screen dimmer behind a modal window. Its content widget covers the
// screen with a unit to spare on each side and refits whenever the screen size changes.

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class UIBitmap;
class UITexture;
class UIWidget;

class UIMask : public Behaviour {
public:
    /// A shared 2 × 2 picture, black with alpha 1.
    static inline Ref<UIBitmap> maskTexture;

    Handle<UITexture> uiTexture;
    Handle<UIWidget> content;
    Handle<Object> uiEffectWidget;

    void UpdateMask();
    /// The mask's appearing effect; the toolkit's mask has none.
    void ShowMaskEffect() {}

    void OnStart() override;
    void LateUpdate() override;

private:
    Vector2 screenVec;
};

}  // namespace mavo
