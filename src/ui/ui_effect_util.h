#pragma once
// `UIEffectUtil`: the toolbox the scripts and screens use to put effects among widgets:
// effects from the effect table or by key under any transform of a view, effect widgets,
// clean-up of older ones, cameras in the main camera's stack, grey-out, toolkit tweens
// with one end callback, path tweens and skeletal animations.

#include <string>
#include <vector>

#include "platform/runtime/callback.h"
#include "platform/runtime/maths.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class SceneObject;
class Transform;
class UIProgressBar;

class UIEffectUtil {
public:
    using EndFn = Callback<void()>;

    /// Objects collected by `ClearOldEffecNode` before they are destroyed; empty between calls.
    static inline std::vector<SceneObject*> helpNeedDestroy;

    static SceneObject* CreateEffect(Transform* tfMount, int32_t effId, bool needDestoryOld, bool isLoop,
                                     float lifeTime, EndFn fnCallBack = {}, EndFn fnLoadedCallBack = {});
    static SceneObject* CreateEffectByName(Transform* tfMount, const std::string& effName, bool needDestoryOld,
                                           bool isLoop, float lifeTime, EndFn fnCallBack = {},
                                           EndFn fnLoadedCallBack = {});
    static SceneObject* CreateEffectByScale(Transform* tfMount, int32_t effId, Vector3 scale, bool needDestoryOld,
                                            bool isLoop, float lifeTime, EndFn fnCallBack = {});
    static SceneObject* CreateEffectByUIEffectWidget(Transform* tfMount, int32_t effId, bool needDestoryOld,
                                                     bool isLoop, float lifeTime, int32_t depth, int32_t width,
                                                     int32_t height, int32_t renderQLen);
    /// The step shared by the effect makers: an effect player under the mount on layer 8.
    static SceneObject* CreateEffectBase(Transform* tfMount, const std::string& effectKey, bool isLoop,
                                         float lifeTime, Vector3 pos, Vector3 scale, Vector3 euler,
                                         EndFn fnCallBack, EndFn fnLoadedCallBack);

    static void DestoryOldEffect(Transform* tfMount);
    static void DestoryOldEffectInUIEffectWidget(Transform* tfMount);
    static void ClearOldEffecNode(Transform* tfMount);
    static void ChangeDepthEffectInUIEffectWidget(Transform* tfMount, int32_t depth);

    static void InsertEffectBackgroundCamera(Transform* tfMount, int32_t index);
    static void ChangeDepthByStackLengthSubOne(Transform* tfMount);
    static void RemoveEffectBackgroundCamera(Transform* tfMount);

    static void SetGrey(Transform* tfItem, bool useGrey, int32_t colorR, int32_t colorG, int32_t colorB);
    static void SetGreyNew(Transform* tfItem, bool useGrey, const std::string& clr, const std::string& clrLabel,
                           const std::string& clrLabelEffec);
    static void SetBasicSpriteColor(Transform* tfItem, int32_t colorR, int32_t colorG, int32_t colorB,
                                    int32_t colorA);
    static void SetTextureGrey(Transform* tfItem, bool isGrey);

    static void StartTweenPos(Transform* tfElement, Vector3 from, Vector3 to, float duration, EndFn onEnd);
    static void StartTweenScale(Transform* tfElement, Vector3 from, Vector3 to, float duration, EndFn onEnd);
    static void StartTweenRotation(Transform* tfElement, Vector3 from, Vector3 to, float duration, EndFn onEnd);
    static void StartTweenAlpha(Transform* tfElement, float from, float to, float duration, EndFn onEnd);
    static void StartTweenProgressBar(UIProgressBar* processBar, float from, float to, float duration,
                                      EndFn fnCallBack);
    /// Moves the element through the 3D points at keys 1..n of a Lua array in `time` seconds.
    static void StartTweenDoLocalPath(Transform* tfElement, const LuaTableRef& table, float time, int32_t path);

    static void SetSkeletonAnimation(Transform* tfItem, const std::string& animName, bool isLoop, int32_t track);
    static void AddSkeletonAnimation(Transform* tfItem, const std::string& animName, bool isLoop, int32_t track,
                                     float delay);
    static void ResetSkeletonShader(Transform* tfItem) {}
};

}  // namespace mavo
