#pragma once
// What level templates put beside the mechanisms: links that wait for another mechanism, a
// sound that follows movement, two self-running decorations, and the tutorial guide.

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/maths.h"

namespace mavo {

class AudioSource;
class BoxCollider2D;
class PZ_Contrl;
class SceneObject;

/// Keeps its own mechanism disabled until `targetContorl` finishes a movement; with
/// `isRightNow` it then opens it too.
class PZ_WaitTargetControl : public Behaviour {
public:
    Handle<PZ_Contrl> targetContorl;
    bool isRightNow = false;
    Handle<PZ_Contrl> self;

    void onActionState(bool isOpen);
    void OnCreate() override;
    void OnStart() override;
};

/// Plays its sound when `targetContorl` finishes opening.
class PZ_WaitTargetPlayAudio : public Behaviour {
public:
    Handle<PZ_Contrl> targetContorl;
    Handle<AudioSource> audio;

    void onActionState(bool isOpen);
    void OnCreate() override;
    void OnStart() override;
};

/// Plays its sound while its object moves, with short delays so that jitter does not toggle it.
class PZ_WaitMovePlayAudio : public Behaviour {
public:
    Handle<AudioSource> audio;
    bool isMove = false;
    bool isMoveTarget = false;
    Vector3 lastPos;
    float delay = 0;
    bool isDelay = false;

    void onActionState(bool isOpen);
    void OnCreate() override;
    void Update() override;
};

class PZ_AutoBreathe : public Behaviour {
public:
    float max = 1;
    float min = 1;
    float speed = 1;
    bool isMax = false;
    float targetScale = 1;
    float step = 1;
    bool isActive = false;

    float scale() const;
    void SetScale(float value);
    void toScale();
    void OnStart() override { toScale(); }
    void Update() override;
};

class PZ_AutoRotate : public Behaviour {
public:
    float moveSpeed = 360;
    bool flip = false;

    void Update() override;
};

/// A marker the guide points at; it hides itself once its mechanism opens.
class PZ_Tip : public Behaviour {
public:
    Handle<PZ_Contrl> ctrl;

    void onActionOpen(bool isOpen);
    void OnCreate() override;
};

/// The finger of the first levels: points at each tip in turn, waits 2 s behind a mask after
/// the pointed mechanism opens, and disappears after the last.
class PZ_GuideNode : public Behaviour {
public:
    Ref<List<Handle<PZ_Tip>>> tips = Make<List<Handle<PZ_Tip>>>();
    Handle<BoxCollider2D> objMask;
    Handle<SceneObject> objFinger;
    int cur = 0;
    bool isActive = false;
    float delay = 0;

    int index() const { return cur; }
    void SetIndex(int value);
    void reset();
    void showIndex(int indexTarget);
    void delayShow();
    void onEnd();
    void OnStart() override { reset(); }
    void Update() override;

private:
    SceneObject* TipObject(int i) const;
};

}  // namespace mavo
