/*
 * Publishes UI classes and utility functions to a script type registry under string names.
 * RegisterUiMediaTypes is the sole entry point; it runs five helpers from the unnamed namespace,
 * and each chains its registrations onto the one Types object it receives. Nothing is stored here,
 * so the registry is the whole result. Most entries are plain member or function pointers, and
 * small lambdas stand in where a value must be converted or an address returned. A wrong C++ name
 * stops the build, whereas a changed string compiles and is noticed only when a script looks it
 * up.
 */
#include "ui/media_types.h"

#include "character/fight_character.h"
#include "effects/u_effect_movie.h"
#include "platform/engine/scene_object.h"
#include "platform/media/video_player.h"
#include "platform/script/types.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_progress_bar.h"
#include "platform/toolkit/ui_sprite.h"
#include "ui/auto_load_image.h"
#include "ui/drag_scene_and_nameplate.h"
#include "ui/ui_effect_parts.h"
#include "ui/ui_effect_util.h"
#include "ui/ui_effect_widget.h"
#include "ui/ui_grab_pass_gaussian_blur.h"
#include "ui/ui_model_control.h"
#include "ui/ui_model_render.h"
#include "ui/ui_model_texture.h"
#include "ui/ui_model_util.h"
#include "ui/ui_video_player.h"

namespace mavo {
namespace {

// Functions that belong to no script object go in through Statics; widgets and components go in
// through Class, whose second template argument names the base they inherit script members from. A
// class with Constructor<>() can be created with no arguments.
void RegisterEffects(Types& types) {
    using U = UIEffectUtil;
    // The strings match the C++ identifiers letter for letter, unusual spellings included. Scripts
    // find a function by its string, so changing one here cuts off the scripts that use it
    // although the build still succeeds.
    types.Statics("UIEffectUtil")
        .Static("CreateEffect", &U::CreateEffect, {Value(), Value()})
        .Static("CreateEffectByName", &U::CreateEffectByName, {Value(), Value()})
        .Static("CreateEffectByScale", &U::CreateEffectByScale, {Value()})
        .Static("CreateEffectByUIEffectWidget", &U::CreateEffectByUIEffectWidget)
        .Static("DestoryOldEffect", &U::DestoryOldEffect)
        .Static("DestoryOldEffectInUIEffectWidget", &U::DestoryOldEffectInUIEffectWidget)
        .Static("ClearOldEffecNode", &U::ClearOldEffecNode)
        .Static("ChangeDepthEffectInUIEffectWidget", &U::ChangeDepthEffectInUIEffectWidget)
        .Static("InsertEffectBackgroundCamera", &U::InsertEffectBackgroundCamera)
        .Static("ChangeDepthByStackLengthSubOne", &U::ChangeDepthByStackLengthSubOne)
        .Static("RemoveEffectBackgroundCamera", &U::RemoveEffectBackgroundCamera)
        .Static("SetGrey", &U::SetGrey)
        .Static("SetGreyNew", &U::SetGreyNew)
        .Static("SetBasicSpriteColor", &U::SetBasicSpriteColor)
        .Static("SetTextureGrey", &U::SetTextureGrey)
        .Static("StartTweenPos", &U::StartTweenPos)
        .Static("StartTweenScale", &U::StartTweenScale)
        .Static("StartTweenRotation", &U::StartTweenRotation)
        .Static("StartTweenAlpha", &U::StartTweenAlpha)
        .Static("StartTweenProgressBar", &U::StartTweenProgressBar)
        .Static("StartTweenDoLocalPath", &U::StartTweenDoLocalPath)
        .Static("SetSkeletonAnimation", &U::SetSkeletonAnimation)
        .Static("AddSkeletonAnimation", &U::AddSkeletonAnimation)
        .Static("ResetSkeletonShader", &U::ResetSkeletonShader);

    // EffId and EffName carry a setter, so a script assignment runs SetEffId or SetEffName.
    // currEffectMovie has a getter alone and is read-only for scripts. The fields are bound by
    // data member pointer: writing m_initEffId or m_IsLoop stores the value and runs none of the
    // widget's code, so a member whose change must trigger work belongs under Property or Method
    // instead.
    types.Class<UIEffectWidget, UIFilterDCWidget>("UIEffectWidget")
        .Constructor<>()
        .Property("EffId", &UIEffectWidget::EffId, &UIEffectWidget::SetEffId)
        .Property("EffName", &UIEffectWidget::EffName, &UIEffectWidget::SetEffName)
        .Property("currEffectMovie", &UIEffectWidget::currEffectMovie)
        .Field("m_IsLoop", &UIEffectWidget::m_IsLoop)
        .Field("m_initEffId", &UIEffectWidget::m_initEffId)
        .Field("callBackLoaded", &UIEffectWidget::callBackLoaded)
        .Field("callBackPlayEnd", &UIEffectWidget::callBackPlayEnd)
        .Method("PlayAnimation", &UIEffectWidget::PlayAnimation)
        .Method("SetCallBack", &UIEffectWidget::SetCallBack)
        .Method("ResetCache", &UIEffectWidget::ResetCache)
        .Method("CacheMatRenderQue", &UIEffectWidget::CacheMatRenderQue)
        .Method("CacheMatRenderQueNew", &UIEffectWidget::CacheMatRenderQueNew)
        .Method("UpdateEffRenderQue", &UIEffectWidget::UpdateEffRenderQue)
        .Method("ResetEffRenderQue", &UIEffectWidget::ResetEffRenderQue)
        .Method("SetSkeletonRenderQ", &UIEffectWidget::SetSkeletonRenderQ)
        .Method("ResSetSkeletonRenderQ", &UIEffectWidget::ResSetSkeletonRenderQ)
        .Method("LoadAsset", &UIEffectWidget::LoadAsset)
        .Method("LoadAssetByUrls", &UIEffectWidget::LoadAssetByUrls)
        .Method("ChangeMaterialTexture", &UIEffectWidget::ChangeMaterialTexture);

    // There is no Constructor entry, so scripts get the manager from the static property
    // "instance". The lambda passes on the address of the object that instance() returns by
    // reference, so scripts work on that object and not on a copy. The leading plus turns the
    // captureless lambda into an ordinary function pointer, from which templates can deduce the
    // signature.
    types.Class<UISceneManager>("UISceneManager")
        .StaticProperty("instance", +[]() -> UISceneManager* { return &UISceneManager::instance(); })
        .Method("Load", &UISceneManager::Load)
        .Method("SetSceneOffSet", &UISceneManager::SetSceneOffSet);

    // Placed on view templates; they have no operations for the scripts.
    types.Class<UIEffectLoad, Behaviour>("UIEffectLoad")
        .Constructor<>()
        .Field("bundleName", &UIEffectLoad::bundleName)
        .Field("prefabName", &UIEffectLoad::prefabName)
        .Field("depth", &UIEffectLoad::depth)
        .Field("uiPanel", &UIEffectLoad::uiPanel)
        .Field("autoScale", &UIEffectLoad::autoScale);
    // As with UIEffectLoad, the members are bound directly, so there is no setter that could react
    // when a script changes depth or uiPanel.
    types.Class<UIDepthSet, Behaviour>("UIDepthSet")
        .Constructor<>()
        .Field("depth", &UIDepthSet::depth)
        .Field("uiPanel", &UIDepthSet::uiPanel);
    types.Class<UIParticleScale, Behaviour>("UIParticleScale").Constructor<>().Field("height", &UIParticleScale::height);
    types.Class<UIEffectDepth, Behaviour>("UIEffectDepth").Constructor<>().Field("m_depth", &UIEffectDepth::m_depth);
    // Only the name, the base and the constructor are published. That is enough for scripts to
    // refer to the type, and whatever they can call on it comes from Behaviour.
    types.Class<UIPanelEffectClip, Behaviour>("UIPanelEffectClip").Constructor<>();
}

// Holds the plain records and enums of the model widgets. UIModelData and RenderInfo are the
// argument types of UIModelUtil's render functions, which take them by non-const reference and can
// therefore write into the object the caller filled in.
void RegisterModelRecords(Types& types) {
    // Each pair ties a script name to an enumerator, so the numeric values stay defined in the C++
    // enum alone. A new enumerator needs its own pair here before scripts can name it.
    types.Enum<ModelRenderType>("ModelRenderType", {{"NON", ModelRenderType::NON},
                                                    {"NPC", ModelRenderType::NPC},
                                                    {"EFFECT", ModelRenderType::EFFECT}});
    // m_uiEffect is the one member that needs conversion, because the record holds an EffectUse
    // while scripts handle an EffectThing. Reading wraps the result of data.effect() in a Ref;
    // writing builds a new EffectUse from the pointer and assigns it over the old one. Binding it
    // as a Field would expose the EffectUse itself.
    types.Class<UIModelData>("UIModelData")
        .Constructor<>()
        .Field("m_renderType", &UIModelData::m_renderType)
        .Field("m_npcId", &UIModelData::m_npcId)
        .Field("m_npcModelId", &UIModelData::m_npcModelId)
        .Field("m_equipDispId", &UIModelData::m_equipDispId)
        .Field("m_jobType", &UIModelData::m_jobType)
        .Field("m_effectName", &UIModelData::m_effectName)
        .Field("m_uiAvatar", &UIModelData::m_uiAvatar)
        .Property(
            "m_uiEffect", +[](const UIModelData& data) { return Ref<EffectThing>(data.effect()); },
            +[](UIModelData& data, EffectThing* effect) { data.m_uiEffect = EffectUse(effect); })
        .Field("m_action", &UIModelData::m_action)
        .Field("m_tmplateCfg", &UIModelData::m_tmplateCfg)
        .Field("m_angle", &UIModelData::m_angle)
        .Method("Reset", &UIModelData::Reset);
    // blendModelStarePos and blendModelPosOffset are properties, unlike the fields above them, so
    // that a script assignment goes through SetBlendModelStarePos or SetBlendModelPosOffset.
    // Turning them into fields would bypass those setters without any build error.
    types.Class<RenderInfo>("RenderInfo")
        .Constructor<>()
        .Field("cameraSize", &RenderInfo::cameraSize)
        .Field("blendPosAndOffset", &RenderInfo::blendPosAndOffset)
        .Field("rTexture", &RenderInfo::rTexture)
        .Field("blendTexture", &RenderInfo::blendTexture)
        .Field("blendMaterial", &RenderInfo::blendMaterial)
        .Field("blendTexScale", &RenderInfo::blendTexScale)
        .Field("blendTexClipOffset", &RenderInfo::blendTexClipOffset)
        .Property("blendModelStarePos", &RenderInfo::blendModelStarePos, &RenderInfo::SetBlendModelStarePos)
        .Property("blendModelPosOffset", &RenderInfo::blendModelPosOffset, &RenderInfo::SetBlendModelPosOffset);
    // Every member is a plain field, so the record does not react to a change; code that uses it
    // sees whatever the script stored last.
    types.Class<RenderModelInfo>("RenderModelInfo")
        .Constructor<>()
        .Field("startRenderQ", &RenderModelInfo::startRenderQ)
        .Field("renderPos", &RenderModelInfo::renderPos)
        .Field("modelScala", &RenderModelInfo::modelScala)
        .Field("shadowModelH", &RenderModelInfo::shadowModelH)
        .Field("panelH", &RenderModelInfo::panelH)
        .Field("showSelfShadow", &RenderModelInfo::showSelfShadow);
    types.Enum<ClickType>("ClickType", {{"None", ClickType::None},
                                        {"Normal", ClickType::Normal},
                                        {"PlayEndCall", ClickType::PlayEndCall},
                                        {"ByActionID", ClickType::ByActionID}});
}

// Scripts pass a model id as a double, and each UIModelUtil lambda casts it to int64_t. The cast
// drops the fraction, so 7.9 addresses model 7. A double holds whole numbers exactly up to 2 to
// the power 53; ids must stay within that range, or two neighbouring ids could become one. Any
// further UIModelUtil function that takes an id needs the same wrapper. Among the classes,
// UIModelRenderBase comes before UIModelRender, which names it as its base.
void RegisterModels(Types& types) {
    using M = UIModelUtil;
    // Model ids are the widget numbers the texture widgets hand out.
    types.Statics("UIModelUtil")
        .Static("RenderNpc", +[](double gid, UIModelData& d, RenderInfo& info) { M::RenderNpc(static_cast<int64_t>(gid), d, info); })
        .Static("RenderEffect",
                +[](double gid, UIModelData& d, RenderInfo& info) { M::RenderEffect(static_cast<int64_t>(gid), d, info); })
        .Static("DestroyRender", +[](double gid) { M::DestroyRender(static_cast<int64_t>(gid)); })
        .Static("DragModel", +[](double gid, Vector3 delta) { M::DragModel(static_cast<int64_t>(gid), delta); })
        .Static("PlayerAction",
                +[](double gid, const std::string& action) { M::PlayerAction(static_cast<int64_t>(gid), action); })
        .Static("PlayDefaultAction",
                +[](double gid, const std::string& action) { M::PlayDefaultAction(static_cast<int64_t>(gid), action); })
        .Static("SetScala", +[](double gid, float scale) { M::SetScala(static_cast<int64_t>(gid), scale); })
        .Static("SetRotation", +[](double gid, Vector3 angle) { M::SetRotation(static_cast<int64_t>(gid), angle); });

    // instId has a getter and no setter, so scripts can read it but not change it. Assigning angle
    // runs SetAngle. m_canDrag is reachable as a bare field beside the method SetDragState;
    // writing the field skips that method, so a script that relies on what the method does must
    // call it. The same holds for m_data and m_renderInfo: storing a new record does not call
    // RenderNpc or RenderEffect.
    types.Class<UIModelTexture, UITexture>("UIModelTexture")
        .Constructor<>()
        .Method("RenderNpc", &UIModelTexture::RenderNpc)
        .Method("RenderEffect", &UIModelTexture::RenderEffect)
        .Method("RenderEffectById", &UIModelTexture::RenderEffectById)
        .Method("ClearModel", &UIModelTexture::ClearModel)
        .Method("ResetBG", &UIModelTexture::ResetBG)
        .Method("SetDragState", &UIModelTexture::SetDragState)
        .Method("SetScale", &UIModelTexture::SetScale)
        .Method("PlayAction", &UIModelTexture::PlayAction)
        .Method("PlayDefaultAction", &UIModelTexture::PlayDefaultAction)
        .Property("angle", &UIModelTexture::angle, &UIModelTexture::SetAngle)
        .Property("instId", &UIModelTexture::instId)
        .Field("m_data", &UIModelTexture::m_data)
        .Field("m_renderInfo", &UIModelTexture::m_renderInfo)
        .Field("clickAction", &UIModelTexture::clickAction)
        .Field("m_blendSprite", &UIModelTexture::m_blendSprite)
        .Field("m_refBlendTexture", &UIModelTexture::m_refBlendTexture)
        .Field("m_canDrag", &UIModelTexture::m_canDrag);

    // Has no Constructor entry, so this registration gives scripts no way to create one. It lists
    // the shared methods once, and UIModelRender receives them by naming this class as its base. A
    // method added here becomes part of the script interface of every class registered on top of
    // it.
    types.Class<UIModelRenderBase, UIFilterDCWidget>("UIModelRenderBase")
        .Method("ResetCache", &UIModelRenderBase::ResetCache)
        .Method("DragModel", &UIModelRenderBase::DragModel)
        .Method("PlayAction", &UIModelRenderBase::PlayAction)
        .Method("PlayDefaultAction", &UIModelRenderBase::PlayDefaultAction)
        .Method("SetScale", &UIModelRenderBase::SetScale)
        .Method("SetRotation", &UIModelRenderBase::SetRotation)
        .Method("SetKeyword", &UIModelRenderBase::SetKeyword)
        .Method("DestroyRender", &UIModelRenderBase::DestroyRender)
        .Method("CacheMatRenderQue", &UIModelRenderBase::CacheMatRenderQue)
        .Method("UpdateEffRenderQue", &UIModelRenderBase::UpdateEffRenderQue);
    // Many names repeat those of UIModelTexture, but that class hangs from UITexture, so nothing
    // is shared between the two registrations and a change to one must be made in the other by
    // hand. PlayAction, PlayDefaultAction and SetScale need no entry here because
    // UIModelRenderBase supplies them. SetModelLocalPosition exists only on this side, and ResetBG
    // only on UIModelTexture.
    types.Class<UIModelRender, UIModelRenderBase>("UIModelRender")
        .Constructor<>()
        .Method("RenderNpc", &UIModelRender::RenderNpc)
        .Method("RenderEffect", &UIModelRender::RenderEffect)
        .Method("RenderEffectById", &UIModelRender::RenderEffectById)
        .Method("ClearModel", &UIModelRender::ClearModel)
        .Method("SetDragState", &UIModelRender::SetDragState)
        .Method("SetModelLocalPosition", &UIModelRender::SetModelLocalPosition)
        .Property("angle", &UIModelRender::angle, &UIModelRender::SetAngle)
        .Field("m_data", &UIModelRender::m_data)
        .Field("m_renderInfo", &UIModelRender::m_renderInfo)
        .Field("clickAction", &UIModelRender::clickAction)
        .Field("m_canDrag", &UIModelRender::m_canDrag);

    // No field is published, so scripts change this control only by calling its methods or by
    // assigning angle, which runs SetAngle. Keeping it that way means its code sees every change a
    // script makes to its own members.
    types.Class<UIModelControl, UIWidget>("UIModelControl")
        .Constructor<>()
        .Method("SetCharacter", &UIModelControl::SetCharacter)
        .Method("SetDefaultAction", &UIModelControl::SetDefaultAction)
        .Method("SetDragState", &UIModelControl::SetDragState)
        .Method("SetClickAction", &UIModelControl::SetClickAction)
        .Method("SetClickActionEndCall", &UIModelControl::SetClickActionEndCall)
        .Method("SetClickActionByActionID", &UIModelControl::SetClickActionByActionID)
        .Method("SetClickActionStartCall", &UIModelControl::SetClickActionStartCall)
        .Method("SetClickType", &UIModelControl::SetClickType)
        .Method("PlayClickAction", &UIModelControl::PlayClickAction)
        .Method("PlayAction", &UIModelControl::PlayAction, {Value()})
        .Method("DragModel", &UIModelControl::DragModel)
        .Method("SetPressRotateSpeed", &UIModelControl::SetPressRotateSpeed)
        .Method("SetCanRotateBack", &UIModelControl::SetCanRotateBack)
        .Method("SetCanRotateInClickAction", &UIModelControl::SetCanRotateInClickAction)
        .Method("Clear", &UIModelControl::Clear)
        .Property("angle", &UIModelControl::angle, &UIModelControl::SetAngle);
}

// The alias D only shortens the member pointers; scripts still see the full name given as a
// string.
void RegisterSceneDrag(Types& types) {
    using D = DragSceneAndNameplate;
    // The drag switch is published as two methods, not as a property, so scripts must call
    // SetIsCanDrag and GetIsCanDrag. effParent can be reached in two ways: as a field, which
    // merely stores the value, and through SetEffParent. The limits and dragSpeed are plain
    // fields, and an assignment to them notifies nobody.
    types.Class<D, Behaviour>("DragSceneAndNameplate")
        .Constructor<>()
        .Method("SetIsCanDrag", &D::SetIsCanDrag)
        .Method("GetIsCanDrag", &D::GetIsCanDrag)
        .Method("SetEffParent", &D::SetEffParent)
        .Method("InitEffPos", &D::InitEffPos)
        .Method("SetEffDataDic", &D::SetEffDataDic)
        .Method("InitExtraEffPos", &D::InitExtraEffPos)
        .Method("SetExtraEffDataDic", &D::SetExtraEffDataDic)
        .Method("SetEffLayerDic", &D::SetEffLayerDic)
        .Method("UpdateSceneAndUI", &D::UpdateSceneAndUI)
        .Method("ClearAll", &D::ClearAll)
        .Field("uiItemPrefab", &D::uiItemPrefab)
        .Field("uiOffSet", &D::uiOffSet)
        .Field("topLimit", &D::topLimit)
        .Field("bottomLimit", &D::bottomLimit)
        .Field("extraTopLimit", &D::extraTopLimit)
        .Field("extraBottomLimit", &D::extraBottomLimit)
        .Field("topDragLimitZ", &D::topDragLimitZ)
        .Field("bottomDragLimitZ", &D::bottomDragLimitZ)
        .Field("dragSpeed", &D::dragSpeed)
        .Field("effParent", &D::effParent);
}

// The four classes derive from Behaviour and none names another as its base, so their order among
// themselves carries no meaning.
void RegisterMedia(Types& types) {
    // endCallBack is a single field, so assigning a callback replaces the one before it. Playback
    // is steered through methods only, while targetRenderTexture and videoPlayer can be exchanged
    // directly.
    types.Class<UIVideoPlayer, Behaviour>("UIVideoPlayer")
        .Constructor<>()
        .Method("Play", &UIVideoPlayer::Play)
        .Method("PlayEnd", &UIVideoPlayer::PlayEnd)
        .Method("Pause", &UIVideoPlayer::Pause)
        .Method("Continue", &UIVideoPlayer::Continue)
        .Method("SetSpeed", &UIVideoPlayer::SetSpeed)
        .Method("SetFinishHide", &UIVideoPlayer::SetFinishHide)
        .Field("targetRenderTexture", &UIVideoPlayer::targetRenderTexture)
        .Field("videoPlayer", &UIVideoPlayer::videoPlayer)
        .Field("endCallBack", &UIVideoPlayer::endCallBack);

    // Create is bound with Static, so scripts call it on the class and not on an instance.
    // Assigning loadPath only stores the path; starting the load is a separate call to Load.
    types.Class<AutoLoadImage, Behaviour>("AutoLoadImage")
        .Constructor<>()
        .Static("Create", &AutoLoadImage::Create)
        .Method("Init", &AutoLoadImage::Init)
        .Method("Load", &AutoLoadImage::Load)
        .Field("loadPath", &AutoLoadImage::loadPath)
        .Field("pixelPerfect", &AutoLoadImage::pixelPerfect)
        .Field("fnOnLoadComplete", &AutoLoadImage::fnOnLoadComplete);

    // Both Play overloads share one script name, one without arguments and one with a bool. The
    // casts are required because the address of an overloaded method is ambiguous until its exact
    // type is stated. isPlaying goes through a lambda with no setter, which keeps it read-only; as
    // a Field, scripts could overwrite it. autoPlay, depth and defaultLoop are plain fields, so
    // writing depth does not call ApplyDepth.
    types.Class<AutoLoadMovieClip, Behaviour>("AutoLoadMovieClip")
        .Constructor<>()
        .Static("Create", &AutoLoadMovieClip::Create)
        .Method("Load", &AutoLoadMovieClip::Load)
        .Method("Play", static_cast<void (AutoLoadMovieClip::*)()>(&AutoLoadMovieClip::Play))
        .Method("Play", static_cast<void (AutoLoadMovieClip::*)(bool)>(&AutoLoadMovieClip::Play))
        .Method("Stop", &AutoLoadMovieClip::Stop)
        .Method("ApplyDepth", &AutoLoadMovieClip::ApplyDepth)
        .Property("isPlaying", +[](const AutoLoadMovieClip& self) { return self.isPlaying; })
        .Field("isAutoDestroy", &AutoLoadMovieClip::isAutoDestroy)
        .Field("fnPlayComplete", &AutoLoadMovieClip::fnPlayComplete)
        .Field("fnIOError", &AutoLoadMovieClip::fnIOError)
        .Field("loadPath", &AutoLoadMovieClip::loadPath)
        .Field("autoPlay", &AutoLoadMovieClip::autoPlay)
        .Field("depth", &AutoLoadMovieClip::depth)
        .Field("defaultLoop", &AutoLoadMovieClip::defaultLoop);

    // The three fields only hold settings. Writing one does not run CreateTexture, which stays a
    // separate call.
    types.Class<UIGrabPassGaussianBlur, Behaviour>("UIGrabPassGaussianBlur")
        .Constructor<>()
        .Method("CreateTexture", &UIGrabPassGaussianBlur::CreateTexture)
        .Field("onlyScene", &UIGrabPassGaussianBlur::onlyScene)
        .Field("m_uiTexture", &UIGrabPassGaussianBlur::m_uiTexture)
        .Field("m_color", &UIGrabPassGaussianBlur::m_color);
}

}  // namespace

// A new group of types needs its own helper and a call here, since a helper that is not called
// publishes nothing.
void RegisterUiMediaTypes(Types& types) {
    RegisterEffects(types);
    // Puts ModelRenderType and the records in place before the functions and widgets that work
    // with them are bound.
    RegisterModelRecords(types);
    RegisterModels(types);
    RegisterSceneDrag(types);
    RegisterMedia(types);
}

}  // namespace mavo
