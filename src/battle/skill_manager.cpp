/*
 * Turns event type ids into reusable event objects and can advance a set of timelines on a ticker.
 * Installed classes gather in a static map that exists apart from any manager; the constructor
 * copies it into the manager's own table, and a later install writes to both. CreateEvent looks up
 * that table and tries the class's pool before making a new object, and RecoverEvent refills the
 * pool through the class pointer stored on the event.
 */
#include "battle/skill_manager.h"

#include "battle/a_event_base.h"
#include "battle/action_time_line.h"
#include "battle/hit_events.h"
#include "core/game_vars.h"
#include "core/tick_utils.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/physics/character_controller.h"
#include "platform/runtime/log.h"

namespace mavo {

std::unordered_map<int, const ActionEventClass*>& SkillManager::Installed() {
    // A function-local static is built on first call, so classes can be installed during static
    // initialisation whatever order the source files run in.
    static std::unordered_map<int, const ActionEventClass*> installed;
    return installed;
}

SkillManager& SkillManager::ins() {
    static SkillManager manager;
    return manager;
}

SkillManager::SkillManager() {
    // Runs before the table is built, so the copy made next picks up what this call installs.
    InstallHitEventClasses();
    RegisterEventhandler();
    live_ = this;
}

SkillManager::~SkillManager() {
    if (live_ == this) live_ = nullptr;
}

void SkillManager::Install(ActionEventKind kind, const ActionEventClass& cls) {
    Installed()[static_cast<int>(kind)] = &cls;
    // The live factory learns of it at once, whichever came first.
    if (live_) live_->commonEventHandler[static_cast<int>(kind)] = &cls;
}

const ActionEventClass* SkillManager::InstalledClass(int type) {
    auto it = Installed().find(type);
    return it == Installed().end() ? nullptr : it->second;
}

void SkillManager::RegisterEventhandler() {
    commonEventHandler.clear();
    for (const auto& [type, cls] : Installed()) commonEventHandler[type] = cls;
}

Ref<AEvent_Base> SkillManager::CreateEvent(int type, bool skillIsStop) {
    (void)skillIsStop;
    auto it = commonEventHandler.find(type);
    if (it == commonEventHandler.end()) {
        Log::Warning("Not Found Event {}", type);
        return {};
    }
    const ActionEventClass* cls = it->second;
    Ref<AEvent_Base> event;
    auto pool = objectPool.find(cls);
    if (pool != objectPool.end() && !pool->second.empty()) {
        event = std::move(pool->second.front());
        pool->second.pop_front();
    } else {
        event = cls->make();
        event->eventClass_ = cls;
    }
    // Kinds installed with the same `T` share one static ActionEventClass and so one pool; a
    // reused event may still carry another kind's id.
    event->type = type;
    return event;
}

void SkillManager::RecoverEvent(AEvent_Base& obj) {
    if (!obj.eventClass_) return;  // not one of ours
    objectPool[obj.eventClass_].emplace_back(&obj);
}

int SkillManager::IdleCount(const ActionEventClass* cls) const {
    auto it = objectPool.find(cls);
    return it == objectPool.end() ? 0 : static_cast<int>(it->second.size());
}

Ref<ActionTimeLine> SkillManager::CreateSkillTimeline() { return Make<ActionTimeLine>(); }

void SkillManager::DelSkill(ActionTimeLine* timeline) { dicSkill.erase(timeline); }

void SkillManager::Start() {
    // A nonzero key marks a running ticker, so a second Start adds no second interval.
    if (runKey != 0 || !GameVars::tickUtils) return;
    runKey = GameVars::tickUtils->SetInterval(0, [this](const Value&) { Tick(); });
}

void SkillManager::Stop() {
    if (runKey != 0 && GameVars::tickUtils) GameVars::tickUtils->ClearForId(runKey);
    runKey = 0;
}

void SkillManager::Tick() {
    // Strong references are gathered first, so a timeline's Update may call DelSkill without
    // breaking this loop or freeing a timeline still waiting its turn.
    for (const auto& [timeline, on] : dicSkill) helpList.emplace_back(timeline);
    for (const Ref<ActionTimeLine>& timeline : helpList) timeline->Update(Time::deltaTime());
    helpList.clear();
}

CharacterController* SkillManager::helpPhysicCapsule() {
    if (!helpPhysicCapsule_) {
        Ref<SceneObject> capsule = SceneObject::Create("PhysicCapsule");
        capsule->transform().SetParent(&GameVars::getCommonObj().transform(), false);
        helpPhysicCapsule_ = Handle<CharacterController>(&capsule->AddComponent<CharacterController>());
    }
    return helpPhysicCapsule_.Get();
}

}  // namespace mavo
