// The render folder's classes for the scripts, templates and creation by name.

#include "render/types.h"

#include "platform/animation/animator.h"
#include "platform/graphics/reflection_probe.h"
#include "platform/physics/collider.h"
#include "platform/script/types.h"
#include "platform/toolkit/ui_tweener.h"
#include "platform/tween/tween.h"
#include "render/camera_auto_gyro.h"
#include "render/camera_bind_to_main_camera.h"
#include "render/camera_bind_transform.h"
#include "render/camera_controller.h"
#include "render/camera_cull_mask.h"
#include "render/camera_field_view.h"
#include "render/camera_idle_parts.h"
#include "render/camera_post_rendering_control.h"
#include "render/camera_rotate.h"
#include "render/camera_shake.h"
#include "render/cube_texture_binders.h"
#include "render/environment_color_control.h"
#include "render/game_quality_manager.h"
#include "render/game_scene_always_rotation.h"
#include "render/game_scene_rotation.h"
#include "render/hdr_manager.h"
#include "render/image_effect_manager.h"
#include "render/image_effects.h"
#include "render/lod_material.h"
#include "render/main_light_setting.h"
#include "render/radial_blur.h"
#include "render/reflection.h"
#include "render/render_camera_to_texture.h"
#include "render/scene_transparent_occlusion.h"
#include "render/screen_ripple.h"
#include "render/test_character_light.h"
#include "render/water_lake_mesh.h"

namespace mavo {

namespace {

// Each entry pairs a text key with a pointer to a C++ member, because C++ itself offers no lookup
// of members by name. Renaming a member stops the pointer from compiling, but the key is plain
// text that nothing checks, so it has to stay exactly as the scripts and templates spell it.
void RegisterCameras(Types& types) {
    // The fields are bound as bare members with no setter, so writing isShaking or shakeTime by
    // key does not run StartShaking or StopShake.
    types.Class<CameraShake, Behaviour>("CameraShake")
        .Constructor<>()
        .Method("StartShaking", &CameraShake::StartShaking)
        .Method("ShakeUpdate", &CameraShake::ShakeUpdate)
        .Method("StopShake", &CameraShake::StopShake)
        .Method("OnCloseShake", &CameraShake::OnCloseShake)
        .Field("isShaking", &CameraShake::isShaking)
        .Field("shakeMaxLevel", &CameraShake::shakeMaxLevel)
        .Field("shakeDir", &CameraShake::shakeDir)
        .Field("shakeRange", &CameraShake::shakeRange)
        .Field("shakeAttenTime", &CameraShake::shakeAttenTime)
        .Field("shakeTime", &CameraShake::shakeTime)
        .Field("shakeAllTime", &CameraShake::shakeAllTime);
    // No field is registered here, so whatever state the class keeps can't be reached by key, only
    // its two methods.
    types.Class<CameraMove, Behaviour>("CameraMove")
        .Constructor<>()
        .Method("TweenPosition", &CameraMove::TweenPosition)
        .Method("UpdateDo", &CameraMove::UpdateDo);
    // Reset is registered as a static and takes no object, whereas StartTween, ResetCamera and
    // Kill run on an instance. The keys Reset and ResetCamera are therefore not interchangeable.
    types.Class<CameraAnimator, Behaviour>("CameraAnimator")
        .Constructor<>()
        .StaticField("instance", &CameraAnimator::instance)
        .Static("Reset", &CameraAnimator::Reset)
        .Method("StartTween", &CameraAnimator::StartTween)
        .Method("ResetCamera", &CameraAnimator::ResetCamera)
        .Method("Kill", &CameraAnimator::Kill)
        .Field("distance", &CameraAnimator::distance)
        .Field("isChangeCamera", &CameraAnimator::isChangeCamera);
    // The keys repeat the members' spelling letter for letter, ZoomingCarame included, and a
    // lookup has to use that spelling. The angles, the zoom and the last camera pose are bare
    // fields, so a write to them passes through none of the methods above.
    types.Class<CameraRotate, Behaviour>("CameraRotate")
        .Constructor<>()
        .StaticProperty("cameraFightAnimName", +[] {
            // Each call of this getter builds a new list, so a script that adds to or removes from
            // the result leaves the C++ names as they were. The unary plus turns the captureless
            // lambda into a plain function pointer, whose return type a template can deduce.
            auto list = Make<List<std::string>>();
            // Adding one by one keeps the names in the order in which the C++ collection yields
            // them.
            for (const auto& name : CameraRotate::cameraFightAnimName()) list->Add(name);
            return list;
        })
        .Method("SetCheckCameraRotate", &CameraRotate::SetCheckCameraRotate)
        .Method("OpenRotateCamera", &CameraRotate::OpenRotateCamera)
        .Method("RecordCameraPosAngle", &CameraRotate::RecordCameraPosAngle)
        .Method("InitCameraInfo", &CameraRotate::InitCameraInfo)
        .Method("IsFightAnim", &CameraRotate::IsFightAnim)
        .Method("RotateCamera", &CameraRotate::RotateCamera)
        .Method("ZoomingCarame", &CameraRotate::ZoomingCarame)
        .Method("TweenRotation", &CameraRotate::TweenRotation)
        .Method("UpdateDo", &CameraRotate::UpdateDo)
        .Field("canRotateCamera", &CameraRotate::canRotateCamera)
        .Field("checkCameraRotate", &CameraRotate::checkCameraRotate)
        .Field("isRecordCameraPosAngle", &CameraRotate::isRecordCameraPosAngle)
        .Field("followDistance", &CameraRotate::followDistance)
        .Field("xAngle", &CameraRotate::xAngle)
        .Field("yAngle", &CameraRotate::yAngle)
        .Field("zoomParam", &CameraRotate::zoomParam)
        .Field("sceneCenterPoint", &CameraRotate::sceneCenterPoint)
        .Field("lastCameraPos", &CameraRotate::lastCameraPos)
        .Field("lastCameraAngles", &CameraRotate::lastCameraAngles);
    // The keys _cameraShake and cameraShake differ by an underscore only: the first is the bare
    // member, the second goes through an accessor function. Of the four properties,
    // IsUpdateCameraInBindTrans alone has a setter; the other three are registered with a getter
    // only.
    types.Class<CameraController, Behaviour>("CameraController")
        .Constructor<>()
        .StaticField("ins", &CameraController::ins)
        .Field("_cameraShake", &CameraController::_cameraShake)
        .Property("IsUpdateCameraInBindTrans", &CameraController::IsUpdateCameraInBindTrans,
                  &CameraController::SetIsUpdateCameraInBindTrans)
        .Property("cameraShake", &CameraController::cameraShake)
        .Property("cameraMove", &CameraController::cameraMove)
        .Property("cameraRotate", &CameraController::cameraRotate)
        .Method("SteMovePos", &CameraController::SteMovePos)
        .Method("UpdateNeedMove", &CameraController::UpdateNeedMove);
    // A write to fieldOfView runs SetFieldOfView, while a write to m_baseField changes the bare
    // member and skips that setter. Code that relies on work done in the setter has to use the
    // property.
    types.Class<CameraFieldView, Behaviour>("CameraFieldView")
        .Constructor<>()
        .Property("fieldOfView", &CameraFieldView::fieldOfView, &CameraFieldView::SetFieldOfView)
        .Field("m_baseField", &CameraFieldView::m_baseField)
        .Field("m_camera", &CameraFieldView::m_camera)
        .Field("autoDestroy", &CameraFieldView::autoDestroy);
    // Registered as a group of statics with no class type, constructor or base, so these three
    // functions are called without any object.
    types.Statics("CameraCullMask")
        .Static("CameraCullLayer", &CameraCullMask::CameraCullLayer)
        .Static("CameraAddLayer", &CameraCullMask::CameraAddLayer)
        .Static("CameraOnlyLayer", &CameraCullMask::CameraOnlyLayer);
}

// These classes are kept apart from RegisterCameras for length alone: both functions fill the same
// registry, so a key used in one is just as visible as a key in the other.
void RegisterCameraBinders(Types& types) {
    // Both fields are static members, so there is one fov and one recordFOVCount for all
    // instances. A script that writes either changes it for every component of this class.
    types.Class<CameraBindToMainCamera, Behaviour>("CameraBindToMainCamera")
        .Constructor<>()
        .StaticField("fov", &CameraBindToMainCamera::fov)
        .StaticField("recordFOVCount", &CameraBindToMainCamera::recordFOVCount)
        .Method("RecoverCameraData", &CameraBindToMainCamera::RecoverCameraData);
    // Start is registered like any other method, so it can also be called by key. The init flag is
    // a bare field, and setting it does not run Start.
    types.Class<RenderCameraToTexture, Behaviour>("RenderCameraToTexture")
        .Constructor<>()
        .Field("targetCamera", &RenderCameraToTexture::targetCamera)
        .Field("renderTexture", &RenderCameraToTexture::renderTexture)
        .Field("isFullScreen", &RenderCameraToTexture::isFullScreen)
        .Field("init", &RenderCameraToTexture::init)
        .Method("Start", &RenderCameraToTexture::Start);
    // The two messages arrive by name.
    types.Class<CameraPostRenderingControl, Behaviour>("CameraPostRenderingControl")
        .Constructor<>()
        .Method("OnCameraStackChange", &CameraPostRenderingControl::OnCameraStackChange)
        .Method("OnCameraRenderChange", &CameraPostRenderingControl::OnCameraRenderChange)
        .Method("TestChange", &CameraPostRenderingControl::TestChange)
        .Method("CheckMainCameraStack", &CameraPostRenderingControl::CheckMainCameraStack);
    // The static ins is one value shared by the whole class, while cameraFrom and cameraTo belong
    // to each instance. Assigning either of them does not call UpdateTransform.
    types.Class<CameraBindTransform, Behaviour>("CameraBindTransform")
        .Constructor<>()
        .StaticField("ins", &CameraBindTransform::ins)
        .Field("cameraFrom", &CameraBindTransform::cameraFrom)
        .Field("cameraTo", &CameraBindTransform::cameraTo)
        .Method("UpdateTransform", &CameraBindTransform::UpdateTransform);
    // Only data is registered, so scripts and templates steer this class through its four fields
    // and have no method to call.
    types.Class<CameraAutoGyro, Behaviour>("CameraAutoGyro")
        .Constructor<>()
        .Field("m_camera", &CameraAutoGyro::m_camera)
        .Field("lookAtObj", &CameraAutoGyro::lookAtObj)
        .Field("offPos", &CameraAutoGyro::offPos)
        .Field("backSpeed", &CameraAutoGyro::backSpeed);
}

// The enumerations come before the manager whose methods take them: GameQualityItem and
// QualitySetType appear in the parameter lists of SetQualityItem and OnQualityChange below.
void RegisterQuality(Types& types) {
    // Enumerator names don't exist at run time in C++, so each is spelled out as text beside its
    // value. A new enumerator stays unknown by name until it gets a pair here.
    types.Enum<GameQualityItem>("GameQualityItem",
                                {{"QUALITY_ITEM_OUT_LINE", GameQualityItem::QUALITY_ITEM_OUT_LINE},
                                 {"QUALITY_ITEM_SHADOW", GameQualityItem::QUALITY_ITEM_SHADOW},
                                 {"QUALITY_ITEM_PPI", GameQualityItem::QUALITY_ITEM_PPI},
                                 {"QUALITY_ITEM_QUALITY", GameQualityItem::QUALITY_ITEM_QUALITY},
                                 {"QUALITY_ITEM_LIMIT_HDR", GameQualityItem::QUALITY_ITEM_LIMIT_HDR}});
    // The pairs take their values from the C++ enumerators instead of repeating numbers, so
    // renumbering the enumeration needs no change here.
    types.Enum<QualitySetType>("QualitySetType", {{"AUTO_TYPE", QualitySetType::AUTO_TYPE},
                                                  {"LOGIN_TYPE", QualitySetType::LOGIN_TYPE},
                                                  {"HANDLE_TYPE", QualitySetType::HANDLE_TYPE}});
    // Neither SetFps overload of the manager takes this type: one expects an int32_t and the other
    // a bool.
    types.Enum<GameFpsType>("GameFpsType", {{"LOW", GameFpsType::LOW}, {"HIGH", GameFpsType::HIGH}});
    // These are static members rather than enumerators, so they are registered by address as
    // static fields, and scripts read them as plain values and not as members of an enumeration.
    types.Statics("GameQualityType")
        .StaticField("QUALITY_TYPE_MAX", &GameQualityType::QUALITY_TYPE_MAX)
        .StaticField("QUALITY_TYPE_THIRD", &GameQualityType::QUALITY_TYPE_THIRD)
        .StaticField("QUALITY_TYPE_MIN", &GameQualityType::QUALITY_TYPE_MIN);
    using GQM = GameQualityManager;
    // No constructor is registered, so scripts reach the manager through ins, whose lambda turns
    // the reference returned by GQM::ins() into a pointer. SetQualityItem, OnQualityChange and
    // SetFps are overloaded, and the address of an overloaded method is ambiguous in a template
    // argument, so each cast picks one signature. Both signatures share one key; for
    // SetQualityItem, (item, flag) and (item, flag, number) differ by argument count, while the
    // two forms of SetFps differ only in argument type.
    types.Class<GQM>("GameQualityManager")
        .StaticProperty("ins", +[] { return &GQM::ins(); })
        .StaticField("SHOW_PLAYER_MAX_NUMBER", &GQM::SHOW_PLAYER_MAX_NUMBER)
        .StaticField("SHOW_PLAYER_DEFAULT_NUMBER", &GQM::SHOW_PLAYER_DEFAULT_NUMBER)
        .StaticField("SHOW_PLAYER_MIN_NUMBER", &GQM::SHOW_PLAYER_MIN_NUMBER)
        .StaticField("max_color", &GQM::max_color)
        .StaticField("mid_color", &GQM::mid_color)
        .StaticField("low_color", &GQM::low_color)
        .Method("InitManager", &GQM::InitManager)
        .Property("NeedAutoSet", &GQM::NeedAutoSet)
        .Property("needShowTips", &GQM::needShowTips)
        .Field("quality", &GQM::quality)
        .Property("autoQuality", &GQM::autoQuality)
        .Field("showPlayerNumber", &GQM::showPlayerNumber)
        .Method("AutoSetQuality", &GQM::AutoSetQuality)
        .Method("AutoSetFPS", &GQM::AutoSetFPS)
        .Method("GetIsLimitItem", &GQM::GetIsLimitItem)
        .Method("SetQuality", &GQM::SetQuality)
        .Method("SetQualityItem", static_cast<void (GQM::*)(GameQualityItem, bool)>(&GQM::SetQualityItem))
        .Method("SetQualityItem", static_cast<void (GQM::*)(GameQualityItem, bool, float)>(&GQM::SetQualityItem))
        .Method("OnQualityChange", static_cast<void (GQM::*)(QualitySetType)>(&GQM::OnQualityChange))
        .Method("OnQualityChange", static_cast<void (GQM::*)(GameQualityItem, float)>(&GQM::OnQualityChange))
        .Method("GetQualityItemParam", &GQM::GetQualityItemParam)
        .Method("GetQualityName", &GQM::GetQualityName)
        .Method("GetQualityColor", &GQM::GetQualityColor)
        .Method("SetHDRToggle", &GQM::SetHDRToggle)
        .Method("SetFps", static_cast<void (GQM::*)(int32_t)>(&GQM::SetFps))
        .Method("SetFps", static_cast<void (GQM::*)(bool)>(&GQM::SetFps));
}

// The base effect is registered ahead of the effects that name it as their base.
// ImageEffectManager and RadialBlur derive from Behaviour directly, so SetActive, Supported and
// material of the base effect don't belong to them.
void RegisterImageEffects(Types& types) {
    // The base has no constructor entry, while each effect derived from it below has one, so it
    // serves as the shared parent and not as something to create by name. The material property
    // unwraps the member with Get(), so a reader receives the result of that call and not the
    // member itself, and it has no setter.
    types.Class<BaseImageEffect, Behaviour>("BaseImageEffect")
        .Method("SetActive", &BaseImageEffect::SetActive)
        .Method("Supported", &BaseImageEffect::Supported)
        .Property("material", +[](const BaseImageEffect& e) { return e.material.Get(); });
    // Nothing is added to the base effect here; the entry exists so that this effect can be
    // created by name.
    types.Class<ImageEffect_Gray, BaseImageEffect>("ImageEffect_Gray").Constructor<>();
    // Both values are bare fields of the instance, so two effects of this class can hold different
    // settings.
    types.Class<ImageEffect_Mul_HDR, BaseImageEffect>("ImageEffect_Mul_HDR")
        .Constructor<>()
        .Field("power", &ImageEffect_Mul_HDR::power)
        .Field("value", &ImageEffect_Mul_HDR::value);
    // The keys cover the tuning values only. Switching the effect on or off goes through
    // SetActive, registered on the base.
    types.Class<ImageEffect_SceneDepth, BaseImageEffect>("ImageEffect_SceneDepth")
        .Constructor<>()
        .Field("viewSize", &ImageEffect_SceneDepth::viewSize)
        .Field("focalDistance", &ImageEffect_SceneDepth::focalDistance)
        .Field("nearBlurScale", &ImageEffect_SceneDepth::nearBlurScale)
        .Field("farBlurScale", &ImageEffect_SceneDepth::farBlurScale)
        .Field("downSample", &ImageEffect_SceneDepth::downSample)
        .Field("samplerScale", &ImageEffect_SceneDepth::samplerScale);
    // Speed, force and colour are the whole adjustable surface of this effect; the material can be
    // read through the base property but not replaced by key.
    types.Class<ImageEffect_WaveMask, BaseImageEffect>("ImageEffect_WaveMask")
        .Constructor<>()
        .Field("waveSpeed", &ImageEffect_WaveMask::waveSpeed)
        .Field("waveForce", &ImageEffect_WaveMask::waveForce)
        .Field("color", &ImageEffect_WaveMask::color);
    // No range is enforced at this level: iteration, blurSize and bloomThreshold are bound without
    // setters, so a value from a template arrives in the member unchecked by the registration.
    types.Class<MobileBloom, BaseImageEffect>("MobileBloom")
        .Constructor<>()
        .Field("iteration", &MobileBloom::iteration)
        .Field("blurSize", &MobileBloom::blurSize)
        .Field("bloomThreshold", &MobileBloom::bloomThreshold);
    // Go runs on an instance, while MakeShaderParameter is static and can be called without an
    // effect in the scene. The cTime field is exposed as well, so a script can overwrite it as
    // easily as read it.
    types.Class<ScreenRipple, BaseImageEffect>("ScreenRipple")
        .Constructor<>()
        .Method("Go", &ScreenRipple::Go)
        .Static("MakeShaderParameter", &ScreenRipple::MakeShaderParameter)
        .Field("waveform", &ScreenRipple::waveform)
        .Field("refractionStrength", &ScreenRipple::refractionStrength)
        .Field("reflectionColor", &ScreenRipple::reflectionColor)
        .Field("reflectionStrength", &ScreenRipple::reflectionStrength)
        .Field("waveSpeed", &ScreenRipple::waveSpeed)
        .Field("cTime", &ScreenRipple::cTime);
    // Here instance is a property backed by a function, whereas CameraAnimator and
    // MainLightSetting expose a static member under the same key. It has no setter, so scripts
    // can't put another object in its place.
    types.Class<ImageEffectManager, Behaviour>("ImageEffectManager")
        .Constructor<>()
        .StaticProperty("instance", &ImageEffectManager::instance)
        .Method("UpdateAmbienceLight", &ImageEffectManager::UpdateAmbienceLight)
        .Method("UpdateCharacterLight", &ImageEffectManager::UpdateCharacterLight)
        .Method("EnableBloomHDR", &ImageEffectManager::EnableBloomHDR);
    // The keys isActive and IsActive differ only in the case of one letter: the first is the
    // stored field, the second a method. A script has to choose the one it means, since the
    // method's answer need not equal the field.
    types.Class<RadialBlur, Behaviour>("RadialBlur")
        .Constructor<>()
        .Field("isActive", &RadialBlur::isActive)
        .Field("blurStrength", &RadialBlur::blurStrength)
        .Field("blurWidth", &RadialBlur::blurWidth)
        .Method("IsActive", &RadialBlur::IsActive)
        .Method("IsTileCompatible", &RadialBlur::IsTileCompatible);
}

// Lights, materials, ambient settings and reflections are gathered here. The two enumerations are
// each registered just before the class they sit next to.
void RegisterLighting(Types& types) {
    // The keys are in lower camel case like the enumerators, so a lookup for None or High with a
    // capital finds no entry in this table.
    types.Enum<LODMaterial_Level>("LODMaterial_Level", {{"veryHigh", LODMaterial_Level::veryHigh},
                                                        {"high", LODMaterial_Level::high},
                                                        {"medium", LODMaterial_Level::medium},
                                                        {"low", LODMaterial_Level::low},
                                                        {"none", LODMaterial_Level::none}});
    // Each of the four levels from veryHigh to low has two keys, a plural and a singular one, for
    // example high_Materials and high_Material; the level none has neither. SetLOD is static and
    // needs no object, while SetSelfLOD works on one instance.
    types.Class<LODMaterial, Behaviour>("LODMaterial")
        .Constructor<>()
        .Static("SetLOD", &LODMaterial::SetLOD)
        .Method("SplitLODDic", &LODMaterial::SplitLODDic)
        .Method("SetSelfLOD", &LODMaterial::SetSelfLOD)
        .Method("ResetShader", &LODMaterial::ResetShader)
        .Field("cacheRender", &LODMaterial::cacheRender)
        .Field("type", &LODMaterial::type)
        .Field("islist", &LODMaterial::islist)
        .Field("isSplitLod", &LODMaterial::isSplitLod)
        .Field("veryHigh_Materials", &LODMaterial::veryHigh_Materials)
        .Field("high_Materials", &LODMaterial::high_Materials)
        .Field("medium_Materials", &LODMaterial::medium_Materials)
        .Field("low_Materials", &LODMaterial::low_Materials)
        .Field("veryHigh_Material", &LODMaterial::veryHigh_Material)
        .Field("high_Material", &LODMaterial::high_Material)
        .Field("medium_Material", &LODMaterial::medium_Material)
        .Field("low_Material", &LODMaterial::low_Material);
    // The static instance is shared by the class, but the shadow settings and enablePointLight
    // belong to the object, so a script needs an instance to change them.
    types.Class<MainLightSetting, Behaviour>("MainLightSetting")
        .Constructor<>()
        .StaticField("instance", &MainLightSetting::instance)
        .Field("shadowType", &MainLightSetting::shadowType)
        .Field("shadowStrength", &MainLightSetting::shadowStrength)
        .Field("enablePointLight", &MainLightSetting::enablePointLight);
    // CanBeSet and TriggerObject have getters only. The bare field m_trigerObject, spelled with
    // one g, is the key that can be written.
    types.Class<SceneTransparentOcclusion, Behaviour>("SceneTransparentOcclusion")
        .Constructor<>()
        .Field("m_trigerObject", &SceneTransparentOcclusion::m_trigerObject)
        .Method("SetMat", &SceneTransparentOcclusion::SetMat)
        .Property("CanBeSet", &SceneTransparentOcclusion::CanBeSet)
        .Property("TriggerObject", &SceneTransparentOcclusion::TriggerObject);
    // Only the ambient colour is offered for setting. The other two colours are copies that Update
    // overwrites from the light and from ambienceColor, so a value written there would not last.
    types.Class<TestCharacterLight, Behaviour>("TestCharacterLight")
        .Constructor<>()
        .Field("ambienceColor", &TestCharacterLight::ambienceColor);
    // OnStart clamps row_num and lin_num to 2 to 1000 and builds the mesh once, so these fields
    // take effect when set before it runs. CreateMesh has no key, so a later change does not
    // rebuild the mesh. An unset meshFilter is looked up on the component's own object.
    types.Class<WaterLakeMesh, Behaviour>("WaterLakeMesh")
        .Constructor<>()
        .Field("row_num", &WaterLakeMesh::row_num)
        .Field("lin_num", &WaterLakeMesh::lin_num)
        .Field("size_x", &WaterLakeMesh::size_x)
        .Field("size_y", &WaterLakeMesh::size_y)
        .Field("meshFilter", &WaterLakeMesh::meshFilter);
    // The type is called EnvironmentModel, while the class below names its field ambientMode; the
    // keys follow the C++ spelling in both cases.
    types.Enum<EnvironmentModel>("EnvironmentModel", {{"Skybox", EnvironmentModel::Skybox},
                                                      {"Gradient", EnvironmentModel::Gradient},
                                                      {"Color", EnvironmentModel::Color}});
    // The key fogColor is bound to the member fogColort, the one place in this entry where key and
    // member are spelled differently, so a search for one won't find the other. As the fields have
    // no setters, writing a colour or a fog distance runs no code of the class; UpdateControl is a
    // separate call.
    types.Class<EnvironmentColorControl, Behaviour>("EnvironmentColorControl")
        .Constructor<>()
        .Method("UpdateControl", &EnvironmentColorControl::UpdateControl)
        .Method("TestSetting", &EnvironmentColorControl::TestSetting)
        .Field("ambientMode", &EnvironmentColorControl::ambientMode)
        .Field("ambientColor", &EnvironmentColorControl::ambientColor)
        .Field("equatorColor", &EnvironmentColorControl::equatorColor)
        .Field("groundColor", &EnvironmentColorControl::groundColor)
        .Field("cameraFarOpen", &EnvironmentColorControl::cameraFarOpen)
        .Field("cameraClipFar", &EnvironmentColorControl::cameraClipFar)
        .Field("cameraBackColor", &EnvironmentColorControl::cameraBackColor)
        .Field("alwaysUpdate", &EnvironmentColorControl::alwaysUpdate)
        .Field("isEditorFog", &EnvironmentColorControl::isEditorFog)
        .Field("fog", &EnvironmentColorControl::fog)
        .Field("fogColort", &EnvironmentColorControl::fogColort)
        .Field("startDis", &EnvironmentColorControl::startDis)
        .Field("endDis", &EnvironmentColorControl::endDis)
        .Field("ambientIntensityEnable", &EnvironmentColorControl::ambientIntensityEnable)
        .Field("ambientIntensity", &EnvironmentColorControl::ambientIntensity);
    // Both inputs are assigned from outside as bare fields, and no method is registered to trigger
    // the binding by key.
    types.Class<BindProbToTexture, Behaviour>("BindProbToTexture")
        .Constructor<>()
        .Field("material", &BindProbToTexture::material)
        .Field("probe", &BindProbToTexture::probe);
    // Unlike the class above, this one has a method to call by key, so a script can run BindSky
    // after it has replaced meshRender.
    types.Class<BindSkyBoxTexToShaderCubeTex, Behaviour>("BindSkyBoxTexToShaderCubeTex")
        .Constructor<>()
        .Field("meshRender", &BindSkyBoxTexToShaderCubeTex::meshRender)
        .Method("BindSky", &BindSkyBoxTexToShaderCubeTex::BindSky);
    // The keys Panel, RefCamera and RefMat begin with a capital and m_initLayer does not; lookups
    // have to follow each as written.
    types.Class<Reflection, Behaviour>("Reflection")
        .Constructor<>()
        .Field("Panel", &Reflection::Panel)
        .Field("RefCamera", &Reflection::RefCamera)
        .Field("RefMat", &Reflection::RefMat)
        .Field("m_initLayer", &Reflection::m_initLayer);
}

// The classes here turn parts of the scene; the node description is registered before the
// component that has a rotationNodes field.
void RegisterBackdrops(Types& types) {
    // This class names no base, so it is a plain object and not a component: it can be created by
    // name but not treated as a Behaviour.
    types.Class<RotationNode>("RotationNode")
        .Constructor<>()
        .Field("aniNode", &RotationNode::aniNode)
        .Field("loopNode", &RotationNode::loopNode)
        .Field("aniName", &RotationNode::aniName)
        .Field("rotationSpeed", &RotationNode::rotationSpeed)
        .Field("loopCount", &RotationNode::loopCount);
    // The class has its own loopCount next to the one in RotationNode, and the two keys are
    // independent. SetRotationNodesLoopCount is a separate method, so writing the loopCount field
    // does not call it.
    types.Class<GameSceneAlwaysRotation, Behaviour>("GameSceneAlwaysRotation")
        .Constructor<>()
        .Field("startIndex", &GameSceneAlwaysRotation::startIndex)
        .Field("animator", &GameSceneAlwaysRotation::animator)
        .Field("lightRoot", &GameSceneAlwaysRotation::lightRoot)
        .Field("lerpTime", &GameSceneAlwaysRotation::lerpTime)
        .Field("loopCount", &GameSceneAlwaysRotation::loopCount)
        .Field("rotationNodes", &GameSceneAlwaysRotation::rotationNodes)
        .Method("SetScene", &GameSceneAlwaysRotation::SetScene)
        .Method("SetRotationSpeedRate", &GameSceneAlwaysRotation::SetRotationSpeedRate)
        .Method("SetLastAngle", &GameSceneAlwaysRotation::SetLastAngle)
        .Method("SetMulSpeed", &GameSceneAlwaysRotation::SetMulSpeed)
        .Method("SetRotationNodesLoopCount", &GameSceneAlwaysRotation::SetRotationNodesLoopCount)
        .Method("SetStartAngle", &GameSceneAlwaysRotation::SetStartAngle)
        .Method("ChangeToNextNode", &GameSceneAlwaysRotation::ChangeToNextNode)
        .Method("CheckNext", &GameSceneAlwaysRotation::CheckNext);
    // With three fields and no methods, this component is set up entirely through data.
    types.Class<GameSceneRotation, Behaviour>("GameSceneRotation")
        .Constructor<>()
        .Field("frontNode", &GameSceneRotation::frontNode)
        .Field("behindNode", &GameSceneRotation::behindNode)
        .Field("speed", &GameSceneRotation::speed);
}

}  // namespace

// Fills the given registry with all the groups above, passing the same object to each. The group
// functions are local to this file, so a new group is registered only once a call to it is added
// here, and a new class only once it has an entry in one of them.
void RegisterRenderTypes(Types& types) {
    RegisterCameras(types);
    RegisterCameraBinders(types);
    RegisterQuality(types);
    RegisterImageEffects(types);
    RegisterLighting(types);
    RegisterBackdrops(types);
}

}  // namespace mavo
