#pragma once
// A panel collects the widgets below it (up to the next panel), sorts them by depth and
// batches their geometry into draw calls. Panels are drawn in depth order; all panels
// together take render queues from 3000 upwards once per frame.
//
// A panel may clip its widgets to a rectangle (soft edges, or a mask texture), nested
// up to four levels, and culls widgets that lie wholly outside its clip region.

#include <vector>

#include "platform/runtime/callback.h"
#include "platform/toolkit/ui_draw_call.h"
#include "platform/toolkit/ui_rect.h"
#include "platform/toolkit/ui_toolkit.h"

namespace mavo {

class UIWidget;

class UIPanel : public UIRect {
public:
    enum class RenderQueue { Automatic = 0, StartAt = 1, Explicit = 2 };
    using Clipping = UIDrawCall::Clipping;

    ~UIPanel() override;

    /// Every enabled panel, in drawing order (depth, then order of creation).
    static const std::vector<UIPanel*>& list();
    /// The panel that widgets under `t` belong to: the nearest one at or above it.
    static UIPanel* Find(const Transform& t);

    int depth() const { return depth_; }
    void SetDepth(int d);
    float alpha() const override { return alpha_; }
    void SetAlpha(float a) override;
    float CalculateFinalAlpha() override;

    RenderQueue renderQueue = RenderQueue::Automatic;
    int startingRenderQueue = 3000;

    // Clipping.
    Clipping clipping() const { return clipping_; }
    void SetClipping(Clipping c);
    bool hasClipping() const { return clipping_ == Clipping::SoftClip || clipping_ == Clipping::TextureMask; }
    bool hasCumulativeClipping() const;
    /// (centre x, centre y, width, height) in the panel's space, before the clip offset.
    Vector4 baseClipRegion() const { return baseClipRegion_; }
    void SetBaseClipRegion(Vector4 r);
    Vector2 clipOffset() const { return clipOffset_; }
    void SetClipOffset(Vector2 o);
    Vector2 clipSoftness;
    Ref<UIBitmap> clipTexture;
    /// The clip region with the offset applied; the screen rectangle when not clipping.
    Vector4 finalClipRegion() const;
    /// (centre x, centre y, half width, half height) as the draw calls clip with.
    Vector4 drawCallClipRange() const;
    /// Raised when the clip offset or region moves (scroll views listen to it).
    Callback<void(UIPanel*)> onClipMove;
    /// The host's own handlers of a clip move (the lists and wrap contents under the panel),
    /// run just before `onClipMove`. Not bound: a script that assigns `onClipMove` leaves them.
    Callback<void(UIPanel*)> hostOnClipMove;

    std::array<Vector3, 4> worldCorners() const override;
    std::array<Vector3, 4> GetSides(const Transform* relativeTo) const override;
    /// True when the widget's rectangle overlaps the clip region (or the panel does not clip).
    bool IsVisible(const UIWidget& w) const;
    bool IsVisible(const Vector3& worldPoint) const;
    /// How far bounds must move to lie within the clip region (zero when they already do).
    Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max) const;

    // Widgets and draw calls.
    const std::vector<UIWidget*>& widgets() const { return widgets_; }
    const std::vector<Ref<UIDrawCall>>& drawCalls() const { return drawCalls_; }
    void AddWidget(UIWidget& w);
    void RemoveWidget(UIWidget& w);
    /// A widget's order or batch key changed: sort and rebuild at the next update.
    void OnWidgetOrderChanged();
    /// Rebuild every draw call at the next update.
    void SetDirty() { rebuild_ = true; }
    /// Sum of the queues the draw calls occupy; 0 for none.
    static int32_t GetDrawCallsRenderQ(const std::vector<Ref<UIDrawCall>>* drawCalls);

    const Matrix4x4& worldToLocal() const { return worldToLocal_; }
    uint32_t matrixVersion() const { return matrixVersion_; }
    /// Full rebuilds done so far; tests and benchmarks read it.
    int rebuildCount = 0;
    /// The draw calls' creation callback, set on every draw call this panel makes.
    std::function<void(UIDrawCall&)> onCreateDrawCall;

    /// Updates every panel, then gives the draw calls their render queues. Runs once a frame.
    static void UpdateAll();
    /// Updates this panel now (geometry, draw calls, clipping), as `UpdateAll` does.
    void Refresh();
    /// The drawing order of panels: depth, then order of enabling.
    static bool CompareFunc(const UIPanel* a, const UIPanel* b);
    /// Sorts the panel list now. While `holdSorting` is set, depth changes leave it unsorted,
    /// so code that moves many panels sorts once at the end.
    static void SortList();
    static inline bool holdSorting = false;
    /// The clipping panel above this one, if any.
    UIPanel* parentPanel() const { return parentPanel_.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void OnAnchor(float left, float bottom, float right, float top) override;

private:
    void UpdateSelf(int frame);
    void UpdateTransformMatrix();
    void UpdateWidgets(int frame);
    void FillAllDrawCalls();
    void FillDrawCall(UIDrawCall& dc);
    void CloseDrawCall(Ref<UIDrawCall>& open, bool ordinary);
    void UpdateDrawCalls();
    void ReleaseDrawCalls();
    void SortWidgets();

    int depth_ = 0;
    float alpha_ = 1;
    Clipping clipping_ = Clipping::None;
    Vector4 baseClipRegion_{0, 0, 300, 200};
    Vector2 clipOffset_;
    bool clipMoved_ = false;
    bool rebuild_ = true;
    bool sortWidgets_ = true;
    std::vector<UIWidget*> widgets_;
    std::vector<Ref<UIDrawCall>> drawCalls_;
    Handle<UIPanel> parentPanel_;
    Matrix4x4 worldToLocal_;
    uint32_t worldVersion_ = 0;
    uint32_t matrixVersion_ = 1;
    int creationOrder_ = 0;
};

}  // namespace mavo
