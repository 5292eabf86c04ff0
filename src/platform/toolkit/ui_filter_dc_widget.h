#pragma once
// A widget without geometry that always gets a draw call of its own, reserving a band of
// consecutive render queues at its place in the panel's widget order. Effects, skeletal
// animations and models shown between widgets put their materials into that band, and may
// be clipped by the panel like the widgets around them.

#include "platform/toolkit/ui_widget.h"

namespace mavo {

class UIFilterDCWidget : public UIWidget {
public:
    /// Queues the filter draw call reserves; at start 0 or less becomes 1.
    int32_t m_renderQLen = 5;
    /// May share the filter draw call of the filter widget just before it.
    bool m_needBatch = true;
    /// Passes the panel's clipping to the renderers under this widget every frame.
    bool m_needClipChild = false;

    bool IsFilterWidget() const override { return true; }

    void UpdateSubMaterials();
    /// Runs after every frame's updates; subclasses extend it and call it first.
    virtual void AfterUpdate();

    void OnStart() override;
    void LateUpdate() override { AfterUpdate(); }
};

}  // namespace mavo
