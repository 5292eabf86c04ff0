#pragma once
// `PZ_Contrl`: the switch every mechanism of a puzzle level shares. One boolean state,
// `IsOpen`, toggled by a press on the mechanism's collider, set by buttons, links and
// walkers, and announced through `actionOpen` (every change) and `actionState` (a movement
// that a change caused has finished). Subclasses turn the state into movement.

#include "platform/engine/component.h"
#include "platform/media/audio_clip.h"
#include "platform/runtime/callback.h"

namespace mavo {

class AudioSource;
class Collider2D;

class PZ_Contrl : public Behaviour {
public:
    Callback<void(bool)> actionState;
    Callback<void(bool)> actionOpen;
    bool isEnableClose = false;
    bool isOpen = false;
    bool isEnableTouch = true;
    bool isEnable = true;
    Ref<AudioClip> audioClip;
    bool isAudioLoop = false;
    bool isStopAudio = true;
    Handle<AudioSource> audio;

    virtual bool IsOpen() const { return isOpen; }
    /// Stores the state, plays or stops the sound and tells `actionOpen`.
    virtual void SetIsOpen(bool value);
    bool IsEnableTouch() const { return isEnableTouch; }
    void SetIsEnableTouch(bool value) { isEnableTouch = value; }
    bool IsEnable() const { return isEnable; }
    void SetIsEnable(bool value) { isEnable = value; }

    /// A press on the mechanism's collider (the "OnMouseDown" message).
    virtual void OnMouseDown();
    /// The end of that press (the "OnMouseUp" message).
    virtual void OnMouseUp() {}
    /// Adds the audio source for `audioClip`, when there is a clip.
    virtual void InitAudioClip();
    void OnCreate() override { InitAudioClip(); }

protected:
    void PlayAudio();
    void StopAudio();
};

/// The movable mechanisms: the key pin of a level and the target of a button are these.
class PZ_Mechanism : public PZ_Contrl {};

}  // namespace mavo
