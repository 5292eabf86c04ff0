#include "platform/toolkit/ui_filter_dc_widget.h"

#include "platform/toolkit/ui_panel.h"

namespace mavo {

void UIFilterDCWidget::OnStart() {
    // Only the clamp: the panel links this widget in its per-frame widget update.
    if (m_renderQLen <= 0) m_renderQLen = 1;
}

void UIFilterDCWidget::UpdateSubMaterials() {
    if (!m_needClipChild) return;
    if (UIDrawCall* dc = drawCall()) dc->UpdateSubMaterials(*this);
}

void UIFilterDCWidget::AfterUpdate() {
    if (!panel()) CreatePanel();
    UpdateSubMaterials();
}

}  // namespace mavo
