/*
 * Effects, tweens, colours and camera order for widgets are handled by static calls that take a
 * transform and look up the components they need from it. The effect makers check their input
 * first, then clear older effects if asked, and then build the new one; those that start a player
 * directly meet in `CreateEffectBase`, while `CreateEffectByUIEffectWidget` leaves the player to
 * the widget. The tween calls go through `StartTweener`, which reuses the tweener already on the
 * object, except for the path tween. The only state kept here is the `helpNeedDestroy` list, which
 * is filled and emptied within one call.
 */
#include "ui/ui_effect_util.h"

#include "assets/shader_manager.h"
#include "config/config_manager.h"
#include "core/game_vars.h"
#include "effects/u_effect_movie.h"
#include "platform/animation/skeleton_player.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_text.h"
#include "platform/toolkit/ui_tweener.h"
#include "platform/tween/tween_manager.h"
#include "ui/ui_effect_widget.h"
#include "ui/ui_tools.h"

namespace mavo {
namespace {

constexpr const char* kEffectRow = "ConfigData.EffectInfo";

// Gives null for an id without a record; the makers test for that before they remove anything.
Record* EffectRow(int32_t effId) { return ConfigManager::GetConfigData_ItemById(kEffectRow, effId); }

Vector3 RowPosition(const Record& row) {
    return {static_cast<float>(row.GetNumber("posX")), static_cast<float>(row.GetNumber("posY")),
            static_cast<float>(row.GetNumber("posZ"))};
}
Vector3 RowEuler(const Record& row) {
    return {static_cast<float>(row.GetNumber("angleX")), static_cast<float>(row.GetNumber("angleY")),
            static_cast<float>(row.GetNumber("angleZ"))};
}
Vector3 RowScale(const Record& row) {
    return {static_cast<float>(row.GetNumber("scaleX")), static_cast<float>(row.GetNumber("scaleY")),
            static_cast<float>(row.GetNumber("scaleZ"))};
}
/// The record's scale with an unset (zero) axis read as 1.
Vector3 RowScaleOrOne(const Record& row) {
    // A scale of (0, 2, 0.5) becomes (1, 2, 0.5): a zero axis would flatten the effect. Negative
    // values pass unchanged.
    Vector3 s = RowScale(row);
    for (float* axis : {&s.x, &s.y, &s.z}) {
        if (*axis == 0) *axis = 1;
    }
    return s;
}

/// A channel given as 0..255 (taken modulo 256) as a colour fraction.
float Channel(int32_t value) { return static_cast<float>(((value % 256) + 256) % 256) / 255.0f; }

template <class T>
std::vector<T*> AllUnder(Transform* tf) {
    // A null transform gives an empty list, so the callers can loop over the result without a test
    // of their own.
    if (!tf) return {};
    return tf->sceneObject().GetComponentsInChildren<T>(true);
}

/// The tweener of kind T on the element's object, restarted from `from` to `to` with one end call.
template <class T, class V>
void StartTweener(SceneObject& object, V from, V to, float duration, Callback<void()> onEnd, bool oneShot = false) {
    // One tweener of each kind per object: a second call while the first is still running takes
    // over the same component with new values.
    T& tween = UITools::GetOrCreateComponent<T>(object);
    tween.from = from;
    tween.to = to;
    tween.duration = duration;
    // Drops the end call of the earlier run, which would otherwise fire at the end of this one as
    // well.
    tween.onFinished->Clear();
    tween.onFinished->Add(
        [onEnd] {
            if (onEnd) onEnd();
        },
        oneShot);
    // A reused tweener may stand anywhere on its old course, so it is put back to the start before
    // it plays.
    tween.ResetToBeginning();
    tween.PlayForward();
}

// Has to follow each change to the main camera's stack, so that the components on that camera's
// object hear of it.
void CameraStackChanged(Camera& main) { main.sceneObject().SendMessage("OnCameraStackChange"); }

}  // namespace

// Builds the object, places it under the mount and starts the player. The returned pointer is
// valid before the effect is loaded; `fnLoadedCallBack` tells when the content is there. A null
// mount gives null, and neither callback is then called.
SceneObject* UIEffectUtil::CreateEffectBase(Transform* tfMount, const std::string& effectKey, bool isLoop,
                                            float lifeTime, Vector3 pos, Vector3 scale, Vector3 euler,
                                            EndFn fnCallBack, EndFn fnLoadedCallBack) {
    if (!tfMount) return nullptr;
    // Looked up from the mount upwards and kept as a handle, because the widget may be destroyed
    // before the load ends.
    Handle<UIEffectWidget> widget(tfMount->sceneObject().GetComponentInParent<UIEffectWidget>(true));
    Ref<SceneObject> made = SceneObject::Create("UEffectMovie");
    Transform& t = made->transform();
    t.SetParent(tfMount, false);
    t.SetLocalPosition(pos);
    t.SetLocalScale(scale);
    t.SetLocalEulerAngles(euler);
    auto& player = made->AddComponent<UEffectMovie>();
    player.SetEffectKey(effectKey);
    player.isLoop = isLoop;
    // The finished player is disposed of before the caller hears of the end, so `fnCallBack` can
    // start a new effect under the same mount.
    player.fnPlayEnd = [fnCallBack](UEffectMovie* p) {
        if (p) p->Dispose();
        if (fnCallBack) fnCallBack();
    };
    player.fnLoaded = [widget, fnLoadedCallBack](UEffectMovie*) {
        if (UIEffectWidget* w = widget.Get()) {
            // The loaded effect brings new materials into the widget. They must be collected
            // before the queues are written, or the update would only reach the old ones.
            w->CacheMatRenderQue();
            w->UpdateEffRenderQue();
        }
        if (fnLoadedCallBack) fnLoadedCallBack();
    };
    player.Play();
    player.SetLifeTime(lifeTime);
    UITools::SetAllLayer(t, GameLayer::UI_LAYER);
    return made.Get();
}

SceneObject* UIEffectUtil::CreateEffect(Transform* tfMount, int32_t effId, bool needDestoryOld, bool isLoop,
                                        float lifeTime, EndFn fnCallBack, EndFn fnLoadedCallBack) {
    Record* row = EffectRow(effId);
    // Checked before the clean-up: an unknown id leaves the effects already under the mount in
    // place.
    if (!row || !tfMount) return nullptr;
    // Comes before the new effect is made, since the search under the mount would otherwise find
    // and destroy that one too.
    if (needDestoryOld) DestoryOldEffect(tfMount);
    return CreateEffectBase(tfMount, row->GetText("imgId"), isLoop, lifeTime, RowPosition(*row), RowScaleOrOne(*row),
                            RowEuler(*row), std::move(fnCallBack), std::move(fnLoadedCallBack));
}

// Uses no record: the effect sits at the mount's origin, unrotated and at scale 1. An empty name
// returns null before older effects are touched.
SceneObject* UIEffectUtil::CreateEffectByName(Transform* tfMount, const std::string& effName, bool needDestoryOld,
                                              bool isLoop, float lifeTime, EndFn fnCallBack,
                                              EndFn fnLoadedCallBack) {
    if (effName.empty() || !tfMount) return nullptr;
    if (needDestoryOld) DestoryOldEffect(tfMount);
    return CreateEffectBase(tfMount, effName, isLoop, lifeTime, Vector3(), Vector3::one(), Vector3(),
                            std::move(fnCallBack), std::move(fnLoadedCallBack));
}

// A given scale replaces the one in the record, while position and rotation still come from the
// record. Only a scale that is zero as a whole falls back to the record: (0, 0, 0) does, (0, 2, 2)
// is used as it stands.
SceneObject* UIEffectUtil::CreateEffectByScale(Transform* tfMount, int32_t effId, Vector3 scale, bool needDestoryOld,
                                               bool isLoop, float lifeTime, EndFn fnCallBack) {
    Record* row = EffectRow(effId);
    if (!row || !tfMount) return nullptr;
    if (needDestoryOld) DestoryOldEffect(tfMount);
    // The engine's vector equality: a squared distance below 1e-10 counts as equal.
    const bool zero = (scale - Vector3()).SqrMagnitude() < 1e-10f;
    SceneObject* made = CreateEffectBase(tfMount, row->GetText("imgId"), isLoop, 0, RowPosition(*row),
                                         zero ? RowScaleOrOne(*row) : scale, RowEuler(*row), std::move(fnCallBack), {});
    // Unlike the other makers, a life time of 0 or less leaves the player's own.
    if (made && lifeTime > 0) made->GetComponent<UEffectMovie>()->SetLifeTime(lifeTime);
    return made;
}

// Makes a child object with a `UIEffectWidget` that loads and owns the effect, and returns that
// child. The life time is accepted but not used.
SceneObject* UIEffectUtil::CreateEffectByUIEffectWidget(Transform* tfMount, int32_t effId, bool needDestoryOld,
                                                        bool isLoop, float /*lifeTime*/, int32_t depth,
                                                        int32_t width, int32_t height, int32_t renderQLen) {
    if (!EffectRow(effId) || !tfMount) return nullptr;
    if (needDestoryOld) DestoryOldEffectInUIEffectWidget(tfMount);
    // Runs whatever `needDestoryOld` says, so a mount has at most one direct child made by this
    // call. The flag extends the clean-up to active effect widgets deeper down.
    ClearOldEffecNode(tfMount);
    Ref<SceneObject> node = SceneObject::Create("UIEffectNode");
    node->transform().SetParent(tfMount, false);
    node->transform().SetLocalPosition(Vector3());
    node->transform().SetLocalScale(Vector3::one());
    node->SetLayer(tfMount->sceneObject().layer());
    auto& widget = node->AddComponent<UIEffectWidget>();
    widget.SetDimensions(width, height);
    // Must be set before `SetEffId`, which starts the effect at once and passes this flag to the
    // player.
    widget.m_IsLoop = isLoop;
    widget.SetDepth(depth);
    widget.SetEffId(effId);
    widget.m_renderQLen = renderQLen;
    return node.Get();
}

void UIEffectUtil::DestoryOldEffect(Transform* tfMount) {
    for (UEffectMovie* player : AllUnder<UEffectMovie>(tfMount)) {
        // Effects that are hidden, by themselves or through a parent, are left alone.
        if (player->sceneObject().activeInHierarchy()) Destroy(&player->sceneObject());
    }
}

void UIEffectUtil::DestoryOldEffectInUIEffectWidget(Transform* tfMount) {
    for (UIEffectWidget* widget : AllUnder<UIEffectWidget>(tfMount)) {
        // Destroys the widget's whole object, and so the effect below it as well. Hidden widgets
        // stay here too.
        if (widget->sceneObject().activeInHierarchy()) Destroy(&widget->sceneObject());
    }
}

// Looks at direct children only and knows them by the name that `CreateEffectByUIEffectWidget`
// gives; the two names must stay the same.
void UIEffectUtil::ClearOldEffecNode(Transform* tfMount) {
    if (!tfMount) return;
    for (int i = 0; i < tfMount->childCount(); ++i) {
        SceneObject& child = tfMount->GetChild(i).sceneObject();
        // Collected first and destroyed afterwards, because removing a child during the walk would
        // shift the indices and skip its neighbour.
        if (child.name() == "UIEffectNode") helpNeedDestroy.push_back(&child);
    }
    // Destroyed at once: the new node takes the old one's place in this same call.
    for (SceneObject* node : helpNeedDestroy) DestroyImmediate(node);
    // The list is static, so pointers to the destroyed nodes must not remain for the next call.
    helpNeedDestroy.clear();
}

void UIEffectUtil::ChangeDepthEffectInUIEffectWidget(Transform* tfMount, int32_t depth) {
    for (UIEffectWidget* widget : AllUnder<UIEffectWidget>(tfMount)) widget->SetDepth(depth);
}

void UIEffectUtil::InsertEffectBackgroundCamera(Transform* tfMount, int32_t index) {
    Camera* camera = tfMount ? tfMount->sceneObject().GetComponent<Camera>() : nullptr;
    Camera* main = Camera::main();
    if (!camera || !main) return;
    auto& stack = main->cameraStack();
    // Indices outside the stack are moved to its nearest end: with two cameras, 5 becomes 2 and
    // appends, and -1 becomes 0.
    const auto at = std::clamp<int32_t>(index, 0, static_cast<int32_t>(stack.size()));
    stack.insert(stack.begin() + at, Handle<Camera>(camera));
    CameraStackChanged(*main);
}

// Puts the camera just before the last one: a stack of three gives index 2. With one camera or
// none the index is 0.
void UIEffectUtil::ChangeDepthByStackLengthSubOne(Transform* tfMount) {
    Camera* main = Camera::main();
    if (!main) return;
    InsertEffectBackgroundCamera(tfMount, std::max(0, static_cast<int32_t>(main->cameraStack().size()) - 1));
}

void UIEffectUtil::RemoveEffectBackgroundCamera(Transform* tfMount) {
    Camera* camera = tfMount ? tfMount->sceneObject().GetComponent<Camera>() : nullptr;
    Camera* main = Camera::main();
    if (!camera || !main) return;
    auto& stack = main->cameraStack();
    // Removes each entry of this camera, so a camera that was inserted twice is gone after one
    // call.
    std::erase_if(stack, [camera](const Handle<Camera>& c) { return c.Get() == camera; });
    CameraStackChanged(*main);
}

// Grey applies to the sprites; labels turn white meanwhile. The colour arguments are used only
// when grey is switched off, and then only for the labels, while the sprites return to white.
void UIEffectUtil::SetGrey(Transform* tfItem, bool useGrey, int32_t colorR, int32_t colorG, int32_t colorB) {
    const Color grey(127 / 255.0f, 127 / 255.0f, 127 / 255.0f, 1);
    // Channels wrap around instead of being clamped: 255 gives 1, 256 gives 0 and -1 gives 1
    // again.
    const Color label = useGrey ? Color::white() : Color(Channel(colorR), Channel(colorG), Channel(colorB), 1);
    for (UISprite* sprite : AllUnder<UISprite>(tfItem)) sprite->SetColor(useGrey ? grey : Color::white());
    for (UILabel* l : AllUnder<UILabel>(tfItem)) l->SetColor(label);
}

// Like `SetGrey`, but the normal sprite colour and the label's effect colour can be chosen as
// well. The three strings are parsed only when grey is off, so they don't matter for switching it
// on.
void UIEffectUtil::SetGreyNew(Transform* tfItem, bool useGrey, const std::string& clr, const std::string& clrLabel,
                              const std::string& clrLabelEffec) {
    const Color sprite = useGrey ? Color(127 / 255.0f, 127 / 255.0f, 127 / 255.0f, 1) : UIText::ParseColor24(clr);
    const Color label = useGrey ? Color::white() : UIText::ParseColor24(clrLabel);
    const Color effect = useGrey ? Color(60 / 255.0f, 60 / 255.0f, 60 / 255.0f, 1) : UIText::ParseColor24(clrLabelEffec);
    for (UISprite* s : AllUnder<UISprite>(tfItem)) s->SetColor(sprite);
    for (UILabel* l : AllUnder<UILabel>(tfItem)) {
        l->SetColor(label);
        l->effectColor = effect;
        // `effectColor` is written directly as a field, so the label is told of the change
        // explicitly.
        l->MarkAsChanged();
    }
}

void UIEffectUtil::SetBasicSpriteColor(Transform* tfItem, int32_t colorR, int32_t colorG, int32_t colorB,
                                       int32_t colorA) {
    // Alpha wraps like the other channels: 256 becomes 0 and makes the sprites fully transparent.
    const Color c(Channel(colorR), Channel(colorG), Channel(colorB), Channel(colorA));
    for (UISprite* sprite : AllUnder<UISprite>(tfItem)) sprite->SetColor(c);
}

void UIEffectUtil::SetTextureGrey(Transform* tfItem, bool isGrey) {
    // Only a texture on the item itself counts, unlike the colour calls above, which go through
    // everything below it.
    UITexture* texture = tfItem ? tfItem->sceneObject().GetComponent<UITexture>() : nullptr;
    if (!texture) return;
    if (!isGrey) {
        // Takes the grey material off again; nothing of the earlier material is remembered.
        texture->SetMaterial(nullptr);
        return;
    }
    Ref<Shader> shader = ShaderManager::instance().LoadShader("UI/TextureGray", "TextureGray - 2D");
    auto material = Make<UIMaterial>("TextureGray");
    material->shader = shader;
    texture->SetMaterial(material);
    // The shader may be null if it wasn't loaded; the log lines then show an empty name.
    const std::string name = shader ? shader->name() : std::string();
    Log::Info("置灰大图shader:" + name);
    Log::Info("texture.material.shader.name:" + name);
}

// With a null element nothing starts and `onEnd` is never called, so a caller must not wait for
// it. The same holds for the scale, rotation and alpha versions.
void UIEffectUtil::StartTweenPos(Transform* tfElement, Vector3 from, Vector3 to, float duration, EndFn onEnd) {
    if (tfElement) StartTweener<TweenPosition>(tfElement->sceneObject(), from, to, duration, std::move(onEnd));
}

void UIEffectUtil::StartTweenScale(Transform* tfElement, Vector3 from, Vector3 to, float duration, EndFn onEnd) {
    if (tfElement) StartTweener<TweenScale>(tfElement->sceneObject(), from, to, duration, std::move(onEnd));
}

void UIEffectUtil::StartTweenRotation(Transform* tfElement, Vector3 from, Vector3 to, float duration, EndFn onEnd) {
    if (tfElement) StartTweener<TweenRotation>(tfElement->sceneObject(), from, to, duration, std::move(onEnd));
}

void UIEffectUtil::StartTweenAlpha(Transform* tfElement, float from, float to, float duration, EndFn onEnd) {
    if (tfElement) StartTweener<TweenAlpha>(tfElement->sceneObject(), from, to, duration, std::move(onEnd));
}

void UIEffectUtil::StartTweenProgressBar(UIProgressBar* processBar, float from, float to, float duration,
                                         EndFn fnCallBack) {
    if (!processBar) return;
    SceneObject& object = processBar->sceneObject();
    TweenProgressBar& tween = UITools::GetOrCreateComponent<TweenProgressBar>(object);
    // The bar has to be known before `StartTweener` resets and plays the tween. That call finds
    // the component created here and doesn't add a second one.
    tween.m_ProgressBar = Handle<UIProgressBar>(processBar);
    StartTweener<TweenProgressBar>(object, from, to, duration, std::move(fnCallBack), true);
}

void UIEffectUtil::StartTweenDoLocalPath(Transform* tfElement, const LuaTableRef& table, float time, int32_t path) {
    if (!tfElement) return;
    std::vector<Vector3> points;
    const int count = table.Length();
    // A negative length would turn into a huge size in the cast, so it is raised to 0 first.
    points.reserve(static_cast<size_t>(std::max(0, count)));
    // Lua arrays count from 1, so the last key is `count` itself.
    for (int i = 1; i <= count; ++i) points.push_back(table.GetAt<Vector3>(i));
    // `path` is cast without a check and has to be a valid `PathType` value.
    TweenManager::LocalPath(*tfElement, std::move(points), time, static_cast<PathType>(path), 10);
}

namespace {

// Takes the first player that is active and enabled, so a hidden skeleton earlier in the tree
// doesn't receive the animation. Null if there is none, and the callers then do nothing.
SkeletonPlayer* FirstSkeleton(Transform* tfItem) {
    for (SkeletonPlayer* player : AllUnder<SkeletonPlayer>(tfItem)) {
        if (player->IsActiveAndEnabled()) return player;
    }
    return nullptr;
}

}  // namespace

// The animation goes to track 0 whatever `track` says; `AddSkeletonAnimation` does the same.
void UIEffectUtil::SetSkeletonAnimation(Transform* tfItem, const std::string& animName, bool isLoop,
                                        int32_t /*track*/) {
    if (SkeletonPlayer* player = FirstSkeleton(tfItem)) player->SetAnimation(0, animName, isLoop);
}

void UIEffectUtil::AddSkeletonAnimation(Transform* tfItem, const std::string& animName, bool isLoop,
                                        int32_t /*track*/, float delay) {
    if (SkeletonPlayer* player = FirstSkeleton(tfItem)) player->AddAnimation(0, animName, isLoop, delay);
}

}  // namespace mavo
