#pragma once
// Small widgets of the views: a texture that shows a loaded picture, a label that carries a
// text id, and a grid that grows leftwards.

#include <string>

#include "platform/engine/component.h"
#include "platform/runtime/callback.h"
#include "platform/toolkit/ui_grid.h"
#include "platform/toolkit/ui_label.h"

namespace mavo {

class UITexture;

/// Loads a picture through the resource loader and shows it on the texture widget of its object.
class CommonPaintTexture : public Behaviour {
public:
    Handle<UITexture> texture;
    std::string url;
    bool isDestroy = false;

    /// Sizes to width × height when both are above 0, else pixel-perfect; pivot 0..8 sets the
    /// pivot and centres the object, 9 leaves both. `tFnLoadEnd` runs when the load completes.
    void Show(const std::string& url, int width, int height, int depth, int pivot, Callback<void()> tFnLoadEnd);
    void OnDestroy() override { isDestroy = true; }
};

/// A label that carries a text id; nothing reads the id.
class UIConfigLabel : public UILabel {
public:
    int32_t m_textId = 0;
    int32_t TextId() const { return m_textId; }
    void SetTextId(int32_t value) { m_textId = value; }
    void UpdateConfigText() {}
};

/// A grid that lays its children out leftwards and downwards from its origin.
class UIGridRight : public UIGrid {
public:
    void Reposition() override;
};

}  // namespace mavo
