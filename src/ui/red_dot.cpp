/*
 * Decides when badges show. A RedDotItem asks its Lua checker about its types and keeps the
 * shortest wait in leftTime; RedDotManager groups items by type, counts them down on a repeating
 * timer and makes the items of a notified type ask again. Init registers an item once its class
 * name, badge node and type list exist. CheckRedDot only updates leftTime and curShowType, and the
 * badge itself switches in the following MoveTime. The manager keeps handles, which can outlive
 * their items and are tested before use.
 */
#include "ui/red_dot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_vars.h"
#include "core/tick_utils.h"
#include "lua_host/lua_behaviour_proxy.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {

// Starts empty, so OnDestroy and Reset can test for a manager without creating one.
Ref<RedDotManager>& Singleton() {
    static Ref<RedDotManager> instance;
    return instance;
}

// The checker's number, truncated towards zero and saturated.
int32_t Truncate(double seconds) {
    // NaN is caught first because converting it to an integer is undefined. Fractions between -1
    // and 1 also become 0, which CheckRedDot reads as due now.
    if (std::isnan(seconds)) return 0;
    double t = std::trunc(seconds);
    t = std::clamp(t, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(t);
}

}  // namespace

// ---- RedDotItem ----------------------------------------------------------------------

void RedDotItem::OnCreate() {
    if (luaClassName.IsNull()) luaClassName = Value(std::string("MainRedDotHelp"));
    // Without a checker the item still registers; every type then reads as not due.
    try {
        if (LuaBehaviourProxy* proxy = LuaBehaviourProxy::CreateLuaProxy(sceneObject(), luaClassName.ToString())) {
            luaObj = proxy->luaObj();
            fnCheckRedDot = luaObj.GetMethod("CheckRedDot");
        }
    } catch (const std::exception& e) {
        Log::Error("RedDotItem on {}: no checker {}: {}", sceneObject().name(), luaClassName.ToString(), e.what());
    }
    Init();
}

void RedDotItem::OnStart() {
    CheckRedDot();
    MoveTime();
}

void RedDotItem::OnDestroy() {
    if (Ref<RedDotManager>& manager = Singleton()) manager->UnRegisterRedDot(*this);
    fnCheckRedDot = nullptr;
    luaObj = nullptr;
}

void RedDotItem::Init() {
    // May be called repeatedly: OnCreate tries first, and LuaRegisterRedDot calls again after
    // supplying the node and the type.
    if (_isInit || luaClassName.IsNull() || !Go_RedDot || !redDotTypes) return;
    RedDotManager::Instance().RegisterRedDot(redDotTypes->items, *this);
    _isInit = true;
    CheckRedDot();
    MoveTime();
}

void RedDotItem::AddRedDotType(const std::string& rt) {
    if (rt.empty()) return;
    if (!redDotTypes) redDotTypes = Make<List<std::string>>();
    if (!redDotTypes->Contains(rt)) redDotTypes->Add(rt);
    CheckRedDot();
}

void RedDotItem::CheckRedDot() {
    if (!_isInit) return;
    curShowType.clear();
    // -1 means nothing is pending. Answers of 30, -1 and 12 leave 12, while a 0 ends the search at
    // once.
    int32_t best = -1;
    // Copy: a checker may add types while it is asked.
    std::vector<std::string> types = redDotTypes->items;
    for (const std::string& type : types) {
        int32_t r = fnCheckRedDot.IsNull() ? -1 : Truncate(fnCheckRedDot.InvokeOrThrow<double>(luaObj, type));
        if (r == 0) {
            leftTime = 0;
            curShowType = type;
            return;
        }
        if (r > 0 && (best == -1 || r < best)) best = r;
    }
    leftTime = best;
}

void RedDotItem::MoveTime() {
    if (!_isInit) return;
    // Only positive times count down: -1 stays hidden, and 0 keeps the badge on until a later
    // check changes it.
    if (leftTime > 0) --leftTime;
    SetData(leftTime == 0, false);
}

void RedDotItem::SetData(bool bRedDot, bool) {
    if (Go_RedDot && Go_RedDot->activeSelf() != bRedDot) Go_RedDot->SetActive(bRedDot);
}

void RedDotItem::Reset() {
    if (Ref<RedDotManager>& manager = Singleton()) manager->UnRegisterRedDot(*this);
    if (redDotTypes) redDotTypes->Clear();
    Go_RedDot = nullptr;
    _isInit = false;
}

// ---- RedDotManager -------------------------------------------------------------------

RedDotManager& RedDotManager::Instance() {
    Ref<RedDotManager>& instance = Singleton();
    if (!instance) {
        instance = Make<RedDotManager>();
        if (TickUtils* ticks = GameVars::tickUtils.Get()) {
            RedDotManager* self = instance.Get();
            instance->intervalId_ = ticks->SetInterval(1, [self](const Value& p) { self->UpdateAll(p); });
        } else {
            Log::Error("RedDotManager: no frame timers; badges will not count down");
        }
    }
    return *instance;
}

void RedDotManager::ResetInstance() {
    Singleton() = nullptr;
}

RedDotManager::~RedDotManager() {
    if (TickUtils* ticks = GameVars::tickUtils.Get()) {
        // Both timer callbacks hold a raw pointer to this manager, so they must be cancelled
        // before it goes away.
        if (intervalId_) ticks->ClearForId(intervalId_);
        if (tickNoticeId) ticks->ClearForId(tickNoticeId);
    }
}

std::vector<Handle<RedDotItem>>* RedDotManager::Items(const std::string& type) {
    for (auto& [name, items] : RedDotObjDict)
        if (name == type) return &items;
    return nullptr;
}

void RedDotManager::RegisterRedDot(const std::vector<std::string>& redDotTypes, RedDotItem& item) {
    for (const std::string& type : redDotTypes) RegisterRedDot(type, item);
}

void RedDotManager::RegisterRedDot(const std::string& redDotType, RedDotItem& item) {
    std::vector<Handle<RedDotItem>>* items = Items(redDotType);
    if (!items) items = &RedDotObjDict.emplace_back(redDotType, std::vector<Handle<RedDotItem>>{}).second;
    // Registering an item twice under one type has no effect.
    for (const Handle<RedDotItem>& held : *items)
        if (held.Get() == &item) return;
    items->emplace_back(&item);
}

void RedDotManager::UnRegisterRedDot(RedDotItem& item) {
    // Removes the item from every type and drops handles whose items are gone.
    for (auto& [name, items] : RedDotObjDict)
        std::erase_if(items, [&](const Handle<RedDotItem>& held) { return !held || held.Get() == &item; });
}

void RedDotManager::LuaRegisterRedDot(const std::string& redDotType, SceneObject& item, SceneObject* goRedDot) {
    if (RedDotItem* existing = item.GetComponent<RedDotItem>()) {
        existing->AddRedDotType(redDotType);
        // AddRedDotType changes only the item's own list, so the manager has to be told
        // separately.
        RegisterRedDot(redDotType, *existing);
        return;
    }
    RedDotItem& added = item.AddComponent<RedDotItem>();
    added.SetRedDotNode(goRedDot);
    added.AddRedDotType(redDotType);
    added.Init();
}

void RedDotManager::LuaNotifyAll(const std::string& cc, const Value&, bool immediate) {
    if (immediate) {
        NotifyAll(cc);
        return;
    }
    if (std::find(delayNoticeDic.begin(), delayNoticeDic.end(), cc) == delayNoticeDic.end())
        delayNoticeDic.push_back(cc);
    TickUtils* ticks = GameVars::tickUtils.Get();
    if (!ticks) return;
    // Each delayed notice restarts the wait, so calls for a, b and a in quick succession end in
    // one pass over a and b.
    if (tickNoticeId != 0) ticks->ClearForId(tickNoticeId);
    tickNoticeId = ticks->SetTimeOut(1, [this](const Value& p) { OnTickNotifyAll(p); }, {}, false, true);
}

void RedDotManager::NotifyAll(const std::string& redDotType) {
    std::vector<Handle<RedDotItem>>* items = Items(redDotType);
    if (!items) return;
    // Copy: a checker may register or destroy items.
    std::vector<Handle<RedDotItem>> snapshot = *items;
    for (const Handle<RedDotItem>& item : snapshot)
        if (item) item->CheckRedDot();
}

void RedDotManager::OnTickNotifyAll(const Value&) {
    // Taken out before the loop, so a notice raised by a checker goes into a fresh list with its
    // own timer.
    std::vector<std::string> marked = std::move(delayNoticeDic);
    delayNoticeDic.clear();
    tickNoticeId = 0;
    for (const std::string& type : marked) NotifyAll(type);
}

void RedDotManager::UpdateAll(const Value&) {
    // An item registered under two types must tick once; otherwise its leftTime would drop by 2
    // each time.
    std::vector<RedDotItem*> seen;
    std::vector<Handle<RedDotItem>> live;
    for (auto& [name, items] : RedDotObjDict)
        for (const Handle<RedDotItem>& item : items)
            if (item && std::find(seen.begin(), seen.end(), item.Get()) == seen.end()) {
                seen.push_back(item.Get());
                live.push_back(item);
            }
    // Runs on collected handles because MoveTime can switch objects, and each handle is tested
    // again in case its item has gone meanwhile.
    for (const Handle<RedDotItem>& item : live)
        if (item) item->MoveTime();
}

}  // namespace mavo
