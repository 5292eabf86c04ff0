#pragma once
// `DamageTipsManager`: the hit numbers of the fight. It keeps up to 50 number widgets on one
// UI panel, refuses numbers beyond 50 on screen or while a story runs, shortens the fade of
// rapid repeats, pauses or hides numbers by owner, and hides the panel once numbers have
// been idle for 10 seconds.
//
// Pausing stops the tweening library as a whole. The manager remembers that it did, so a
// resume always lifts that pause, also when the numbers that caused it have faded since.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assets/object_pool_util.h"
#include "battle/damage_fps_count.h"
#include "battle/hurt_type.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/link.h"
#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace mavo {

class Camera;
class DamageTips;
class NetHitData;
class SceneObject;

class DamageTipsManager final : public Object {
public:
    static DamageTipsManager& ins();
    /// Whether the singleton exists (it is made on first use of `ins`).
    static bool HasInstance() { return _ins.Get() != nullptr; }
    /// Drops the singleton and its timer (tests and map teardown of a whole run).
    static void Reset();

    DamageTipsManager();
    ~DamageTipsManager() override;

    Handle<SceneObject> uiHurtPanel;
    Handle<SceneObject> uiRoot;
    Handle<Camera> uiCamera;
    ObjectPoolUtil<Handle<DamageTips>> tipsPool;
    int32_t maxCount = 50;
    int32_t activeCount = 0;
    std::vector<Handle<DamageTips>> activeList;
    float lastTime = 0;
    int32_t oldFpsCount = -1;
    DamageFpsCount fpsCount;
    uint32_t id = 0;

    void ShowHurtNumber(bool isSelf, const std::string& str, Vector3 position, HURT_TYPE hurtType, float disX,
                        uint32_t ownerID, int direction);
    /// `filterIdList`: owners left alone; null or empty touches every number.
    void SetActiveListPause(bool isPause, const List<uint32_t>* filterIdList = nullptr);
    void SetActiveListShowByFilter(bool show, const List<uint32_t>* filterIdList = nullptr);
    /// Shows or hides the numbers of the listed owners; nothing for none or an empty list.
    void SetActiveListShowByHeroIds(bool show, const List<uint32_t>* heroIdList);
    /// Takes a number back at the end of its fade.
    void Recover(DamageTips* obj);

    void PreLoad();
    /// A new number widget from the template "UIHurtDisplay", or null without one.
    Handle<DamageTips> CreateTips();
    void Tick(const Value& param);

    static bool IsSpecailHurtType(HURT_TYPE type);
    static HURT_TYPE GetHurtType(const NetHitData& data);
    /// Whether the numbers stopped the tweening library and have not lifted it since.
    static bool tweensPausedByTips() { return pausedTweens_; }

    /// Whether a story is running; numbers are refused meanwhile. Filled at start-up.
    static inline Link<bool()> storyRunning{"DamageTipsManager::storyRunning"};

private:
    static inline Ref<DamageTipsManager> _ins;
    static inline bool pausedTweens_ = false;

    bool reportedNoWidget_ = false;

    void FindPanel();
    Handle<DamageTips> TakeTips();
    /// Logs, once, why a number found no widget to show it.
    void ReportNoWidget();
    int BurstCount(uint32_t ownerID, HURT_TYPE hurtType, int window);
    void DropDestroyed();
};

}  // namespace mavo
