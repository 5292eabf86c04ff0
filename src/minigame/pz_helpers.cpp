/*
 * Small behaviours that either listen to a mechanism's callbacks or animate themselves each frame.
 * The links subscribe in OnStart and react when their target reports. The guide and its tips
 * cooperate through the tips' active flags: a tip switches itself off when its mechanism opens,
 * and the guide polls for that in Update to move on.
 */
#include "minigame/pz_helpers.h"

#include "minigame/pz_contrl.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/media/audio_source.h"
#include "platform/physics/collider_2d.h"

namespace mavo {

// ---- links ----

void PZ_WaitTargetControl::OnCreate() { self = Handle<PZ_Contrl>(GetComponent<PZ_Contrl>()); }

// Without a target the mechanism keeps its own enabled state; with one it stays disabled until the
// first report.
void PZ_WaitTargetControl::OnStart() {
    if (!targetContorl) return;
    targetContorl->actionState.Add(this, &PZ_WaitTargetControl::onActionState);
    if (self) self->isEnable = false;
}

// The argument is ignored, so a finished closing unlocks the mechanism just as a finished opening
// does. Enabling comes first so that the open request meets an enabled mechanism.
void PZ_WaitTargetControl::onActionState(bool) {
    if (!self) return;
    self->isEnable = true;
    if (isRightNow) self->SetIsOpen(true);
}

void PZ_WaitTargetPlayAudio::OnCreate() { audio = Handle<AudioSource>(GetComponent<AudioSource>()); }

void PZ_WaitTargetPlayAudio::OnStart() {
    if (targetContorl) targetContorl->actionState.Add(this, &PZ_WaitTargetPlayAudio::onActionState);
}

void PZ_WaitTargetPlayAudio::onActionState(bool isOpen) {
    if (isOpen && audio) audio->Play();
}

void PZ_WaitMovePlayAudio::OnCreate() {
    audio = Handle<AudioSource>(GetComponent<AudioSource>());
    lastPos = transform().position();
}

void PZ_WaitMovePlayAudio::onActionState(bool isOpen) {
    if (isOpen && audio) audio->Play();
}

// Debounces the sound: a change in movement only sets isMoveTarget and restarts the delay, and the
// sound switches when the delay runs out. If movement flips back in time, isMove already equals
// isMoveTarget and nothing is played or stopped.
void PZ_WaitMovePlayAudio::Update() {
    if (isDelay) {
        delay -= Time::deltaTime();
        if (delay < 0) {
            isDelay = false;
            if (isMove != isMoveTarget) {
                isMove = isMoveTarget;
                if (audio) {
                    if (isMove) {
                        audio->Play();
                    } else {
                        audio->Stop();
                    }
                }
            }
        }
    }
    const Vector3 p = transform().position();
    const float moved = Vector3::Distance(p, lastPos);
    // The threshold is distance per frame, not speed. Starting waits 0.02 s and stopping 0.05 s,
    // so short pauses do not cut the sound.
    if (moved < 0.0005f && isMoveTarget) {
        isMoveTarget = false;
        isDelay = true;
        delay = 0.05f;
    } else if (moved >= 0.0005f && !isMoveTarget) {
        isMoveTarget = true;
        isDelay = true;
        delay = 0.02f;
    }
    lastPos = p;
}

// ---- decorations ----

float PZ_AutoBreathe::scale() const { return transform().localScale().x; }

void PZ_AutoBreathe::SetScale(float value) { transform().SetLocalScale({value, value, 1}); }

// Picks the next end of the swing and flips isMax, which afterwards tells whether the scale is
// heading for max. With isMax false at the start, the first swing grows.
void PZ_AutoBreathe::toScale() {
    if (isMax) {
        targetScale = min;
        step = -speed;
    } else {
        targetScale = max;
        step = speed;
    }
    isMax = !isMax;
    isActive = true;
}

void PZ_AutoBreathe::Update() {
    if (!isActive) return;
    const float d = step * Time::deltaTime();
    const float s = scale();
    // Snaps to the end and turns round when less than one step remains, so the scale cannot
    // overshoot. For example, at 0.81 with target 0.8 and d = -0.02, the 0.01 left is under 0.02.
    if ((d < 0 && s - targetScale < -d) || (d > 0 && targetScale - s < d)) {
        SetScale(targetScale);
        toScale();
    } else {
        SetScale(s + d);
    }
}

void PZ_AutoRotate::Update() {
    const float stepDegrees = moveSpeed * Time::deltaTime();
    const float z = transform().localEulerAngles().z + (flip ? -stepDegrees : stepDegrees);
    transform().SetLocalRotation(Quaternion::Euler({0, 0, z}));
}

// ---- the guide ----

void PZ_Tip::OnCreate() {
    if (ctrl) ctrl->actionOpen.Add(this, &PZ_Tip::onActionOpen);
}

// Switching off is also the signal that PZ_GuideNode::Update reads as "this tip is done".
void PZ_Tip::onActionOpen(bool isOpen) {
    if (isOpen) sceneObject().SetActive(false);
}

SceneObject* PZ_GuideNode::TipObject(int i) const {
    if (!tips || i < 0 || i >= tips->Count()) return nullptr;
    PZ_Tip* tip = tips->items[static_cast<size_t>(i)].Get();
    return tip ? tip->SceneObjectOrNull() : nullptr;
}

void PZ_GuideNode::reset() {
    if (!tips || tips->Count() == 0) {
        onEnd();
        return;
    }
    showIndex(0);
    isActive = true;
}

// Exactly the chosen tip is left active, and the guide moves onto it. An index out of range
// changes nothing, cur included.
void PZ_GuideNode::SetIndex(int value) {
    if (!tips || value >= tips->Count() || value < 0) return;
    cur = value;
    for (int i = 0; i < tips->Count(); ++i) {
        if (SceneObject* o = TipObject(i)) o->SetActive(i == value);
    }
    if (SceneObject* target = TipObject(value)) transform().SetPosition(target->transform().position());
}

void PZ_GuideNode::showIndex(int indexTarget) {
    SetIndex(indexTarget);
    if (objFinger) objFinger->SetActive(true);
    if (objMask) {
        objMask->sceneObject().SetActive(false);
        objMask->SetEnabled(false);
    }
}

// cur stays on the finished tip during the wait; Update adds one when the delay ends.
void PZ_GuideNode::delayShow() {
    delay = 2;
    if (objFinger) objFinger->SetActive(false);
    if (objMask) {
        objMask->sceneObject().SetActive(true);
        objMask->SetEnabled(true);
    }
}

void PZ_GuideNode::onEnd() {
    isActive = false;
    sceneObject().SetActive(false);
}

void PZ_GuideNode::Update() {
    if (!isActive) return;
    if (delay > 0) {
        delay -= Time::deltaTime();
        if (delay > 0) return;
        // delayShow is called only when a next tip exists, so cur + 1 is in range. Showing it
        // activates it, so the check below does not take it for finished.
        showIndex(cur + 1);
    }
    SceneObject* tip = TipObject(cur);
    if (tip && !tip->activeSelf()) {
        // With three tips, finishing tip 1 starts the wait for tip 2; finishing tip 2 ends the
        // guide, since 3 is not below 3.
        if (cur + 1 < tips->Count()) {
            delayShow();
        } else {
            onEnd();
        }
    }
}

}  // namespace mavo
