#pragma once
// `GameScene`: the stack of module-set scenes, one per layer. A switch loads the new scene's
// modules, plays the old scene's leaving time, closes what the new scene does not share,
// opens the new scene's modules and plays their entering time, telling the facade and the
// scripts as each stage begins and ends. Scenes of a higher layer lie over lower ones; going
// down closes the scenes above. `isBusy` tells other parts that a scene or map change runs.

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/records/record.h"
#include "platform/runtime/callback.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class SceneObject;

/// One record of the scene table "SceneData".
struct GameSceneInfo {
    int id = 0;
    std::string mainModule;
    std::vector<std::string> moduleList;
    float enterTime = 0;
    float outTime = 0;
    int layer = 0;

    static GameSceneInfo FromRecord(const Record& record);
    bool HasModule(const std::string& name) const;
};

/// A scene id that the scene table does not hold.
class SceneNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GameScene : public Object {
public:
    using DoneFn = Callback<void()>;

    static GameScene& instance();
    /// Forgets the one stack (tests).
    static void ResetInstance();

    std::map<int, GameSceneInfo> dicInfo;
    /// layer -> scene id: the stack. The current scene sits at the highest layer.
    std::map<int, int> dicSceneLayer;
    std::map<int, std::vector<Handle<SceneObject>>> dicLayerContainer;
    int newSceneId = 0;
    Value paramData;
    DoneFn fnSwitchSceneDone;
    uint32_t delayKey = 0;
    bool isLock = false;
    bool _isBusy = false;
    LuaFunctionRef _funcGetPreLoadResPathList;

    static inline std::vector<std::string> moreResList;
    static inline std::vector<std::string> closeWithoutModules;

    bool isBusy() const { return isLock || _isBusy; }

    /// Reads "SceneData" and indexes its records by id.
    void InitConfig();
    /// Indexes records directly (the table's rows in order; a later id replaces an earlier one).
    void SetConfig(const std::vector<GameSceneInfo>& records);
    const GameSceneInfo& Info(int sceneId) const;

    /// Switches to `sceneId`; `fnDone` runs when the switch has finished, `fnLoadError` when
    /// the scene's modules cannot be loaded and the switch stops there.
    void EnterScene(int sceneId, const Value& paramdata = {}, DoneFn fnDone = {}, DoneFn fnLoadError = {});
    void CloseCurrentScene(DoneFn fnDone = {});
    int GetCurSceneId() const;
    void AddContainerToLayer(int layerId, SceneObject& obj);
    void ShowLayer(int layerId);
    void AddCloseWithoutModules(const LuaTableRef& nameTable);
    void AddCloseWithoutModules(const std::vector<std::string>& names);
    /// Cancels the pending stage timer.
    void KillAll();

private:
    void SwitchToScene(int sceneId, const Value& data);
    void OutSceneDone(int newId, const Value& data, bool immediate);
    void CloseScenesAbove(const GameSceneInfo& next, int cur);
    void EnterNewScene(const GameSceneInfo& next, const Value& data, bool immediate);
    void EnterSceneDone();
    void FillMoreResList(int sceneId);
    void CancelStageTimer();
    /// Runs `fn` after `seconds` of unscaled time, as the one pending stage timer.
    void StartStageTimer(float seconds, std::function<void()> fn);
    static void SendModule(const std::string& name, int action, const Value& data);
};

}  // namespace mavo
