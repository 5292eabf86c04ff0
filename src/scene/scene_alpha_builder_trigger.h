#pragma once
// Scene parts that fade while something stands in front of them. `SceneAlphaBuilderTrigger`
// swaps the occluders under whatever enters its trigger volume to transparent twins of
// their own materials and restores them when it leaves; `SceneItemOccludeDetectLogic` is the
// same swap as a scene logic part. Both record each occluder's material once and make each
// transparent twin once, for their own lifetime.

#include <map>
#include <vector>

#include "platform/engine/component.h"
#include "scene/scene_logic_part.h"

namespace mavo {

class Camera;
class Collider;
class Material;
class SceneObject;
class SceneTransparentOcclusion;

/// The recorded materials and their transparent twins.
class OcclusionMaterials {
public:
    static constexpr const char* ALPHA_SHADER_DEFINE_NAME = "Legacy Shaders/Diffuse Alpha";
    static constexpr const char* ALPHA_SHADER_FILE_NAME = "Normal-Diffuse-Alpha";
    static constexpr const char* MAT_COLOR_PROPERTY_NAME = "_Color";
    static constexpr const char* MAT_TEXTURE_PROPERTY_NAME = "_MainTex";
    static constexpr float OCCLUSION_MAT_ALPHA = 1;

    /// An occluder's own material, by object. The entry holds a handle, so an object placed
    /// where a destroyed occluder once stood is not taken for it.
    struct Recorded {
        Handle<SceneObject> object;
        Ref<Material> material;
    };
    std::map<const SceneObject*, Recorded> m_dicItemOldMat;
    std::map<const Material*, Ref<Material>> m_dicOldMatAlphaMat;

    /// Records the shared material of each occluder's mesh renderer; with `stopAtIncomplete`
    /// the walk ends at the first occluder without a mesh renderer or a box collider.
    void Record(const std::vector<SceneTransparentOcclusion*>& occluders, bool stopAtIncomplete);
    /// The transparent twin of the object's recorded material, made once; null when none.
    Material* Fetch(const SceneObject& object);
    void SwapIn(const std::vector<SceneTransparentOcclusion*>& occluders, bool onlySettable);
    void Restore(const std::vector<SceneTransparentOcclusion*>& occluders);
    void Clear();
    /// The active occluders under `g`, `g` included.
    static std::vector<SceneTransparentOcclusion*> Under(SceneObject& g);

private:
    /// The entry recorded for this very object, dropping one left by a destroyed object.
    Recorded* RecordOf(const SceneObject& object);
};

class SceneAlphaBuilderTrigger : public Behaviour {
public:
    static inline std::vector<SceneTransparentOcclusion*> arrOccsList;
    OcclusionMaterials materials;

    void OnStart() override;
    void OnTriggerEnter(Collider* other);
    void OnTriggerExit(Collider* other);
    void Clear() {}
};

class SceneItemOccludeDetectLogic : public SceneLogicPart {
public:
    static constexpr int OCCLUDE_DETECT_RATE = 5;
    static constexpr int OCCLUSION_LAYER = 65536;
    static constexpr float RAY_MIN_THAN_DIST = 5;
    static constexpr float SEC_RAY_MORE_LENGTH = 15;

    OcclusionMaterials materials;
    Handle<Camera> m_mainCamera;
    int m_detectRate = 0;

    void Update() override;
    void Clear() override { materials.Clear(); }
    void Detect() {}
    void Enter(SceneObject& g);
    void Exit(SceneObject& g);
};

}  // namespace mavo
