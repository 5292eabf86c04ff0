#pragma once
// Red dots: badges on buttons and tabs that say something there wants attention now, or
// will in a known number of seconds. The host keeps the mechanics; a script-side checker
// ("MainRedDotHelp" by default) tells, per red-dot type, how many seconds remain: 0 due now,
// a positive number of seconds, a negative number not due.
//
// `RedDotItem` sits on the UI object that carries the badge, keeps the shortest wait over
// its types and counts it down once a second; `RedDotManager` indexes items by type so that
// the scripts can re-check every badge of a type at once or coalesced to the next timer step.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class SceneObject;

class RedDotItem : public Behaviour {
public:
    /// The checker's script class; null text (unset) becomes "MainRedDotHelp" at creation.
    Value luaClassName;
    Handle<SceneObject> Go_RedDot;
    /// Types in the order they were added, no duplicates; created on first add.
    Ref<List<std::string>> redDotTypes;
    /// The type that made the badge due now; empty otherwise.
    std::string curShowType;
    LuaTableRef luaObj;
    LuaFunctionRef fnCheckRedDot;
    /// -1 no badge due, 0 due now, N > 0 seconds left.
    int32_t leftTime = -1;

    bool isInit() const { return _isInit; }

    void Init();
    void AddRedDotType(const std::string& rt);
    void CheckRedDot();
    void MoveTime();
    void SetData(bool bRedDot, bool bForceRefresh);
    void SetRedDotNode(SceneObject* goRedDot) { Go_RedDot = goRedDot; }
    Ref<List<std::string>> GetRedDotTypes() const { return redDotTypes; }
    void ShowRedDot(const std::string& redDotType) {}
    void Reset();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    bool _isInit = false;
};

class RedDotManager : public Object {
public:
    static RedDotManager& Instance();
    /// Forgets the singleton and stops its tick (tests and a restart of the host).
    static void ResetInstance();

    /// Type -> the items registered under it, each at most once.
    std::vector<std::pair<std::string, std::vector<Handle<RedDotItem>>>> RedDotObjDict;
    /// Types waiting for the coalesced re-check.
    std::vector<std::string> delayNoticeDic;
    uint32_t tickNoticeId = 0;

    void Initilize() {}
    void RegisterRedDot(const std::vector<std::string>& redDotTypes, RedDotItem& item);
    void RegisterRedDot(const std::string& redDotType, RedDotItem& item);
    void UnRegisterRedDot(RedDotItem& item);
    void LuaRegisterRedDot(const std::string& redDotType, SceneObject& item, SceneObject* goRedDot);
    /// Re-checks the type now, or marks it for the next step of the frame timers. `obj` is unused.
    void LuaNotifyAll(const std::string& cc, const Value& obj, bool immediate);
    void NotifyAll(const std::string& redDotType);
    void OnTickNotifyAll(const Value& param);
    /// The one-second tick: every distinct live item counts down once.
    void UpdateAll(const Value& param);

    ~RedDotManager() override;

private:
    std::vector<Handle<RedDotItem>>* Items(const std::string& type);
    uint32_t intervalId_ = 0;
};

}  // namespace mavo
