/*
 * Holds a widget's size, pivot, colour and depth, links it to a panel, and rebuilds its geometry
 * on demand. Changes to size, pivot or colour raise `changed_`, and `UpdateGeometry` later refills
 * the geometry, brings it into panel space and clears the flag. Depth and material changes go to
 * the panel as a change of order instead. Enabling and starting both try to join a panel;
 * disabling and destroying leave it.
 */
#include "platform/toolkit/ui_widget.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_panel.h"

namespace mavo {

UIWidget::~UIWidget() = default;

UIPanel* UIWidget::panel() const {
    return panel_.Get();
}

Vector2 UIWidget::PivotOffset(Pivot p) {
    switch (p) {
        case Pivot::TopLeft:
            return {0, 1};
        case Pivot::Top:
            return {0.5f, 1};
        case Pivot::TopRight:
            return {1, 1};
        case Pivot::Left:
            return {0, 0.5f};
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Right:
            return {1, 0.5f};
        case Pivot::BottomLeft:
            return {0, 0};
        case Pivot::Bottom:
            return {0.5f, 0};
        case Pivot::BottomRight:
            return {1, 0};
    }
    return {0.5f, 0.5f};
}

void UIWidget::SetWidth(int w) {
    SetDimensions(w, height_);
}
void UIWidget::SetHeight(int h) {
    SetDimensions(width_, h);
}

// Clamping comes before the comparison, so asking for width 1 on a widget already at the minimum
// of 2 changes nothing. `OnResize` runs with the new size stored, before the collider follows.
void UIWidget::SetDimensions(int w, int h) {
    w = std::max(w, minWidth());
    h = std::max(h, minHeight());
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    OnResize();
    if (autoResizeBoxCollider) ResizeCollider();
    MarkAsChanged();
}

void UIWidget::SetPivot(Pivot p) {
    if (p == pivot_) return;
    // Corner 0 is the bottom left. Going from `Center` to `Left` on an unscaled widget 100 wide
    // moves that corner from -50 to 0 locally, so the position shifts by -50 to compensate.
    Vector3 before = worldCorners()[0];
    pivot_ = p;
    Vector3 after = worldCorners()[0];
    Transform& t = transform();
    t.SetPosition(t.position() + (before - after));
    if (autoResizeBoxCollider) ResizeCollider();
    MarkAsChanged();
}

void UIWidget::SetDepth(int d) {
    if (d == depth_) return;
    depth_ = d;
    if (UIPanel* p = panel()) p->OnWidgetOrderChanged();
}

void UIWidget::SetMaterial(Ref<UIMaterial> m) {
    if (m == material_) return;
    material_ = std::move(m);
    if (UIPanel* p = panel()) p->OnWidgetOrderChanged();
}

void UIWidget::SetColor(Color c) {
    if (c == color_) return;
    bool alphaChanged = c.a != color_.a;
    color_ = c;
    // Drops the per-frame cache, so the next `UpdateGeometry` recomputes the final alpha even
    // within the same frame.
    if (alphaChanged) alphaFrame_ = -1;
    MarkAsChanged();
}

void UIWidget::SetAlpha(float a) {
    Color c = color_;
    c.a = a;
    SetColor(c);
}

// The pivot is the local origin: a 100 by 40 widget with pivot `TopLeft` gives (0, -40, 100, 0).
Vector4 UIWidget::drawingDimensions() const {
    Vector2 o = pivotOffset();
    float x0 = -o.x * width_, y0 = -o.y * height_;
    return {x0, y0, x0 + width_, y0 + height_};
}

// The order is bottom left, top left, top right, bottom right; `SetPivot` relies on the first.
std::array<Vector3, 4> UIWidget::localCorners() const {
    Vector2 o = pivotOffset();
    float x0 = -o.x * width_, y0 = -o.y * height_;
    float x1 = x0 + width_, y1 = y0 + height_;
    return {Vector3(x0, y0), Vector3(x0, y1), Vector3(x1, y1), Vector3(x1, y0)};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
    auto c = localCorners();
    const Transform& t = transform();
    for (auto& v : c) v = t.TransformPoint(v);
    return c;
}

Bounds UIWidget::CalculateBounds(const Transform* relativeTo) const {
    auto c = worldCorners();
    if (relativeTo) {
        for (auto& v : c) v = relativeTo->InverseTransformPoint(v);
    }
    // Starts as a point at the first corner, so the origin is not drawn into the box.
    Bounds b(c[0], Vector3());
    for (int i = 1; i < 4; ++i) b.Encapsulate(c[i]);
    return b;
}

void UIWidget::MarkAsChanged() {
    changed_ = true;
}

// Follows `drawingDimensions`, so a subclass that overrides the drawn area also changes its
// collider.
void UIWidget::ResizeCollider() {
    auto* box = GetComponent<UIBoxCollider>();
    if (!box) return;
    Vector4 d = drawingDimensions();
    box->center = Vector3((d.x + d.z) * 0.5f, (d.y + d.w) * 0.5f, 0);
    box->size = Vector3(d.z - d.x, d.w - d.y, 0);
}

bool UIWidget::HitTest(const Vector3& worldPoint) const {
    // A custom check replaces the rectangle test entirely. Otherwise the edges count as hits, and
    // the local z is ignored.
    if (hitCheck) return hitCheck(worldPoint);
    Vector3 p = transform().InverseTransformPoint(worldPoint);
    Vector4 d = drawingDimensions();
    return p.x >= d.x && p.x <= d.z && p.y >= d.y && p.y <= d.w;
}

// Can be called repeatedly: an existing link is returned as it is. Returns null while the widget
// is inactive or when no panel is found.
UIPanel* UIWidget::CreatePanel() {
    if (panel_) return panel_.Get();
    if (!IsActiveAndEnabled()) return nullptr;
    InvalidateParentRect();
    UIPanel* p = UIPanel::Find(transform());
    if (!p) return nullptr;
    panel_ = Handle<UIPanel>(p);
    p->AddWidget(*this);
    changed_ = true;
    panelVersion_ = 0;
    return p;
}

void UIWidget::RemoveFromPanel() {
    if (UIPanel* p = panel_.Get()) p->RemoveWidget(*this);
    panel_ = nullptr;
    drawCall_ = nullptr;
}

// A change of visibility needs a refill, since hidden widgets hold empty geometry. Returns true
// just when the state flipped.
bool UIWidget::UpdateVisibility(bool visibleByPanel) {
    if (visibleByPanel == visible_) return false;
    visible_ = visibleByPanel;
    changed_ = true;
    return true;
}

bool UIWidget::UpdateGeometry(int frame) {
    UIPanel* p = panel_.Get();
    if (!p) return false;
    // Runs first, so that changes made by the hook are picked up in this same update.
    OnPanelUpdate();
    // Must come before the refill, because `isVisible()` depends on the final alpha. A changed
    // alpha forces a refill.
    if (alphaFrame_ != frame) {
        float a = CalculateFinalAlpha();
        if (a != finalAlpha_) changed_ = true;
        finalAlpha_ = a;
        alphaFrame_ = frame;
    }
    bool moved = false;
    const uint32_t wv = transform().WorldVersion();
    const uint32_t pv = p->matrixVersion();
    // Comparing versions avoids the matrix product while neither the widget nor the panel has
    // moved.
    if (wv != widgetVersion_ || pv != panelVersion_) {
        widgetVersion_ = wv;
        panelVersion_ = pv;
        Matrix4x4 m = p->worldToLocal() * transform().localToWorldMatrix();
        // Scrolling moves panel and widgets together: the panel-space geometry stays.
        if (!(m == widgetToPanel_)) {
            widgetToPanel_ = m;
            moved = true;
        }
        // A flip here also sets `changed_`, so the refill below handles it.
        if (p->hasClipping() && UpdateVisibility(p->IsVisible(*this))) moved = true;
    }
    if (changed_) {
        changed_ = false;
        geometry.Clear();
        // A hidden widget stays cleared but still reports a change, so the panel learns that its
        // geometry is gone.
        if (isVisible()) OnFill(geometry);
        geometry.ApplyTransform(widgetToPanel_);
        return true;
    }
    // Moving alone keeps the filled geometry and just transforms it again.
    if (moved) {
        geometry.ApplyTransform(widgetToPanel_);
        return true;
    }
    return false;
}

void UIWidget::OnEnable() {
    UIRect::OnEnable();
    changed_ = true;
    CreatePanel();
}

void UIWidget::OnStart() {
    UIRect::OnStart();
    if (autoResizeBoxCollider) ResizeCollider();
    // A second attempt, for a widget that found no panel when it was enabled.
    CreatePanel();
}

void UIWidget::OnDisable() {
    RemoveFromPanel();
}

void UIWidget::OnDestroy() {
    RemoveFromPanel();
}

void UIWidget::OnAnchor(float left, float bottom, float right, float top) {
    Transform& t = transform();
    Vector3 scale = t.localScale();
    // The edges are divided by the scale to get the size: 200 units at scale 2 give a width of
    // 100. A zero scale counts as 1 to avoid dividing by zero.
    float sx = scale.x != 0 ? scale.x : 1, sy = scale.y != 0 ? scale.y : 1;
    int w = Mathf::RoundToInt((right - left) / sx);
    int h = Mathf::RoundToInt((top - bottom) / sy);
    Vector2 o = pivotOffset();
    Vector3 pos = t.localPosition();
    // Places the pivot point between the edges: from 10 to 110 with a centred pivot, x becomes 60.
    Vector3 target(left + (right - left) * o.x, bottom + (top - bottom) * o.y, pos.z);
    if (!(target == pos)) t.SetLocalPosition(target);
    SetDimensions(w, h);
}

bool UIWidget::FullCompare(const UIWidget* a, const UIWidget* b) {
    // Equal depths keep their order in the tree (the sort is stable), so overlapping
    // widgets of one depth never swap places between two rebuilds.
    return a->depth_ < b->depth_;
}

}  // namespace mavo
