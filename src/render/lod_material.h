#pragma once
// `LODMaterial`: per-renderer material sets (very high, high, medium, low) addressed by group.
// Setting a group's level applies the first set that exists of high, medium and low: the
// project ships high sets only where it wants them, so asking for a lower level never picks
// a set of its own.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"
#include "platform/runtime/collections.h"

namespace mavo {

enum class LODMaterial_Level : int32_t { veryHigh = 0, high = 1, medium = 2, low = 3, none = 4 };

class LODMaterial final : public Behaviour {
public:
    static constexpr LODMaterial_Level LODMaterial_Defaultlevel = LODMaterial_Level::high;

    void OnCreate() override;
    void OnDestroy() override;

    static void SetLOD(int32_t type, LODMaterial_Level level);
    /// Leaves the registry for good.
    void SplitLODDic();
    void SetSelfLOD(LODMaterial_Level) {}
    void ResetShader() {}
    void UpdateLOD();

    Handle<Renderer> cacheRender;
    int32_t type = 0;
    bool islist = false;
    bool isSplitLod = false;
    using MaterialList = List<Ref<Material>>;
    Ref<MaterialList> veryHigh_Materials = Make<MaterialList>();
    Ref<MaterialList> high_Materials = Make<MaterialList>();
    Ref<MaterialList> medium_Materials = Make<MaterialList>();
    Ref<MaterialList> low_Materials = Make<MaterialList>();
    Ref<Material> veryHigh_Material, high_Material, medium_Material, low_Material;

    static inline std::map<int32_t, LODMaterial_Level> dicSetting;
    /// The live components in the order they joined.
    static std::vector<LODMaterial*>& dicMaterials();

private:
    void ApplyList(const std::vector<Ref<Material>>& chosen);
    void ApplySingle(const Ref<Material>& chosen);
    bool registered_ = false;
};

}  // namespace mavo
