#pragma once
// `IStoryPlotObjControl`: what the scene's story-object logic asks of a story prop placed in
// a map: leave the scene, test the player's position against its trigger, fire, and learn
// its owner. The owner (`IStoryPlotObjLogic`) answers whether a show-once prop was already
// seen by the current player.

#include "platform/runtime/maths.h"

namespace mavo {

class IStoryPlotObjLogic;

class IStoryPlotObjControl {
public:
    virtual ~IStoryPlotObjControl() = default;
    virtual void RemoveFromScene() = 0;
    virtual void TestTrigger(Vector3 playerPos) = 0;
    virtual void OnTrigger() = 0;
    virtual void SetParentLogic(IStoryPlotObjLogic* logic) = 0;
};

/// The trigger distance test of the story props: the squared distance on the horizontal
/// plane; height is ignored.
struct PlotTriggerDistance {
    static float GetDistanceSqrt(Vector3 triggerPos, Vector3 playerPos) {
        float dx = triggerPos.x - playerPos.x;
        float dz = triggerPos.z - playerPos.z;
        return dx * dx + dz * dz;
    }
    static bool InRange(Vector3 triggerPos, Vector3 playerPos, float distance) {
        return GetDistanceSqrt(triggerPos, playerPos) <= distance * distance;
    }
};

}  // namespace mavo
