/*
 * A scene switch runs as a chain: EnterScene loads the modules, then SwitchToScene, OutSceneDone,
 * EnterNewScene and EnterSceneDone follow, each handing on directly or through the single stage
 * timer. newSceneId, paramData and fnSwitchSceneDone carry the request across the waits, and
 * isLock is held from the start of loading until the scene is entered or the load fails. The scene
 * table must be filled first, because Info throws for an unknown id.
 */
#include "scene/game_scene.h"

#include <algorithm>

#include "config/config_manager.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/module.h"
#include "core/module_manager.h"
#include "core/module_params.h"
#include "core/tick_utils.h"
#include "debug/debug_time_step.h"
#include "lua_host/lua_facade.h"
#include "lua_host/lua_port.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"
#include "ui/pop_up_center.h"
#include "ui/top_up_center.h"

namespace mavo {

namespace {

// Returned by reference, so that instance() can fill the slot and ResetInstance() can empty it.
Ref<GameScene>& Slot() {
    static Ref<GameScene> stack;
    return stack;
}

void ToFacade(Notice name, const Value& body = {}) {
    if (AppFacade* facade = AppFacade::instance()) facade->SendNotification(name, body);
}

void ToFacadeAndScripts(Notice name, const Value& body) {
    ToFacade(name, body);
    LuaFacade::SendNotification(name, body);
}

}  // namespace

GameSceneInfo GameSceneInfo::FromRecord(const Record& record) {
    GameSceneInfo info;
    info.id = static_cast<int>(record.GetInt("id"));
    info.mainModule = record.GetText("mainModule");
    const RecordList& modules = record.GetList("moduleList");
    for (int i = 0; i < modules.Count(); ++i) info.moduleList.push_back(modules.Text(i));
    info.enterTime = static_cast<float>(record.GetNumber("enterTime"));
    info.outTime = static_cast<float>(record.GetNumber("outTime"));
    info.layer = static_cast<int>(record.GetInt("layer"));
    return info;
}

bool GameSceneInfo::HasModule(const std::string& name) const {
    return std::find(moduleList.begin(), moduleList.end(), name) != moduleList.end();
}

GameScene& GameScene::instance() {
    Ref<GameScene>& stack = Slot();
    if (!stack) stack = Make<GameScene>();
    return *stack;
}

void GameScene::ResetInstance() {
    if (Slot()) Slot()->KillAll();
    Slot() = nullptr;
    moreResList.clear();
    closeWithoutModules.clear();
}

void GameScene::InitConfig() {
    Ref<Record> table = ConfigManager::ReadTable("SceneData");
    if (!table) throw ConfigError("db error SceneData");
    std::vector<GameSceneInfo> records;
    const RecordList& rows = table->GetList("dataList");
    for (int i = 0; i < rows.Count(); ++i) records.push_back(GameSceneInfo::FromRecord(rows.At(i)));
    SetConfig(records);
}

void GameScene::SetConfig(const std::vector<GameSceneInfo>& records) {
    // Records of an earlier call stay in place unless their id comes again.
    for (const GameSceneInfo& info : records) dicInfo[info.id] = info;
}

// The reference points into a std::map, so it stays valid while other records are added; the
// switch stages hold it across their notifications.
const GameSceneInfo& GameScene::Info(int sceneId) const {
    auto found = dicInfo.find(sceneId);
    if (found == dicInfo.end())
        throw SceneNotFoundError("The given key '" + std::to_string(sceneId) + "' was not present in the scene table.");
    return found->second;
}

// A std::map is sorted by key, so the last entry is the highest layer: {1: 10, 3: 30} gives scene
// 30. An empty stack gives -1, which callers must not pass to Info.
int GameScene::GetCurSceneId() const { return dicSceneLayer.empty() ? -1 : dicSceneLayer.rbegin()->second; }

void GameScene::AddContainerToLayer(int layerId, SceneObject& obj) {
    auto& list = dicLayerContainer[layerId];
    for (const auto& held : list)
        if (held.Get() == &obj) return;
    list.emplace_back(&obj);
}

void GameScene::ShowLayer(int layerId) {
    for (auto& [layer, list] : dicLayerContainer) {
        // A layer without containers of its own still hides the others: with containers on layers
        // 1 and 2, ShowLayer(5) switches both off.
        bool show = layer == layerId;
        for (const auto& container : list) {
            if (container && container->activeSelf() != show) container->SetActive(show);
        }
    }
}

void GameScene::AddCloseWithoutModules(const LuaTableRef& nameTable) {
    std::vector<std::string> list;
    // Lua arrays count from 1, so the loop runs up to and including Length().
    for (int i = 1; i <= nameTable.Length(); ++i) list.push_back(nameTable.GetAt<std::string>(i));
    AddCloseWithoutModules(list);
}

// Replaces the whole list, so a second call before the next switch drops the names of the first.
// SwitchToScene uses the list for one switch and then clears it.
void GameScene::AddCloseWithoutModules(const std::vector<std::string>& names) { closeWithoutModules = names; }

void GameScene::KillAll() { CancelStageTimer(); }

void GameScene::CancelStageTimer() {
    // A delayKey of 0 means that no timer is pending.
    if (delayKey != 0 && GameVars::tickUtils) GameVars::tickUtils->ClearForId(delayKey);
    delayKey = 0;
}

void GameScene::StartStageTimer(float seconds, std::function<void()> fn) {
    CancelStageTimer();
    if (!GameVars::tickUtils) {
        // Without the timer service there is no clock to wait on: the stage ends now.
        fn();
        return;
    }
    // The callback holds a handle and checks it, because the stack may have been reset before the
    // time is up.
    Handle<GameScene> self(this);
    delayKey = GameVars::tickUtils->SetTimeOut(seconds, [self, fn = std::move(fn)](const Value&) {
        if (!self) return;
        // The key is cleared before fn runs, because fn may start the timer of the next stage.
        // Clearing it afterwards would lose the new key and leave that timer impossible to cancel.
        self->delayKey = 0;
        fn();
    });
}

void GameScene::SendModule(const std::string& name, int action, const Value& data) {
    auto params = Make<ModuleParams>(name, action, data, false, true, nullptr, false);
    ToFacade("HANDLE_MODULE", Value(params));
}

void GameScene::FillMoreResList(int sceneId) {
    // Cleared before the early returns, so that a scene without a preload list does not load the
    // paths of the scene before it. The Lua function is kept once found; a failed lookup is tried
    // again next time.
    moreResList.clear();
    if (!_funcGetPreLoadResPathList) _funcGetPreLoadResPathList = LuaPort::GetLuaFun(LuaPort::LuaPort_GetPreLoadResPathList);
    if (!_funcGetPreLoadResPathList) return;
    auto list = _funcGetPreLoadResPathList.Invoke<LuaTableRef>(sceneId);
    if (!list) return;
    for (int i = 1; i <= list.Length(); ++i) moreResList.push_back(list.GetAt<Value>(i).ToString());
}

void GameScene::EnterScene(int sceneId, const Value& paramdata, DoneFn fnDone, DoneFn fnLoadError) {
    DebugTimeStep::ClearAll();
    DebugTimeStep::AddStep("EnterScene");
    // Asking for the current scene loads and announces nothing. fnDone runs after the scene's
    // outTime, or at once when that is zero or less.
    if (sceneId == GetCurSceneId()) {
        if (!fnDone) return;
        _isBusy = true;
        float outTime = Info(sceneId).outTime;
        if (outTime > 0) {
            StartStageTimer(outTime, [fnDone] { fnDone(); });
        } else {
            fnDone();
        }
        return;
    }
    // An id the scene table lacks is refused before anything changes: the stack stays unlocked
    // and no load is announced for a scene that cannot open.
    const GameSceneInfo& next = Info(sceneId);
    newSceneId = sceneId;
    FillMoreResList(sceneId);
    // Locked before the notice goes out, so that its listeners already see isBusy() as true and
    // CloseCurrentScene does nothing while the modules load.
    isLock = true;
    paramData = paramdata;
    fnSwitchSceneDone = std::move(fnDone);
    ToFacadeAndScripts("GAMESCENE_STARTLOAD", Value(newSceneId));
    Handle<GameScene> self(this);
    ModuleManager::instance().LoadModuleHandler(
        next.moduleList, moreResList,
        [self] {
            if (!self) return;
            DebugTimeStep::AddStep("GameScene::HandlerModuleLoaded");
            ToFacade("GAMESCENE_LOADCOMPLETE", Value(self->newSceneId));
            // The data is moved to a local first, so the member is already empty when the switch
            // starts and its notifications run.
            Value data = std::move(self->paramData);
            self->paramData = Value();
            self->SwitchToScene(self->newSceneId, data);
        },
        [](float progress) { ToFacade("GAMESCENE_LOADING", Value(progress)); },
        nullptr,
        [self, fnLoadError](const std::vector<std::string>&) {
            if (!self) return;
            // The stack has not been touched at this point, so the old scene stays the current one
            // and the lock can be released.
            self->isLock = false;
            ToFacade("GAMESCENE_LOADERROR", Value(self->newSceneId));
            if (fnLoadError) fnLoadError();
        });
}

void GameScene::SwitchToScene(int sceneId, const Value& data) {
    int cur = GetCurSceneId();
    const GameSceneInfo& next = Info(sceneId);
    // Going down is immediate: from layer 2 to layer 1 neither leaving nor entering time is
    // played. The same or a higher layer plays both. The empty test must come first, because
    // Info(-1) would throw.
    bool immediate = !dicSceneLayer.empty() && next.layer < Info(cur).layer;
    PopUpCenter::CloseAllWindowWithout(&closeWithoutModules);
    TopUpCenter::CloseAllWindowWithout(&closeWithoutModules);
    closeWithoutModules.clear();
    DebugTimeStep::AddStep("GameScene::SwitchToScene");
    ToFacade("GAMESCENE_BEGIN_EFFECT_OUTSCENE", Value(cur));
    // With an empty stack there is nothing to leave, but immediate is false, so the entering time
    // of the first scene is still played.
    if (dicSceneLayer.empty() || immediate) {
        OutSceneDone(sceneId, data, immediate);
        return;
    }
    const GameSceneInfo& current = Info(cur);
    ModuleManager& modules = ModuleManager::instance();
    for (const std::string& name : current.moduleList) {
        if (modules.HasModule(name))
            modules.GetModule(name).TriggerOutScene(static_cast<float>(cur), current.outTime);
    }
    CancelStageTimer();
    if (current.outTime == 0) {
        OutSceneDone(sceneId, data, immediate);
    } else {
        Handle<GameScene> self(this);
        StartStageTimer(current.outTime, [self, sceneId, data, immediate] {
            if (self) self->OutSceneDone(sceneId, data, immediate);
        });
    }
}

void GameScene::OutSceneDone(int sceneId, const Value& data, bool immediate) {
    // Must be read before CloseScenesAbove, which erases entries from the stack; the notice below
    // reports the scene being left.
    int cur = GetCurSceneId();
    const GameSceneInfo& next = Info(sceneId);
    CloseScenesAbove(next, cur);
    ToFacadeAndScripts("GAMESCENE_END_EFFECT_OUTSCENE", Value(cur));
    EnterNewScene(next, data, immediate);
    DebugTimeStep::AddStep("GameScene::fnOutSceneDone");
}

void GameScene::CloseScenesAbove(const GameSceneInfo& next, int cur) {
    // The ids are collected first because the loop below erases from dicSceneLayer. With scenes on
    // layers 1, 2 and 3 and a target on layer 1, those on 2 and 3 are collected.
    std::vector<int> toClose;
    for (const auto& [layer, id] : dicSceneLayer)
        if (layer > next.layer) toClose.push_back(id);
    // The current scene joins the list even when it is not above the new one. On the same layer it
    // is then closed; when the new layer is higher, the test in the loop leaves it open
    // underneath.
    if (std::find(toClose.begin(), toClose.end(), cur) == toClose.end()) toClose.push_back(cur);
    for (int oldId : toClose) {
        if (oldId == -1) continue;
        // Placed before the layer test on purpose: moving up from layer 1 to layer 2 hides the
        // containers of layer 1 although its scene and modules stay open.
        ShowLayer(next.layer);
        const GameSceneInfo& old = Info(oldId);
        if (next.layer > old.layer) continue;
        dicSceneLayer.erase(old.layer);
        for (const std::string& name : old.moduleList) {
            // Modules that both scenes use are not closed; they receive just the open message from
            // EnterNewScene.
            if (!next.HasModule(name)) SendModule(name, ModuleParams::act_Close, {});
        }
    }
}

void GameScene::EnterNewScene(const GameSceneInfo& next, const Value& data, bool immediate) {
    dicSceneLayer[next.layer] = next.id;
    for (const std::string& name : next.moduleList)
        SendModule(name, ModuleParams::act_Open, name == next.mainModule ? data : Value());
    ToFacade("GAMESCENE_BEGIN_EFFECT_ENTERSCENE", Value(next.id));
    if (!immediate) {
        ModuleManager& modules = ModuleManager::instance();
        for (const std::string& name : next.moduleList) {
            if (modules.HasModule(name))
                modules.GetModule(name).TriggerEnterScene(static_cast<float>(next.id), next.enterTime);
        }
    }
    CancelStageTimer();
    if (next.enterTime == 0 || immediate) {
        EnterSceneDone();
    } else {
        Handle<GameScene> self(this);
        StartStageTimer(next.enterTime, [self] {
            if (self) self->EnterSceneDone();
        });
    }
}

void GameScene::EnterSceneDone() {
    // Unlocked before the notices and the callback, so that they can close this scene or start
    // another switch.
    isLock = false;
    ToFacade("GAMESCENE_END_EFFECT_ENTERSCENE", Value(GetCurSceneId()));
    if (fnSwitchSceneDone) {
        // Taken out of the member before it runs, because done may start a new switch that stores
        // its own callback there.
        DoneFn done = std::move(fnSwitchSceneDone);
        fnSwitchSceneDone = DoneFn();
        done();
    }
    // The current id is read again here, since done() may already have changed the scene.
    ToFacadeAndScripts("SCENE_CHANGE", Value(GetCurSceneId()));
}

void GameScene::CloseCurrentScene(DoneFn fnDone) {
    // A call during a switch is ignored and its fnDone is dropped.
    if (isLock) return;
    int cur = GetCurSceneId();
    int layer = Info(cur).layer;
    fnSwitchSceneDone = std::move(fnDone);
    paramData = Value();
    // Just the layer directly below counts: with scenes on layers 1 and 3, closing the one on 3
    // throws. The lock is taken after this check, so a refused close does not leave the stack
    // locked.
    auto below = dicSceneLayer.find(layer - 1);
    if (below == dicSceneLayer.end())
        throw std::runtime_error("不能关闭唯一的场景 curSceneId:\t" + std::to_string(cur) + "\tlayer:" +
                                 std::to_string(layer));
    isLock = true;
    newSceneId = below->second;
    // No load is started, because the scene below is still on the stack. Its layer is lower, so
    // the switch is immediate and plays no stage times.
    SwitchToScene(newSceneId, Value());
}

}  // namespace mavo
