#pragma once
// `SkillManager`: the process-wide event factory. It turns an event type id into an event
// object taken from its class's pool (one unbounded first-in-first-out queue of idle events
// per class) and takes it back. Events are never reset on the way in or out.
//
// Each family of kinds installs its classes with `AddEventClass<T>(kind)`, from its own
// files at start-up; an installed class serves the live factory and any made later.

#include <cstdint>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/action_event_kinds.h"
#include "platform/runtime/object.h"

namespace mavo {

class AEvent_Base;
class ActionTimeLine;
class CharacterController;

/// One event class: how to make one, and the identity its pool is keyed by.
struct ActionEventClass {
    std::string_view name;
    Ref<AEvent_Base> (*make)();
};

class SkillManager final {
public:
    SkillManager();
    ~SkillManager();

    /// The factory, made on first use.
    static SkillManager& ins();
    /// Installs `T` as the class of `kind`.
    template <class T>
    static void AddEventClass(ActionEventKind kind);
    /// The class installed for a type id, or null.
    static const ActionEventClass* InstalledClass(int type);

    /// Event type id to class.
    std::unordered_map<int, const ActionEventClass*> commonEventHandler;
    /// Idle events by class.
    std::unordered_map<const ActionEventClass*, std::deque<Ref<AEvent_Base>>> objectPool;
    /// Timelines the manager's own ticker would drive; nothing adds to it.
    std::unordered_map<ActionTimeLine*, bool> dicSkill;
    std::vector<Ref<ActionTimeLine>> helpList;
    uint32_t runKey = 0;

    /// An event of that type from its pool, with `type` set; null (and the warning
    /// "Not Found Event " + type) for a type without a class.
    Ref<AEvent_Base> CreateEvent(int type, bool skillIsStop);
    /// Back into its class's pool, as it is.
    void RecoverEvent(AEvent_Base& obj);
    /// Rebuilds the type table from the installed classes.
    void RegisterEventhandler();
    void Init() { RegisterEventhandler(); }

    Ref<ActionTimeLine> CreateSkillTimeline();
    void DelSkill(ActionTimeLine* timeline);
    /// The manager's own per-frame ticker over `dicSkill`; nothing in the host starts it.
    void Start();
    void Stop();
    /// A character controller on "PhysicCapsule" under the common persistent object.
    CharacterController* helpPhysicCapsule();

    /// Idle events of a class (tests, benches).
    int IdleCount(const ActionEventClass* cls) const;

private:
    static void Install(ActionEventKind kind, const ActionEventClass& cls);
    static std::unordered_map<int, const ActionEventClass*>& Installed();
    void Tick();

    static inline SkillManager* live_ = nullptr;  // the made factory, for late installs
    Handle<CharacterController> helpPhysicCapsule_;
};

template <class T>
void SkillManager::AddEventClass(ActionEventKind kind) {
    static const ActionEventClass cls{FindActionEventKind(static_cast<int>(kind))->className,
                                      +[]() -> Ref<AEvent_Base> { return Make<T>(); }};
    Install(kind, cls);
}

}  // namespace mavo
