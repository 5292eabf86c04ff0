#pragma once
// One batch of a panel: the geometry of consecutive widgets that share material, texture
// and shader, drawn with one render queue; or a filter draw call that reserves a band of
// queues for renderers placed between two widgets and draws nothing itself.
//
// Vertices are in the panel's space; `localToWorld` places them. Clip levels follow the
// panel and up to three clipping panels above it.

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/callback.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"
#include "platform/toolkit/ui_bitmap.h"
#include "platform/toolkit/ui_material.h"

namespace mavo {

class SceneObject;
class UIPanel;
class UIWidget;

class UIDrawCall final : public Object {
public:
    /// How many clip levels a draw call carries at most.
    static constexpr int kMaxClipLevels = 4;
    enum class Clipping { None = 0, TextureMask = 1, SoftClip = 3, ConstrainButDontClip = 4 };

    std::string name = "UIDrawCall";
    // What the batch is keyed by. Any of them may be null.
    Ref<UIMaterial> baseMaterial;
    Ref<UIBitmap> mainTexture;
    Ref<Object> shader;

    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;
    std::vector<int32_t> indices;

    int renderQueue = 3000;
    /// Queues this draw call occupies: 1, or a filter draw call's reserved band.
    int32_t renderQCount = 1;
    bool isFilter = false;
    int depthStart = INT32_MAX;
    int depthEnd = INT32_MIN;
    Handle<UIPanel> panel;
    bool isDirty = false;
    Matrix4x4 localToWorld;

    /// Clip levels as set by `SetClipping` (also written into `dynamicMaterial`).
    int clipCount = 0;
    Vector4 clipRange[kMaxClipLevels];
    Vector4 clipArgs[kMaxClipLevels];
    Ref<UIBitmap> clipTexture;

    /// The draw call's own material instance: the base material's values plus clipping.
    UIMaterial& dynamicMaterial() { return *dynamicMaterial_; }

    /// Runs just before the draw call is drawn, with its dynamic material.
    Callback<void(UIMaterial&)> onRender;
    /// Set by the panel when it makes the draw call.
    std::function<void(UIDrawCall&)> onCreateDrawCall;

    /// What the drawing layer keeps for this draw call (its mesh and material).
    Ref<Object> gpuData;

    /// How many times the geometry was written; tests and benchmarks read it.
    int fillCount = 0;

    void ClearGeometry();
    /// Builds the triangle list from the quads in `verts`.
    void UpdateGeometry();
    int triangles() const { return static_cast<int>(indices.size() / 3); }

    /// One clip level: range is (centre x, y, half width, half height) in panel space.
    void SetClipping(int index, Vector4 range, Vector2 softness, float angle, UIMaterial* material = nullptr);
    /// Levels from `index` on clip nothing any more (a panel above stopped clipping).
    void ClearClipping(int index);
    /// Passes the panel's clipping to the shared materials of the renderers under `widget`.
    void UpdateSubMaterials(UIWidget& widget);
    /// Called just before drawing: a filter draw call does nothing at all.
    void OnWillRender();

    /// The cached id of "_UIWorldtoUIRoot".
    static int property_UIWorldtoUIRoot();

    /// How renderers under an object are found; the drawing layer may replace it. The default
    /// collects the active, enabled components that implement `UIClippedRenderer`.
    static std::function<void(SceneObject&, std::vector<UIClippedRenderer*>&)> collectRenderers;

    /// Draw calls are pooled by the panels: `Take` hands one out reset to its defaults.
    static Ref<UIDrawCall> Take();
    static void Recycle(Ref<UIDrawCall> dc);
    static void ClearPool();

private:
    Ref<UIMaterial> dynamicMaterial_ = Make<UIMaterial>("dynamic");
    static inline int worldToRootId_ = 0;
};

}  // namespace mavo
