// The scene folder as the scripts and templates see it: the scene stack, the scene host and
// its map road, the additive map loader, the scene logics, the click catchers and the effect
// timing components.

#include "scene/types.h"

#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/mvc/notification.h"
#include "platform/runtime/collections.h"
#include "platform/physics/collider.h"
#include "platform/script/types.h"
#include "scene/base_scene_logic.h"
#include "scene/camera_on_click_control.h"
#include "scene/game_scene.h"
#include "scene/main_city_editor_mode.h"
#include "scene/main_city_module.h"
#include "scene/map_mul_loader_model.h"
#include "scene/scene_alpha_builder_trigger.h"
#include "scene/scene_id_const.h"
#include "scene/scene_logic_part.h"
#include "scene/time_show.h"
#include "scene/effect_timing_parts.h"
#include "scene/u_effect_config.h"
#include "scene/u_effect_scene_util.h"
#include "scene/ui_panel_main_city.h"

namespace mavo {

namespace {

// The leading plus turns a lambda without captures into a plain function pointer, which gives the
// registration calls a concrete type to deduce from. The scene ids are registered with getters
// alone, as they are compile-time constants with nothing to write to.
void RegisterSceneStack(Types& types) {
    types.Statics("SceneIdConst")
        .StaticProperty("LOGIN_SCENE", +[] { return SceneIdConst::LOGIN_SCENE; })
        .StaticProperty("ROLE_SELECT_SCENE", +[] { return SceneIdConst::ROLE_SELECT_SCENE; })
        .StaticProperty("SKILL_TEST_SCENE", +[] { return SceneIdConst::SKILL_TEST_SCENE; })
        .StaticProperty("MainCity", +[] { return SceneIdConst::MainCity; });
    // No constructor is registered, so scripts reach the scene stack through the instance
    // property. The name isBusy goes through the member function, while _isBusy binds the data
    // member itself; a change to how the function decides does not show in the second.
    types.Class<GameScene>("GameScene")
        .StaticProperty("instance", +[] { return &GameScene::instance(); })
        .Property("isBusy", &GameScene::isBusy)
        .Field("_isBusy", &GameScene::_isBusy)
        .Method(
            "EnterScene",
            +[](GameScene& scene, int sceneId, const Value& paramdata, GameScene::DoneFn fnDone) {
                // The callback arrives by value and is moved on, which spares a copy. The two
                // values listed after this lambda line up with paramdata and fnDone, the trailing
                // parameters, which leaves sceneId without one.
                scene.EnterScene(sceneId, paramdata, std::move(fnDone));
            },
            {Value(), Value()})
        .Method("CloseCurrentScene", &GameScene::CloseCurrentScene, {Value()})
        .Method("GetCurSceneId", &GameScene::GetCurSceneId)
        .Method("AddContainerToLayer", &GameScene::AddContainerToLayer)
        .Method("ShowLayer", &GameScene::ShowLayer)
        .Method("AddCloseWithoutModules",
                +[](GameScene& self, const LuaTableRef& names) { self.AddCloseWithoutModules(names); });
}

void RegisterSceneHost(Types& types) {
    // The mapName property gives an empty Value while hasMapName is false, so a script can tell a
    // map without a name from one whose name is an empty string. The two static fields belong to
    // the class and are shared by every map scene; Scene_Loaded_Time is also the zero point for
    // the occluders' _CutTime.
    types.Class<MapSceneBase, Module>("MapSceneBase")
        .Field("mapId", &MapSceneBase::mapId)
        .Property("mapName", +[](const MapSceneBase& self) { return self.hasMapName ? Value(self.mapName) : Value(); })
        .Field("isNeedClear", &MapSceneBase::isNeedClear)
        .Field("isDestroy", &MapSceneBase::isDestroy)
        .StaticField("loadBreak", &MapSceneBase::loadBreak)
        .StaticField("Scene_Loaded_Time", &MapSceneBase::Scene_Loaded_Time)
        .Method("LoadMap", &MapSceneBase::LoadMap)
        .Method("EnterMirrorMap", &MapSceneBase::EnterMirrorMap)
        .Method("LoadMapDone", &MapSceneBase::LoadMapDone);
    // The instance is bound as a static field, where GameScene's comes from a function call, and
    // it can be empty while no host exists, so readers need to test it. The EnterScene lambda
    // fixes the call to the form without arguments and returns nothing to the script.
    types.Class<MainCityModule, MapSceneBase>("MainCityModule")
        .Constructor<>()
        .StaticField("instance", &MainCityModule::instance)
        .StaticField("isEditorMode", &MainCityModule::isEditorMode)
        .Static("GetCurrentMapId", &MainCityModule::GetCurrentMapId)
        .Field("sceneLogic", &MainCityModule::sceneLogic)
        .Field("damageContainer", &MainCityModule::damageContainer)
        .Field("uiMainCity", &MainCityModule::uiMainCity)
        .Method("ClearMap", &MainCityModule::ClearMap)
        .Method("ClearMap_NoCleanScene", &MainCityModule::ClearMap_NoCleanScene)
        .Method("EnterScene", +[](MainCityModule& self) { self.EnterScene(); })
        .Method("CreateLogic", &MainCityModule::CreateLogic)
        .Method("SetThingContainerActive", &MainCityModule::SetThingContainerActive)
        .Method("OnClickCharacter", &MainCityModule::OnClickCharacter)
        .Method("OnUISceneBoxClick", &MainCityModule::OnUISceneBoxClick)
        .Method("PlayerSceneBGM", &MainCityModule::PlayerSceneBGM);
    types.Class<MainCityEditorMode, Behaviour>("MainCityEditorMode")
        .Constructor<>()
        .Field("mapId", &MainCityEditorMode::mapId)
        .Field("isShowDamageBox", &MainCityEditorMode::isShowDamageBox)
        .Method("ReadBornPos", &MainCityEditorMode::ReadBornPos);
    // ChangeToShowMap is registered twice under one name, once without arguments and once with a
    // map name; a lambda for each picks the overload. The quoted names are what scripts look up,
    // so renaming a C++ member must leave its string as it is, loadingSecenDic included.
    types.Class<MapMulLoaderModel, Module>("MapMulLoaderModel")
        .Constructor<>()
        .StaticField("ins", &MapMulLoaderModel::ins)
        .Field("loadingSecenDic", &MapMulLoaderModel::loadingSecenDic)
        .Field("loadedSceneDic", &MapMulLoaderModel::loadedSceneDic)
        .Field("mapName", &MapMulLoaderModel::mapName)
        .Method("ModuleAwake", &MapMulLoaderModel::ModuleAwake)
        .Method("Show", &MapMulLoaderModel::Show)
        .Method("Handle_SCENE_ENTERMAP_END", &MapMulLoaderModel::Handle_SCENE_ENTERMAP_END)
        .Method("GetListNotificationInterests",
                +[](MapMulLoaderModel& self) {
                    // The interests come back as an optional vector of strings, which is copied
                    // into a list that scripts can walk. A missing vector becomes an empty list,
                    // so a script cannot tell the two apart.
                    auto names = Make<ValueList>();
                    // value_or returns a vector by value, and the range-for keeps that temporary
                    // alive until the loop ends.
                    for (const std::string& name : self.GetListNotificationInterests().value_or(std::vector<std::string>{})) {
                        names->Add(Value(name));
                    }
                    return names;
                })
        // A script hands a notification over as its parts: the name, the body, the type.
        .Method("HandleNotification",
                +[](MapMulLoaderModel& self, const std::string& name, const Value& body, const std::string& type) {
                    // The notification is a temporary that ends with this statement, so a handler
                    // must not keep a pointer to it.
                    self.HandleNotification(mvc::Notification(name, body, type));
                },
                {Value(), Value("")})
        .Method("Close", &MapMulLoaderModel::Close)
        .Method("ChangeToShowMap", +[](MapMulLoaderModel& self) { self.ChangeToShowMap(); })
        .Method("ChangeToShowMap", +[](MapMulLoaderModel& self, const std::string& name) { self.ChangeToShowMap(name); })
        .Method("LoadMap", &MapMulLoaderModel::LoadMap, {Value()})
        .Method("CheckIsInScene", &MapMulLoaderModel::CheckIsInScene)
        .Method("GetSceneRoot", &MapMulLoaderModel::GetSceneRoot);
}

void RegisterSceneLogic(Types& types) {
    // This is registered as a value type, unlike the classes around it. The eventType getter
    // builds a std::string, so the script's result owns its characters and does not depend on the
    // event's storage.
    types.Value<UEventData>("UEventData")
        .Property("eventType", +[](const UEventData& e) { return std::string(e.eventType); })
        .Field("data", &UEventData::data)
        .Property("eventSource", +[](const UEventData& e) { return e.eventSource; });
    // Only adding, removing, testing and dispatching are registered, with no constructor; the
    // shared dispatcher is reached through BaseSceneLogic's sceneEventDispatcher. The
    // DispatcherEvent lambda fixes the call to a name with its data.
    types.Class<UEventDispatcher>("UEventDispatcher")
        .Method("AddEventListener", &UEventDispatcher::AddEventListener)
        .Method("RemoveEventListener", &UEventDispatcher::RemoveEventListener)
        .Method("HasEventListener", &UEventDispatcher::HasEventListener)
        .Method("DispatcherEvent",
                +[](UEventDispatcher& self, const std::string& name, const Value& data) { self.DispatcherEvent(name, data); },
                {Value()});
    // The dispatcher is static, so listeners added through it are not tied to one scene logic. Its
    // getter calls sceneEventDispatcherRef on each read instead of binding a variable.
    types.Class<BaseSceneLogic>("BaseSceneLogic")
        .StaticProperty("sceneEventDispatcher", +[] { return BaseSceneLogic::sceneEventDispatcherRef(); })
        .Field("mainCity", &BaseSceneLogic::mainCity)
        .Method("EnterScene", &BaseSceneLogic::EnterScene)
        .Method("Clear", &BaseSceneLogic::Clear);
    // EnterScene and Clear are registered on the base alone; this entry adds just the story part,
    // through which scripts reach the show-once checks.
    types.Class<GameSceneLogic, BaseSceneLogic>("GameSceneLogic").Field("m_storyPlotObjectsLogic",
                                                                       &GameSceneLogic::m_storyPlotObjectsLogic);
    types.Class<EditorSceneLogic, BaseSceneLogic>("EditorSceneLogic");
    // Registered without members, this gives the two parts below a base type to name.
    types.Class<SceneLogicPart>("SceneLogicPart");
    // The enter and exit handlers are exposed, but the recorded materials are not, so scripts can
    // start a swap or a restore without being able to alter what is put back.
    types.Class<SceneAlphaBuilderTrigger, Behaviour>("SceneAlphaBuilderTrigger")
        .Constructor<>()
        .Method("OnTriggerEnter", &SceneAlphaBuilderTrigger::OnTriggerEnter)
        .Method("OnTriggerExit", &SceneAlphaBuilderTrigger::OnTriggerExit);
    types.Class<SceneItemOccludeDetectLogic, SceneLogicPart>("SceneItemOccludeDetectLogic");
    types.Class<CameraOnClickControl, Behaviour>("CameraOnClickControl")
        .Constructor<>()
        .Field("bindCamera", &CameraOnClickControl::bindCamera)
        .Field("isFullScreen", &CameraOnClickControl::isFullScreen)
        .Field("depth", &CameraOnClickControl::depth)
        .Field("m_scale", &CameraOnClickControl::m_scale);
    // Update recomputes totalTime as now minus oldTime, so a value written to totalTime lasts only
    // until the next update. Writing oldTime does shift the readout: with oldTime 10 and the clock
    // at 14 it shows 4, and with oldTime set to 12 it shows 2. Enabling the component sets oldTime
    // again.
    types.Class<TimeShow, Behaviour>("TimeShow")
        .Constructor<>()
        .Field("oldTime", &TimeShow::oldTime)
        .Field("totalTime", &TimeShow::totalTime);
    // RegisterObject is not exposed; story objects join the list from C++. After
    // SetObjectHasTrigger(7), CheckObjectHasTrigger(7) is true, and it stays so after the part is
    // cleared, since the flag is a preference. Id 0 is ignored by both.
    types.Class<StoryPlotObjectsLogic, SceneLogicPart>("StoryPlotObjectsLogic")
        .Method("CheckObjectHasTrigger", &StoryPlotObjectsLogic::CheckObjectHasTrigger)
        .Method("SetObjectHasTrigger", &StoryPlotObjectsLogic::SetObjectHasTrigger);
}

void RegisterClickCatchers(Types& types) {
    // Create returns a reference, and the lambda turns it into a pointer, as the GameScene
    // instance getter does. The moveDir field is static, so all panels share one value.
    types.Class<UIPanelMainCity, Behaviour>("UIPanelMainCity")
        .Constructor<>()
        .Field("cityModule", &UIPanelMainCity::cityModule)
        .StaticField("moveDir", &UIPanelMainCity::moveDir)
        .Static("Create", +[] { return &UIPanelMainCity::Create(); });
    // This and the next class are registered with a constructor and no members, so they can be
    // made by name but have nothing of their own to set from a script.
    types.Class<UIPanelAnimation, Behaviour>("UIPanelAnimation").Constructor<>();
    types.Class<UISceneBoxClick, Behaviour>("UISceneBoxClick").Constructor<>();
}

void RegisterEffectTiming(Types& types) {
    // The two lifetime calculations differ in how they are called: CalculateEffectLifeTime is a
    // static on the type, CalculateLifeTime needs a component instance.
    types.Class<UEffectConfig, Behaviour>("UEffectConfig")
        .Constructor<>()
        .Field("lifeTime", &UEffectConfig::lifeTime)
        .Static("CalculateEffectLifeTime", &UEffectConfig::CalculateEffectLifeTime)
        .Method("CalculateLifeTime", &UEffectConfig::CalculateLifeTime);
    types.Class<DelayActiveObj, Behaviour>("DelayActiveObj")
        .Constructor<>()
        .Field("obj", &DelayActiveObj::obj)
        .Field("delayTime", &DelayActiveObj::delayTime);
    types.Class<FxActiveObjs, Behaviour>("FxActiveObjs")
        .Constructor<>()
        .Field("totalTime", &FxActiveObjs::totalTime)
        .Method("AddItem", +[](FxActiveObjs& self, SceneObject* obj, float lifeTime, float waitTime) {
            // The entry is filled by position, and lifetime and wait are both floats, so swapping
            // them here or in the item's declaration would still compile. Adding the same object
            // twice gives two entries, as nothing is checked.
            self.items.push_back({Handle<SceneObject>(obj), lifeTime, waitTime});
        });
    types.Class<FxRenderQSet, Behaviour>("FxRenderQSet")
        .Constructor<>()
        .Field("mat", &FxRenderQSet::mat)
        .Field("renderQ", &FxRenderQSet::renderQ);
    types.Class<FxReplayHelp, Behaviour>("FxReplayHelp").Constructor<>();
    types.Class<ParticleSystemDelayStop, Behaviour>("ParticleSystemDelayStop")
        .Constructor<>()
        .Field("particle", &ParticleSystemDelayStop::particle)
        .Field("time", &ParticleSystemDelayStop::time)
        .Field("slowTime", &ParticleSystemDelayStop::slowTime)
        .Field("autoDestroy", &ParticleSystemDelayStop::autoDestroy);
    // Like the scene ids, this is a bare group of static functions with no instance behind it.
    types.Statics("UEffectSceneUtil")
        .Static("SetAllLayer", &UEffectSceneUtil::SetAllLayer)
        .Static("SetLightLayer", &UEffectSceneUtil::SetLightLayer)
        .Static("ChangeAllLayer", &UEffectSceneUtil::ChangeAllLayer)
        .Static("CameraOnlyVolumeLayerMask", &UEffectSceneUtil::CameraOnlyVolumeLayerMask)
        .Static("CameraAddVolumeLayerMask", &UEffectSceneUtil::CameraAddVolumeLayerMask);
}

}  // namespace

// Within these groups a base is declared before the types that name it: MapSceneBase before
// MainCityModule, BaseSceneLogic before its two logics, SceneLogicPart before its two parts.
// Behaviour and Module are not declared here, only named as bases. A new type belongs after its
// base in the same way.
void RegisterSceneTypes(Types& types) {
    RegisterSceneStack(types);
    RegisterSceneHost(types);
    RegisterSceneLogic(types);
    RegisterClickCatchers(types);
    RegisterEffectTiming(types);
}

}  // namespace mavo
