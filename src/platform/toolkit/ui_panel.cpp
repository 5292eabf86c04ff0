/*
 * Batches each panel's widgets into draw calls and gives those calls their clip levels and render
 * queues. UpdateAll first runs UpdateSelf on the enabled panels, which updates matrix, order and
 * widgets and then rebuilds all draw calls or refills the dirty ones. A second pass, in depth
 * order, assigns queues and clipping, since it needs the final draw calls of the panels before it.
 * Setters mostly raise flags such as rebuild_, sortWidgets_ and clipMoved_ that the next update
 * acts on. OnEnable and OnDisable maintain the shared panel list.
 */
#include "platform/toolkit/ui_panel.h"

#include <algorithm>

#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/toolkit/ui_filter_dc_widget.h"
#include "platform/toolkit/ui_panel_draws.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {
namespace {

std::vector<UIPanel*>& Panels() {
    static std::vector<UIPanel*> panels;
    return panels;
}
int& CreationCounter() {
    static int counter = 0;
    return counter;
}

void AppendGeometry(UIDrawCall& dc, const UIWidget& w) {
    const UIGeometry& g = w.geometry;
    dc.verts.insert(dc.verts.end(), g.rtpVerts.begin(), g.rtpVerts.end());
    dc.uvs.insert(dc.uvs.end(), g.uvs.begin(), g.uvs.end());
    dc.cols.insert(dc.cols.end(), g.cols.begin(), g.cols.end());
}

void MoveRenderCallback(UIDrawCall& dc, UIWidget& w) {
    if (!w.onRender) return;
    // The callback keeps a handle instead of the bare reference, so a draw call that outlives its
    // widget skips the call.
    Handle<UIWidget> handle(&w);
    CallbackIdentity id{&w, {1, 0}};
    dc.onRender.Add(id, [handle](UIMaterial& m) {
        if (UIWidget* widget = handle.Get()) widget->onRender(m);
    });
}

}  // namespace

UIPanel::~UIPanel() = default;

const std::vector<UIPanel*>& UIPanel::list() {
    return Panels();
}

// The search starts at the object itself and passes over inactive or disabled panels, so a widget
// below one of those links to the next panel up.
UIPanel* UIPanel::Find(const Transform& t) {
    for (const SceneObject* o = &t.sceneObject(); o; o = o->ParentObject()) {
        if (auto* p = o->GetComponent<UIPanel>(); p && p->IsActiveAndEnabled()) return p;
    }
    return nullptr;
}

// Equal depths fall back to creationOrder_, which OnEnable renews: a panel switched off and on
// again sorts after its peers of the same depth.
bool UIPanel::CompareFunc(const UIPanel* a, const UIPanel* b) {
    if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
    return a->creationOrder_ < b->creationOrder_;
}

void UIPanel::SortList() {
    std::stable_sort(Panels().begin(), Panels().end(), CompareFunc);
}

void UIPanel::SetDepth(int d) {
    if (d == depth_) return;
    depth_ = d;
    // While holdSorting is set the list keeps its old order, so whoever sets it has to call
    // SortList afterwards.
    if (!holdSorting) SortList();
}

void UIPanel::SetAlpha(float a) {
    a = Mathf::Clamp01(a);
    if (a == alpha_) return;
    alpha_ = a;
    // Children read the new alpha at the next update.
    for (UIWidget* w : widgets_) w->alphaFrame_ = -1;
}

// Alpha multiplies up the chain: a parent at 0.5 and a panel at 0.8 give 0.4.
float UIPanel::CalculateFinalAlpha() {
    UIRect* parent = parentRect();
    return parent ? parent->CalculateFinalAlpha() * alpha_ : alpha_;
}

void UIPanel::SetClipping(Clipping c) {
    if (c == clipping_) return;
    clipping_ = c;
    clipMoved_ = true;
    rebuild_ = true;
}

bool UIPanel::hasCumulativeClipping() const {
    for (const UIPanel* p = this; p; p = p->parentPanel()) {
        if (p->hasClipping()) return true;
    }
    return false;
}

void UIPanel::SetBaseClipRegion(Vector4 r) {
    if (r == baseClipRegion_) return;
    baseClipRegion_ = r;
    // The flag is raised before the handlers run. Setting an equal region returns above, so a
    // handler that writes the same value back does not loop.
    clipMoved_ = true;
    hostOnClipMove(this);
    onClipMove(this);
}

void UIPanel::SetClipOffset(Vector2 o) {
    if (o == clipOffset_) return;
    clipOffset_ = o;
    clipMoved_ = true;
    hostOnClipMove(this);
    onClipMove(this);
}

// x and y are the centre, z and w the full size. A panel without clipping reports the whole view
// around its offset, so callers get a usable rectangle either way.
Vector4 UIPanel::finalClipRegion() const {
    if (clipping_ != Clipping::None) {
        return {baseClipRegion_.x + clipOffset_.x, baseClipRegion_.y + clipOffset_.y, baseClipRegion_.z,
                baseClipRegion_.w};
    }
    Vector2 size = UIRoot::ViewSize(root());
    return {clipOffset_.x, clipOffset_.y, size.x, size.y};
}

// The draw call takes half sizes: a 400 by 300 region becomes 200 and 150.
Vector4 UIPanel::drawCallClipRange() const {
    Vector4 r = finalClipRegion();
    return {r.x, r.y, r.z * 0.5f, r.w * 0.5f};
}

// The corners run from bottom left through top left and top right to bottom right.
std::array<Vector3, 4> UIPanel::worldCorners() const {
    Vector4 r = finalClipRegion();
    float x0 = r.x - r.z * 0.5f, y0 = r.y - r.w * 0.5f, x1 = r.x + r.z * 0.5f, y1 = r.y + r.w * 0.5f;
    const Transform& t = transform();
    return {t.TransformPoint({x0, y0}), t.TransformPoint({x0, y1}), t.TransformPoint({x1, y1}),
            t.TransformPoint({x1, y0})};
}

std::array<Vector3, 4> UIPanel::GetSides(const Transform* relativeTo) const {
    return UIRect::GetSides(relativeTo);
}

// Tests the widget's bounding box in panel space against this panel's own region, without looking
// at outer panels. The box of a rotated widget is larger than the widget, so the test leans
// towards visible. It reads the cached worldToLocal_, which UpdateTransformMatrix must have
// refreshed.
bool UIPanel::IsVisible(const UIWidget& w) const {
    if (!hasClipping()) return true;
    auto corners = w.localCorners();
    const Matrix4x4 m = worldToLocal_ * w.transform().localToWorldMatrix();
    Vector4 r = finalClipRegion();
    float x0 = r.x - r.z * 0.5f, y0 = r.y - r.w * 0.5f, x1 = r.x + r.z * 0.5f, y1 = r.y + r.w * 0.5f;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const auto& c : corners) {
        Vector3 p = m.MultiplyPoint3x4(c);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return maxX >= x0 && minX <= x1 && maxY >= y0 && minY <= y1;
}

// Unlike the widget test, this one climbs the chain: the point must lie inside the region of every
// clipping panel above it as well.
bool UIPanel::IsVisible(const Vector3& worldPoint) const {
    for (const UIPanel* p = this; p; p = p->parentPanel()) {
        if (!p->hasClipping()) continue;
        Vector3 local = p->transform().InverseTransformPoint(worldPoint);
        Vector4 r = p->finalClipRegion();
        if (std::fabs(local.x - r.x) > r.z * 0.5f || std::fabs(local.y - r.y) > r.w * 0.5f) return false;
    }
    return true;
}

// Returns the movement that brings the content into the region. For an area of -100 to 100 and
// content from 80 to 140, the x offset is -40.
Vector3 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
    Vector4 cr = finalClipRegion();
    Vector2 minArea{cr.x - cr.z * 0.5f, cr.y - cr.w * 0.5f};
    Vector2 maxArea{cr.x + cr.z * 0.5f, cr.y + cr.w * 0.5f};
    if (clipping_ == Clipping::SoftClip) {
        // The soft border fades content, so the usable area is smaller by the softness on each
        // side.
        minArea = minArea + clipSoftness;
        maxArea = maxArea - clipSoftness;
    }
    Vector3 offset;
    auto axis = [](float lo, float hi, float areaLo, float areaHi) {
        // Content larger than the area aligns its near edge; smaller content stays inside.
        float content = hi - lo, area = areaHi - areaLo;
        if (content > area) {
            // Widening the area by the excess on both sides permits scrolling up to either edge.
            // Content from -50 to 300 in an area of -100 to 100 has an excess of 150, so the
            // limits become -250 and 250; the offset is -50 and the left edge lands on -100.
            float diff = content - area;
            areaLo -= diff;
            areaHi += diff;
        }
        float o = 0;
        if (lo < areaLo) o += areaLo - lo;
        if (hi > areaHi) o -= hi - areaHi;
        return o;
    };
    offset.x = axis(min.x, max.x, minArea.x, maxArea.x);
    offset.y = axis(min.y, max.y, minArea.y, maxArea.y);
    return offset;
}

void UIPanel::AddWidget(UIWidget& w) {
    if (std::find(widgets_.begin(), widgets_.end(), &w) != widgets_.end()) return;
    widgets_.push_back(&w);
    sortWidgets_ = true;
    rebuild_ = true;
}

void UIPanel::RemoveWidget(UIWidget& w) {
    auto it = std::find(widgets_.begin(), widgets_.end(), &w);
    if (it == widgets_.end()) return;
    widgets_.erase(it);
    // The rebuild recycles the old draw calls, so a widget that has left must not keep pointing at
    // one.
    w.SetDrawCall(nullptr);
    rebuild_ = true;
}

void UIPanel::OnWidgetOrderChanged() {
    sortWidgets_ = true;
    rebuild_ = true;
}

int32_t UIPanel::GetDrawCallsRenderQ(const std::vector<Ref<UIDrawCall>>* drawCalls) {
    if (!drawCalls) return 0;
    int32_t sum = 0;
    for (const auto& dc : *drawCalls) sum += dc->renderQCount;
    return sum;
}

void UIPanel::SortWidgets() {
    // A stable sort keeps widgets that compare equal in their present order, so they do not swap
    // places between rebuilds.
    std::stable_sort(widgets_.begin(), widgets_.end(), UIWidget::FullCompare);
    sortWidgets_ = false;
}

void UIPanel::UpdateTransformMatrix() {
    uint32_t v = transform().WorldVersion();
    if (v == worldVersion_) return;
    worldVersion_ = v;
    Matrix4x4 m = transform().worldToLocalMatrix();
    // The world version can change without altering the matrix; matrixVersion_ rises only for a
    // real difference.
    if (!(m == worldToLocal_)) {
        worldToLocal_ = m;
        ++matrixVersion_;
    }
}

void UIPanel::UpdateWidgets(int frame) {
    const bool clipMoved = clipMoved_;
    // Cleared before the loop, so a clip change made while widgets update is kept for the next
    // pass.
    clipMoved_ = false;
    for (UIWidget* w : widgets_) {
        if (clipMoved) w->UpdateVisibility(IsVisible(*w));
        const bool had = w->geometry.hasVertices();
        if (!w->UpdateGeometry(frame)) continue;
        const bool has = w->geometry.hasVertices();
        // A widget that gains or loses its vertices, or has some but no draw call, changes the
        // batching and needs a full rebuild. Any other change only needs its own draw call
        // refilled.
        if (had != has || (has && !w->drawCall())) {
            rebuild_ = true;
        } else if (UIDrawCall* dc = w->drawCall()) {
            dc->isDirty = true;
        }
    }
}

void UIPanel::ReleaseDrawCalls() {
    for (auto& dc : drawCalls_) UIDrawCall::Recycle(std::move(dc));
    drawCalls_.clear();
}

void UIPanel::CloseDrawCall(Ref<UIDrawCall>& open, bool ordinary) {
    if (ordinary) open->UpdateGeometry();
    drawCalls_.push_back(std::move(open));
    // FillAllDrawCalls tests this reference to see whether a batch is in progress, so it has to
    // end up null.
    open = nullptr;
}

// Merges neighbouring widgets that share material, texture and shader. Widgets with the keys A, A,
// B, A give three draw calls, because joining the last A to the first two would draw it below B.
void UIPanel::FillAllDrawCalls() {
    ReleaseDrawCalls();
    ++rebuildCount;
    Ref<UIDrawCall> open;
    UIMaterial* mat = nullptr;
    UIBitmap* tex = nullptr;
    Object* sh = nullptr;
    bool haveKey = false;
    auto newDrawCall = [&](std::string name) {
        Ref<UIDrawCall> dc = UIDrawCall::Take();
        dc->name = std::move(name);
        dc->panel = Handle<UIPanel>(this);
        dc->onCreateDrawCall = onCreateDrawCall;
        if (onCreateDrawCall) onCreateDrawCall(*dc);
        return dc;
    };
    for (UIWidget* w : widgets_) {
        if (w->isVisible() && w->geometry.hasVertices()) {
            if (open && open->isFilter) CloseDrawCall(open, false);
            if (open && (!haveKey || mat != w->material() || tex != w->mainTexture() || sh != w->shader())) {
                CloseDrawCall(open, true);
            }
            if (!open) {
                // The first widget of a batch sets the key that later ones must match.
                mat = w->material();
                tex = w->mainTexture();
                sh = w->shader();
                haveKey = true;
                open = newDrawCall("UIDrawCall");
                open->baseMaterial = Ref<UIMaterial>(mat);
                open->mainTexture = Ref<UIBitmap>(tex);
                open->shader = Ref<Object>(sh);
            }
            open->depthStart = std::min(open->depthStart, w->depth());
            open->depthEnd = std::max(open->depthEnd, w->depth());
            AppendGeometry(*open, *w);
            MoveRenderCallback(*open, *w);
            w->SetDrawCall(open.Get());
        } else if (auto* f = dynamic_cast<UIFilterDCWidget*>(w)) {
            // A filter ends the ordinary batch before it, so widgets on either side of it never
            // share a draw call. Closing clears open, so a call still open after this line is
            // itself a filter.
            if (open && !open->isFilter) CloseDrawCall(open, true);
            if (open && f->m_needBatch) {
                // Successive batching filters share one call whose queue band fits the longest:
                // lengths 2 and 5 reserve 5.
                open->renderQCount = std::max(open->renderQCount, f->m_renderQLen);
                f->SetDrawCall(open.Get());
            } else {
                if (open) CloseDrawCall(open, false);
                open = newDrawCall("UIFilterDCWidget");
                open->depthStart = f->depth();
                open->depthEnd = f->depth() + 1;
                open->renderQCount = f->m_renderQLen;
                open->isFilter = true;
                f->SetDrawCall(open.Get());
            }
            mat = nullptr;
            tex = nullptr;
            sh = nullptr;
            haveKey = false;
        } else {
            // A hidden or empty widget drops its pointer, since the draw call it was in has been
            // released.
            w->SetDrawCall(nullptr);
        }
    }
    if (open) {
        // A filter call is kept although it has no vertices, because it still reserves render
        // queues; an ordinary call without vertices goes back for reuse.
        if (open->isFilter) {
            CloseDrawCall(open, false);
        } else if (!open->verts.empty()) {
            CloseDrawCall(open, true);
        } else {
            UIDrawCall::Recycle(std::move(open));
        }
    }
    rebuild_ = false;
}

void UIPanel::FillDrawCall(UIDrawCall& dc) {
    dc.isDirty = false;
    if (dc.isFilter) return;
    dc.ClearGeometry();
    // Walking widgets_ in sorted order gives the same layering inside the call as a full rebuild
    // does.
    for (UIWidget* w : widgets_) {
        if (w->drawCall() == &dc && w->isVisible() && w->geometry.hasVertices()) AppendGeometry(dc, *w);
    }
    dc.UpdateGeometry();
}

void UIPanel::UpdateDrawCalls() {
    const Matrix4x4& l2w = transform().localToWorldMatrix();
    // The clip levels of this panel and the clipping panels above it, innermost first.
    Vector4 ranges[UIDrawCall::kMaxClipLevels];
    Vector2 soft[UIDrawCall::kMaxClipLevels];
    float angles[UIDrawCall::kMaxClipLevels];
    int levels = 0;
    // Panels without clipping take up no level. When the levels run out, the outermost panels are
    // the ones left out.
    for (const UIPanel* p = this; p && levels < UIDrawCall::kMaxClipLevels; p = p->parentPanel()) {
        if (!p->hasClipping()) continue;
        Vector4 r = p->drawCallClipRange();
        if (p != this) {
            Vector3 c = transform().InverseTransformPoint(p->transform().TransformPoint({r.x, r.y}));
            Vector3 ps = p->transform().lossyScale(), ms = transform().lossyScale();
            // Converts the outer panel's sizes into this panel's units: with an outer scale of 2
            // and an own scale of 1, a half width of 100 becomes 200. A zero scale uses the factor
            // 1 to avoid dividing by zero.
            float sx = ms.x != 0 ? ps.x / ms.x : 1, sy = ms.y != 0 ? ps.y / ms.y : 1;
            angles[levels] = p->transform().eulerAngles().z - transform().eulerAngles().z;
            // The shader turns each point into the outer panel's axes before comparing it
            // with that region, so the region's centre is turned the same way.
            const float a = angles[levels] * (-Mathf::PI / 180.0f);
            const float cs = std::cos(a), sn = std::sin(a);
            // For an outer panel turned by 90 degrees relative to this one, a centre at (10, 0)
            // becomes (0, -10).
            r = {c.x * cs - c.y * sn, c.x * sn + c.y * cs, r.z * sx, r.w * sy};
        } else {
            angles[levels] = 0;
        }
        ranges[levels] = r;
        soft[levels] = p->clipSoftness;
        ++levels;
    }
    for (auto& dc : drawCalls_) {
        dc->localToWorld = l2w;
        // A filter draw call draws nothing, but the renderers in its band clip by its levels.
        dc->clipCount = 0;
        for (int i = 0; i < levels; ++i) dc->SetClipping(i, ranges[i], soft[i], angles[i]);
        dc->ClearClipping(levels);
        if (dc->isFilter) continue;
        // In the other modes the reference is emptied, so a mask set earlier does not stay on the
        // draw call.
        dc->clipTexture = clipping_ == Clipping::TextureMask ? clipTexture : Ref<UIBitmap>();
    }
}

// The order matters: visibility tests in UpdateWidgets read the matrix, and batching relies on
// sorted widgets with current geometry.
void UIPanel::UpdateSelf(int frame) {
    UpdateTransformMatrix();
    if (sortWidgets_) {
        SortWidgets();
        rebuild_ = true;
    }
    UpdateWidgets(frame);
    if (rebuild_) {
        // A full rebuild appends the geometry of all visible widgets, so dirty calls need no
        // separate refill.
        FillAllDrawCalls();
    } else {
        for (auto& dc : drawCalls_) {
            if (dc->isDirty) FillDrawCall(*dc);
        }
    }
}

// Updates this panel outside the regular pass. Render queues are not assigned here; that is left
// to UpdateAll.
void UIPanel::Refresh() {
    UpdateSelf(Time::frameCount());
    UpdateDrawCalls();
}

void UIPanel::UpdateAll() {
    const int frame = Time::frameCount();
    // Handlers run from here may enable or disable panels; walk a copy.
    static std::vector<UIPanel*> walk;
    walk = Panels();
    for (UIPanel* p : walk) {
        // Only the pointer value is compared, so a panel that an earlier handler removed is
        // skipped without being touched.
        if (std::find(Panels().begin(), Panels().end(), p) != Panels().end()) p->UpdateSelf(frame);
    }
    // The counter carries on from panel to panel. An Automatic panel needing 3 queues takes 3000
    // to 3002 and leaves 3003; a StartAt panel at 3100 needing 2 raises it to 3102; an Explicit
    // panel at 3200 puts all its calls there and raises it to 3201.
    int rq = 3000;
    for (UIPanel* p : Panels()) {
        const int32_t sum = GetDrawCallsRenderQ(&p->drawCalls_);
        if (p->renderQueue == RenderQueue::Automatic) p->startingRenderQueue = rq;
        int q = p->startingRenderQueue;
        for (auto& dc : p->drawCalls_) {
            dc->renderQueue = p->renderQueue == RenderQueue::Explicit ? p->startingRenderQueue : q;
            // Each call moves the next one on by its count, which leaves a filter's band free for
            // what is drawn inside it.
            q += dc->renderQCount;
        }
        switch (p->renderQueue) {
            case RenderQueue::Automatic:
                rq += sum;
                break;
            case RenderQueue::StartAt:
                if (!p->drawCalls_.empty()) rq = std::max(rq, p->startingRenderQueue + sum);
                break;
            case RenderQueue::Explicit:
                if (!p->drawCalls_.empty()) rq = std::max(rq, p->startingRenderQueue + 1);
                break;
        }
        p->UpdateDrawCalls();
    }
}

void UIPanel::OnEnable() {
    UIRect::OnEnable();
    UIToolkit::EnsureInstalled();
    // The drawing layer collects this panel's draw calls through a source on its object.
    if (!GetComponent<UIPanelDraws>()) sceneObject().AddComponent<UIPanelDraws>();
    creationOrder_ = ++CreationCounter();
    parentPanel_ = nullptr;
    // The search begins at the parent, because Find would otherwise return this panel itself.
    if (Transform* parent = transform().parent()) parentPanel_ = Handle<UIPanel>(Find(*parent));
    worldVersion_ = 0;
    UpdateTransformMatrix();
    Panels().push_back(this);
    SortList();
    rebuild_ = true;
    // Widgets below that were linked to an outer panel move to this one.
    for (UIWidget* w : sceneObject().GetComponentsInChildren<UIWidget>()) {
        // Widgets below a nested enabled panel find that one first and are left alone.
        if (w->panel() != this && Find(w->transform()) == this) {
            w->RemoveFromPanel();
            w->CreatePanel();
        }
    }
}

void UIPanel::OnDisable() {
    auto& panels = Panels();
    panels.erase(std::remove(panels.begin(), panels.end(), this), panels.end());
    // Walks a copy, so changes to widgets_ during the loop cannot invalidate the iteration.
    for (UIWidget* w : std::vector<UIWidget*>(widgets_)) {
        w->panel_ = nullptr;
        w->SetDrawCall(nullptr);
    }
    widgets_.clear();
    ReleaseDrawCalls();
}

void UIPanel::OnDestroy() {
    // Running this again after a disable does no harm: the panel is no longer listed and its
    // widgets and draw calls are already cleared.
    OnDisable();
}

void UIPanel::OnAnchor(float left, float bottom, float right, float top) {
    if (clipping_ == Clipping::None) return;
    Vector3 p = transform().localPosition();
    // finalClipRegion adds the clip offset and the transform adds the position, so both are taken
    // off here. Edges 0 and 400 with position 50 and offset 30 store a centre of 120, which ends
    // up at 200 again.
    SetBaseClipRegion({(left + right) * 0.5f - p.x - clipOffset_.x,
                       (bottom + top) * 0.5f - p.y - clipOffset_.y, right - left, top - bottom});
}

}  // namespace mavo
