/*
 * Runs each hit number from request to reuse. `ShowHurtNumber` checks the limits, counts the
 * burst, takes a widget from the pool or builds one, lists it as active and starts its animation;
 * the widget later calls `Recover`, which unlists it and pools it again. `activeList` and
 * `activeCount` must change together, and operations on the list first drop widgets that were
 * destroyed elsewhere. A repeating timer switches off the idle panel, and the next number switches
 * it back on.
 */
#include "battle/damage_tips_manager.h"

#include <algorithm>

#include "assets/assets_manager.h"
#include "battle/damage_tips.h"
#include "battle/follow_3d_obj.h"
#include "battle/hit_records.h"
#include "core/game_vars.h"
#include "core/tick_utils.h"
#include "platform/content/prefab.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/tween/tween_manager.h"
#include "ui/ui_tools.h"

namespace mavo {

namespace {

constexpr const char* kTemplateBundle = "UI/ModuleUI/SceneUI.bundle.mavo3d";
constexpr const char* kTemplateName = "UIHurtDisplay";
constexpr float kTickSeconds = 0.4f;
constexpr float kIdleSeconds = 10;
constexpr int kBurstReset = 5;

bool Filtered(const List<uint32_t>* filter, uint32_t ownerID) {
    // True means the number is left alone. With a filter holding only 7, owner 7 is skipped and
    // owner 8 is changed.
    return filter && filter->Count() > 0 && filter->Contains(ownerID);
}

/// The active scene object of that name, searched by name among the roots and their trees.
SceneObject* FindActive(const char* name) {
    SceneObject* found = SceneObject::Find(name);
    return found && found->activeInHierarchy() ? found : nullptr;
}

}  // namespace

DamageTipsManager& DamageTipsManager::ins() {
    // `_ins` is still null while the constructor runs, so nothing called from there may go through
    // `ins`, or it would start building a second manager.
    if (!_ins) _ins = Make<DamageTipsManager>();
    return *_ins;
}

void DamageTipsManager::Reset() {
    _ins = nullptr;
    // The flag is static and outlives the object, so a new manager would otherwise inherit the old
    // one's pause.
    pausedTweens_ = false;
}

DamageTipsManager::DamageTipsManager() {
    // The panel must be known before `PreLoad`, because `CreateTips` returns nothing without a
    // parent for the widget.
    FindPanel();
    tipsPool.fnCreateItem = [this] { return CreateTips(); };
    tipsPool.maxCacheCount = maxCount;
    PreLoad();
    if (TickUtils* ticks = GameVars::tickUtils.Get()) {
        id = ticks->SetInterval(kTickSeconds, [](const Value& param) {
            // Looks the manager up at each call instead of capturing `this`, so a late tick after
            // `Reset` does nothing.
            if (HasInstance()) ins().Tick(param);
        });
    }
}

DamageTipsManager::~DamageTipsManager() {
    // An `id` of 0 means that no timer was set, because the tick service did not exist at
    // construction.
    if (TickUtils* ticks = GameVars::tickUtils.Get(); ticks && id != 0) ticks->ClearForId(id);
}

// Uses an active panel if there is one, else makes one under the root. With neither, `uiHurtPanel`
// stays null and `ShowHurtNumber` searches again on the next number.
void DamageTipsManager::FindPanel() {
    uiRoot = FindActive("UI Root");
    if (SceneObject* panel = FindActive("UIHurtPanel")) {
        uiHurtPanel = panel;
    } else if (uiRoot) {
        Ref<SceneObject> panelObject = UIToolkit::AddChild(*uiRoot);
        panelObject->SetName("UIHurtPanel");
        panelObject->AddComponent<UIPanel>();
        uiHurtPanel = panelObject.Get();
    }
    if (uiRoot) uiCamera = uiRoot->GetComponentInChildren<Camera>(true);
    // The boot scenes keep the interface camera beside the root, not under it.
    if (!uiCamera) uiCamera = GameVars::uiCamera;
}

Handle<DamageTips> DamageTipsManager::CreateTips() {
    if (!uiHurtPanel) return {};
    // Quiet here: the preload at creation may come before the bundle; a number that finds
    // no widget says why.
    Ref<Prefab> prefab = AssetsManager::LoadPrefab(kTemplateBundle, kTemplateName);
    if (!prefab) return {};
    Ref<SceneObject> instance = prefab->Instantiate(&uiHurtPanel->transform());
    Transform& t = instance->transform();
    t.SetLocalPosition(Vector3::zero());
    t.SetLocalRotation(Quaternion::identity());
    t.SetLocalScale(Vector3::one());
    UITools::SetAllLayerCheck(t, uiHurtPanel->layer());
    DamageTips* tips = instance->GetComponent<DamageTips>();
    // A template without the component gets a bare one with no label or follower; its numbers then
    // end as soon as they are played.
    if (!tips) tips = &instance->AddComponent<DamageTips>();
    return tips;
}

// Builds one widget ahead of the first hit. It goes straight into the pool, since `Recover`
// accepts only widgets in `activeList`.
void DamageTipsManager::PreLoad() {
    Handle<DamageTips> tips = TakeTips();
    if (!tips) return;
    tips->sceneObject().SetActive(false);
    tipsPool.RecoverObject(tips);
}

Handle<DamageTips> DamageTipsManager::TakeTips() {
    // Idle widgets destroyed meanwhile are dropped, never handed out.
    while (tipsPool.Count() > 0) {
        Handle<DamageTips> tips = tipsPool.CreateObject();
        if (tips) return tips;
    }
    return CreateTips();
}

// Returns how many numbers of this kind the owner showed before this one in the current window.
// For a single owner, the first hit of a window clears the counts and gives 0, and the next ones
// give 1, 2 and so on.
int DamageTipsManager::BurstCount(uint32_t ownerID, HURT_TYPE hurtType, int window) {
    if (window == oldFpsCount) {
        fpsCount.AddCount(ownerID, hurtType);
    } else {
        fpsCount.Reset(ownerID);
    }
    int count = fpsCount.GetCount(ownerID, hurtType);
    // Counts run up to 5; the sixth repeat would give 6, is set back to 0, and gets the full fade
    // again. `SetCount` needs an owner that already has counts, which a count above 5 guarantees.
    if (count > kBurstReset) {
        fpsCount.SetCount(ownerID, hurtType, 0);
        count = 0;
    }
    return count;
}

void DamageTipsManager::ShowHurtNumber(bool isSelf, const std::string& str, Vector3 position,
                                       HURT_TYPE hurtType, float disX, uint32_t ownerID, int direction) {
    // Comes before the limit check, so destroyed widgets do not use up places among the 50.
    DropDestroyed();
    if (activeCount >= maxCount || !IsHurtType(static_cast<int32_t>(hurtType))) return;
    if (storyRunning && storyRunning()) return;
    // Made before the interface was up (a scene host in a bare host): look again.
    if (!uiHurtPanel) FindPanel();
    if (uiHurtPanel && !uiHurtPanel->activeSelf()) uiHurtPanel->SetActive(true);

    // Integer division groups frames by ten: frames 120 to 129 are window 12, so hits on frames
    // 129 and 130 fall into different windows.
    const int window = Time::frameCount() / 10;
    const int burst = BurstCount(ownerID, hurtType, window);
    lastTime = Time::realtimeSinceStartup();

    Handle<DamageTips> tips = TakeTips();
    if (!tips) {
        ReportNoWidget();
        return;
    }
    tips->ownerID = ownerID;
    // `Recover` shrank the widget to zero scale, so a pooled one would be invisible without this.
    tips->transform().SetLocalScale(Vector3::one());
    tips->sceneObject().SetActive(true);
    if (Follow3DObj* follow = tips->follow3DObj.Get()) {
        // The cameras must be set before `PlayTweenAnim`, which makes the follower place the
        // widget immediately.
        follow->camera2D = uiCamera;
        follow->camera3D = GameVars::mainCamera;
    }
    tips->ShowText(isSelf, str, hurtType, disX);

    // Updated only after `BurstCount` has compared the old value; set earlier, every hit would
    // look like a repeat in the same window.
    oldFpsCount = window;
    ++activeCount;
    activeList.push_back(tips);
    // Last: a number without a label ends inside its animation and must find itself listed.
    tips->PlayTweenAnim(position, hurtType, direction, burst);
}

void DamageTipsManager::ReportNoWidget() {
    // Once: every later number would fail the same way until the content changes.
    if (reportedNoWidget_) return;
    reportedNoWidget_ = true;
    if (!uiHurtPanel) {
        Log::Error("DamageTipsManager: damage numbers are not shown: there is no active \"UI Root\" to hold "
                   "the panel \"UIHurtPanel\"");
    } else {
        Log::Error("DamageTipsManager: damage numbers are not shown: the template {} is not in a loaded {} "
                   "(load that bundle before the fight)",
                   kTemplateName, kTemplateBundle);
    }
}

void DamageTipsManager::Recover(DamageTips* obj) {
    auto it = std::find_if(activeList.begin(), activeList.end(),
                           [obj](const Handle<DamageTips>& h) { return h.Get() == obj; });
    // A widget that is not listed is ignored, so a second call, such as one from `OnDestroy` after
    // `AllDone`, neither lowers the count twice nor pools the widget twice.
    if (it == activeList.end()) return;
    activeList.erase(it);
    --activeCount;
    if (obj->IsDestroyed()) return;
    // Zero scale hides the idle widget while its scene object stays active.
    obj->transform().SetLocalScale(Vector3::zero());
    if (Follow3DObj* follow = obj->follow3DObj.Get()) follow->SetEnabled(false);
    tipsPool.RecoverObject(obj);
}

void DamageTipsManager::DropDestroyed() {
    auto gone =
        std::remove_if(activeList.begin(), activeList.end(), [](const Handle<DamageTips>& h) { return !h; });
    // Must be counted before the erase, which invalidates `gone`. With 5 listed and 2 destroyed,
    // the count drops to 3.
    activeCount -= static_cast<int32_t>(activeList.end() - gone);
    activeList.erase(gone, activeList.end());
}

void DamageTipsManager::SetActiveListPause(bool isPause, const List<uint32_t>* filterIdList) {
    DropDestroyed();
    bool touched = false;
    // Loops over a copy, so a call that changes `activeList` cannot invalidate the iteration.
    for (const Handle<DamageTips>& tips : std::vector<Handle<DamageTips>>(activeList)) {
        if (!tips || Filtered(filterIdList, tips->ownerID)) continue;
        tips->SetPause(isPause);
        touched = true;
    }
    if (isPause) {
        // Set only if at least one number was paused; a pause that found none leaves the time
        // scale alone and the flag unchanged.
        if (touched) pausedTweens_ = true;
        return;
    }
    // The numbers that paused the library may all have faded meanwhile: a resume always lifts
    // the pause the numbers put on it.
    if (pausedTweens_ && TweenManager::timeScale() == 0) TweenManager::SetTimeScale(1);
    pausedTweens_ = false;
}

void DamageTipsManager::SetActiveListShowByFilter(bool show, const List<uint32_t>* filterIdList) {
    DropDestroyed();
    for (const Handle<DamageTips>& tips : std::vector<Handle<DamageTips>>(activeList)) {
        if (tips && !Filtered(filterIdList, tips->ownerID)) tips->SetShow(show);
    }
}

void DamageTipsManager::SetActiveListShowByHeroIds(bool show, const List<uint32_t>* heroIdList) {
    // The list selects owners here, whereas in `SetActiveListShowByFilter` it exempts them; that
    // is why an empty list does nothing here but reaches every number there.
    if (!heroIdList || heroIdList->Count() == 0) return;
    DropDestroyed();
    for (const Handle<DamageTips>& tips : std::vector<Handle<DamageTips>>(activeList)) {
        if (tips && heroIdList->Contains(tips->ownerID)) tips->SetShow(show);
    }
}

void DamageTipsManager::Tick(const Value&) {
    DropDestroyed();
    if (activeCount > 0 || !uiHurtPanel || !uiHurtPanel->activeSelf()) return;
    // Checked every 0.4 s, so the panel goes off somewhat later than 10 s after the last request,
    // and never while a number is active.
    if (Time::realtimeSinceStartup() - lastTime > kIdleSeconds) uiHurtPanel->SetActive(false);
}

bool DamageTipsManager::IsSpecailHurtType(HURT_TYPE type) {
    return type == HURT_TYPE::HURT_TYPE_ZENG_YI || type == HURT_TYPE::HURT_TYPE_JIAN_YI ||
           type == HURT_TYPE::HURT_TYPE_KONG_ZHI;
}

HURT_TYPE DamageTipsManager::GetHurtType(const NetHitData& data) {
    // The sign is tested first: -30 with `is_force_hit` set is still a heal, while 0 counts as a
    // normal or critical hit.
    if (data.damageNumber < 0) return HURT_TYPE::HURT_TYPE_ZHI_LIAO;
    return data.is_force_hit ? HURT_TYPE::HURT_TYPE_BAO_JI : HURT_TYPE::HURT_TYPE_NORMAL;
}

}  // namespace mavo
