#pragma once
// A widget: a rectangle with a size, pivot, depth and colour that fills geometry for its
// panel. Size, corners and bounds are right on read, within the call that changed them;
// geometry is refilled by the panel once per frame, and only when something changed.

#include <functional>

#include "platform/runtime/callback.h"
#include "platform/toolkit/ui_draw_call.h"
#include "platform/toolkit/ui_geometry.h"
#include "platform/toolkit/ui_rect.h"

namespace mavo {

class UIBoxCollider;

class UIWidget : public UIRect {
public:
    enum class Pivot { TopLeft = 0, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    ~UIWidget() override;

    // Size in UI units; never below `minWidth`/`minHeight` (2 by default).
    int width() const { return width_; }
    int height() const { return height_; }
    void SetWidth(int w);
    void SetHeight(int h);
    void SetDimensions(int w, int h);
    virtual int minWidth() const { return 2; }
    virtual int minHeight() const { return 2; }
    Vector2 localSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    Pivot pivot() const { return pivot_; }
    /// Changes the pivot and moves the widget so that it stays where it is on screen.
    void SetPivot(Pivot p);
    /// The pivot as a fraction of the size: (0, 0) bottom left, (1, 1) top right.
    Vector2 pivotOffset() const { return PivotOffset(pivot_); }
    static Vector2 PivotOffset(Pivot p);

    int depth() const { return depth_; }
    void SetDepth(int d);

    Color color() const { return color_; }
    void SetColor(Color c);
    float alpha() const override { return color_.a; }
    void SetAlpha(float a) override;
    /// Alpha times the alphas of the rectangles and panel above; cached per frame.
    float finalAlpha() const { return finalAlpha_; }

    /// (left, bottom, right, top) of the drawn area in the widget's space.
    virtual Vector4 drawingDimensions() const;
    std::array<Vector3, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const override;
    Bounds CalculateBounds(const Transform* relativeTo = nullptr) const;

    // What batches this widget: widgets with equal material, texture and shader share a draw call.
    virtual UIMaterial* material() const { return material_.Get(); }
    void SetMaterial(Ref<UIMaterial> m);
    virtual UIBitmap* mainTexture() const { return nullptr; }
    virtual Object* shader() const { return material_ ? material_->shader.Get() : nullptr; }

    /// Fills `geometry.verts`, `uvs` and `cols` in the widget's space. Widgets without
    /// geometry of their own leave it empty.
    virtual void OnFill(UIGeometry& geometry) {}
    /// True for widgets that never draw (filter widgets, containers).
    virtual bool IsFilterWidget() const { return false; }

    /// Asks for a refill of the geometry at the panel's next update.
    void MarkAsChanged();
    bool hasChanged() const { return changed_; }

    /// A custom hit test in world space; empty means the rectangle is the hit area.
    std::function<bool(const Vector3&)> hitCheck;
    /// Runs with the draw call's material just before the draw call holding this widget draws.
    Callback<void(UIMaterial&)> onRender;
    /// Keeps a box collider on the same object the size of the widget.
    bool autoResizeBoxCollider = false;
    void ResizeCollider();

    /// True when this widget's rectangle contains the world point (after `hitCheck`).
    bool HitTest(const Vector3& worldPoint) const;

    // Panel bookkeeping.
    UIPanel* panel() const;
    UIDrawCall* drawCall() const { return drawCall_.Get(); }
    void SetDrawCall(UIDrawCall* dc) { drawCall_ = Handle<UIDrawCall>(dc); }
    /// Links the widget to the nearest panel above it (made on the root when there is none).
    UIPanel* CreatePanel();
    void RemoveFromPanel();
    /// Called by the panel every frame; true when the panel-space geometry changed.
    bool UpdateGeometry(int frame);
    /// Re-reads panel visibility; the panel calls it when its clipping moved.
    bool UpdateVisibility(bool visibleByPanel);
    bool isVisible() const { return visible_ && finalAlpha_ > 0.001f; }
    UIGeometry geometry;

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Sort order inside a panel: depth, then material identity.
    static bool FullCompare(const UIWidget* a, const UIWidget* b);

protected:
    void OnAnchor(float left, float bottom, float right, float top) override;
    /// Runs at the start of every panel update, before the geometry is checked.
    virtual void OnPanelUpdate() {}
    /// Runs after the size changed, before anything reads it again.
    virtual void OnResize() {}

    int width_ = 100, height_ = 100;
    Pivot pivot_ = Pivot::Center;
    int depth_ = 0;
    Color color_ = Color::white();
    Ref<UIMaterial> material_;

private:
    friend class UIPanel;
    Handle<UIPanel> panel_;
    Handle<UIDrawCall> drawCall_;
    bool changed_ = true;
    bool visible_ = true;
    float finalAlpha_ = 1;
    int alphaFrame_ = -1;
    uint32_t widgetVersion_ = 0;
    uint32_t panelVersion_ = 0;
    Matrix4x4 widgetToPanel_;
};

}  // namespace mavo
