/*
 * Holds one batch of a panel from pool to pool: quads become triangles, clip regions become shader
 * vectors, and a finished draw call is reset and kept for reuse. Clipping for the batch itself
 * goes into its dynamic material and is mirrored in the clip arrays, while renderers placed under
 * a widget get the panel's clipping written into their own shared materials.
 */
#include "platform/toolkit/ui_draw_call.h"

#include "platform/engine/scene_object.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_widget.h"

namespace mavo {
namespace {

struct ClipIds {
    int range[UIDrawCall::kMaxClipLevels];
    int args[UIDrawCall::kMaxClipLevels];
    int useClip;
    ClipIds() {
        for (int i = 0; i < UIDrawCall::kMaxClipLevels; ++i) {
            range[i] = UIShaderProperty::PropertyToID("_ClipRange" + std::to_string(i));
            args[i] = UIShaderProperty::PropertyToID("_ClipArgs" + std::to_string(i));
        }
        useClip = UIShaderProperty::PropertyToID("_USE_CLIP");
    }
};
// Built on the first call, so the property names are put together and looked up just once.
const ClipIds& Ids() {
    static const ClipIds ids;
    return ids;
}

std::vector<Ref<UIDrawCall>>& Pool() {
    static std::vector<Ref<UIDrawCall>> pool;
    return pool;
}

// Appends to `out` without emptying it; the caller clears the list first.
void CollectClippedRenderers(SceneObject& root, std::vector<UIClippedRenderer*>& out) {
    root.VisitTree(false, [&](const SceneObject& o) {
        for (const auto& c : o.Components()) {
            if (c->Lifecycle().destroyed || !c->IsActiveAndEnabled()) continue;
            if (auto* r = dynamic_cast<UIClippedRenderer*>(c.Get())) out.push_back(r);
        }
        return true;
    });
}

}  // namespace

std::function<void(SceneObject&, std::vector<UIClippedRenderer*>&)> UIDrawCall::collectRenderers =
    CollectClippedRenderers;

int UIDrawCall::property_UIWorldtoUIRoot() {
    // Zero or less means the id has not been looked up yet.
    if (worldToRootId_ <= 0) worldToRootId_ = UIShaderProperty::PropertyToID("_UIWorldtoUIRoot");
    return worldToRootId_;
}

void UIDrawCall::ClearGeometry() {
    verts.clear();
    uvs.clear();
    cols.clear();
    indices.clear();
}

void UIDrawCall::UpdateGeometry() {
    indices.clear();
    // Vertices come in fours and an incomplete last quad is dropped: 10 vertices give 2 quads and
    // 12 indices.
    const int quads = static_cast<int>(verts.size() / 4);
    indices.reserve(static_cast<size_t>(quads) * 6);
    for (int q = 0; q < quads; ++q) {
        const int i = q * 4;
        // Two triangles share the diagonal from the first to the third corner; quad 1 gives 4, 5,
        // 6 and 6, 7, 4.
        indices.insert(indices.end(), {i, i + 1, i + 2, i + 2, i + 3, i});
    }
    ++fillCount;
}

void UIDrawCall::SetClipping(int index, Vector4 range, Vector2 softness, float angle, UIMaterial* material) {
    UIMaterial& target = material ? *material : *dynamicMaterial_;
    // Degrees to radians with the sign turned: 90 gives a sine of -1.
    const float a = angle * (-Mathf::PI / 180.0f);
    // 1000 stands for a hard edge and remains where the softness is zero or less. A half width of
    // 200 with softness 20 gives 10.
    Vector2 sharpness{1000.0f, 1000.0f};
    if (softness.x > 0) sharpness.x = range.z / softness.x;
    if (softness.y > 0) sharpness.y = range.w / softness.y;
    if (index < 0 || index >= kMaxClipLevels) return;
    // A zero-sized range would divide by zero; such a region shows nothing, which the
    // largest finite scale expresses without producing infinities in the shader.
    auto inverse = [](float v) { return v != 0 ? 1.0f / v : 3.4e38f; };
    // Scale in z and w, offset in x and y, so that position * scale + offset runs from -1 to 1
    // across the region. Centre 100 and half width 50 give scale 0.02 and offset -2: 50 maps to -1
    // and 150 to 1.
    Vector4 r{-range.x * inverse(range.z), -range.y * inverse(range.w), inverse(range.z), inverse(range.w)};
    Vector4 args{sharpness.x, sharpness.y, std::sin(a), std::cos(a)};
    target.SetVector(Ids().range[index], r);
    target.SetVector(Ids().args[index], args);
    // A foreign material must not change this draw call's own record. The count reaches up to the
    // highest level set, so setting level 2 first makes it 3.
    if (!material) {
        clipRange[index] = range;
        clipArgs[index] = args;
        clipCount = std::max(clipCount, index + 1);
    }
}

void UIDrawCall::ClearClipping(int index) {
    for (int i = std::max(index, 0); i < kMaxClipLevels; ++i) {
        // With zero scale and offset every point maps to the centre of the region, so nothing
        // falls outside.
        dynamicMaterial_->SetVector(Ids().range[i], Vector4(0, 0, 0, 0));
        dynamicMaterial_->SetVector(Ids().args[i], Vector4(1000, 1000, 0, 1));
        clipRange[i] = Vector4(0, 0, 0, 0);
        clipArgs[i] = Vector4(1000, 1000, 0, 1);
    }
    // The count can only shrink here: clearing from 1 turns 3 into 1, clearing from 3 leaves 2 as
    // it is.
    clipCount = std::min(clipCount, std::max(index, 0));
}

void UIDrawCall::UpdateSubMaterials(UIWidget& widget) {
    UIPanel* p = panel.Get();
    SceneObject* root = widget.SceneObjectOrNull();
    if (!p || !root) return;
    // Reused between calls to save allocations, and emptied again at the end so that no raw
    // renderer pointers linger.
    thread_local std::vector<UIClippedRenderer*> renderers;
    renderers.clear();
    collectRenderers(*root, renderers);
    const Matrix4x4 worldToPanel = p->transform().worldToLocalMatrix();
    for (UIClippedRenderer* r : renderers) {
        UIMaterial* m = r->sharedUIMaterial();
        if (!m) continue;
        if (p->hasClipping()) {
            // Only level 0 is passed on, in the panel's space; the matrix below brings world
            // positions into that space.
            SetClipping(0, p->drawCallClipRange(), p->clipSoftness, 0, m);
            m->SetMatrix(property_UIWorldtoUIRoot(), worldToPanel);
            m->EnableKeyword("N_USE_CLIP");
            m->SetFloat(Ids().useClip, 1.0f);
        } else {
            m->SetVector(Ids().range[0], Vector4(0, 0, 0, 0));
            m->SetVector(Ids().args[0], Vector4(1000, 1000, 0, 0));
            m->SetMatrix(property_UIWorldtoUIRoot(), worldToPanel);
        }
    }
    renderers.clear();
}

void UIDrawCall::OnWillRender() {
    if (isFilter) return;
    if (onRender) onRender(*dynamicMaterial_);
}

// No reset happens here, because `Recycle` has already done it before pooling.
Ref<UIDrawCall> UIDrawCall::Take() {
    auto& pool = Pool();
    if (pool.empty()) return Make<UIDrawCall>();
    Ref<UIDrawCall> dc = std::move(pool.back());
    pool.pop_back();
    return dc;
}

// Takes over the reference; the caller must not go on using the draw call. What is not reset, such
// as `gpuData` and the dynamic material, travels on to the next user, and the emptied geometry
// vectors keep their capacity.
void UIDrawCall::Recycle(Ref<UIDrawCall> dc) {
    if (!dc) return;
    dc->name = "UIDrawCall";
    dc->baseMaterial = nullptr;
    dc->mainTexture = nullptr;
    dc->shader = nullptr;
    dc->ClearGeometry();
    dc->renderQueue = 3000;
    dc->renderQCount = 1;
    dc->isFilter = false;
    // An inverted range means empty: taking the minimum and maximum with the first widget's depth
    // sets both ends.
    dc->depthStart = INT32_MAX;
    dc->depthEnd = INT32_MIN;
    dc->panel = nullptr;
    dc->isDirty = false;
    dc->clipCount = 0;
    dc->clipTexture = nullptr;
    dc->onRender.Clear();
    dc->onCreateDrawCall = nullptr;
    Pool().push_back(std::move(dc));
}

void UIDrawCall::ClearPool() {
    Pool().clear();
}

}  // namespace mavo
