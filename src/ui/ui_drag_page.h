#pragma once
// An auto-sliding page strip: every `delayTime` seconds, or after a swipe of at least
// `EffortsFlip` units, the current page slides out and the next slides in; `onChange` runs
// when each of the two slides has arrived. A strip with fewer than two pages stays put.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"
#include "platform/toolkit/event_delegate.h"

namespace mavo {

class SceneObject;
class UIScrollView;

class UIDragPage : public Behaviour {
public:
    static inline UIDragPage* current = nullptr;
    Ref<EventList> onChange = Make<EventList>();
    Ref<List<Ref<SceneObject>>> adTextures = Make<List<Ref<SceneObject>>>();
    int currentIndex = 0;
    float delayTime = 5;
    float moveDuration = 0.5f;
    Vector3 spacingPos;
    float timer = 0;
    Handle<UIScrollView> mScrollView;
    float EffortsFlip = 50;
    float nowLocation = 0;
    bool isDrag = false;
    bool isSpringMove = false;
    bool autoSwitch = true;

    void AddTexture(SceneObject* page);
    void ClearTexture();
    /// Slides to the next page in index order; `forward` picks the side it slides from.
    void Switch(bool forward);

    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    int PageCount() const { return adTextures ? adTextures->Count() : 0; }
    void OnDragStarted();
    void OnStop();
    void OnDragFinished();
    void Arrived();
    // The two pages of the slide under way: their tweens report the arrival, and die with them.
    Handle<SceneObject> slidingOut_, slidingIn_;
};

}  // namespace mavo
