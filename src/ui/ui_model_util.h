#pragma once
// `UIModelUtil`: the stage far above the world where texture widgets keep their models
// ("UIAvatarRoot", with its light and one orthographic camera), the models by widget id,
// and the render of a model into a widget's texture over an optional background.

#include <map>

#include "platform/runtime/maths.h"
#include "ui/ui_model_data.h"

namespace mavo {

class Camera;
class Light;
class SceneObject;

class UIModelUtil {
public:
    static inline const Vector3 PER_MODEL_DISTANCE{1000, 0, 0};
    static inline Handle<SceneObject> s_avatarRoot;
    static inline Handle<Camera> s_camera;
    static inline Handle<Light> s_light;
    /// Models by the instance id of the widget's scene object, in order of creation.
    static inline std::map<int64_t, Ref<UIModelData>> s_dicModelData;

    static void RenderNpc(int64_t gid, UIModelData& sModelData, RenderInfo& sRenderInfo);
    static void RenderEffect(int64_t gid, UIModelData& sModelData, RenderInfo& sRenderInfo);
    static void DestroyRender(int64_t gid);
    static void DragModel(int64_t gid, Vector3 delta);
    static void PlayerAction(int64_t gid, const std::string& action);
    static void PlayDefaultAction(int64_t gid, const std::string& action);
    static void SetScala(int64_t gid, float scale);
    static void SetRotation(int64_t gid, Vector3 angle);

    // Not bound for the scripts.
    static SceneObject& AvatarRoot();
    static Camera& ModelCamera();
    static void ReAdjustAllModelPos();
    static void RenderToTextureWithParam(bool isCreate, RenderInfo& sRenderInfo, Vector3 avatarPos);
    static void RenderToTexture(bool isCreate, RenderInfo& sRenderInfo, Vector3 avatarPos) {
        RenderToTextureWithParam(isCreate, sRenderInfo, avatarPos);
    }
    /// Forgets every model and the stage (tests).
    static void Reset();

private:
    static AvatarControlUI* HeroOf(int64_t gid);
};

}  // namespace mavo
