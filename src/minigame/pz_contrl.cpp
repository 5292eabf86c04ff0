/*
 * Keeps a mechanism's open state in step with its sound and its listener: presses and callers go
 * through `SetIsOpen`, which stores the state before announcing it.
 */
#include "minigame/pz_contrl.h"

#include "platform/engine/scene_object.h"
#include "platform/media/audio_source.h"

namespace mavo {

void PZ_Contrl::SetIsOpen(bool value) {
    isOpen = value;
    if (audio) {
        if (value) {
            audio->Play();
        } else if (isStopAudio) {
            // With `isStopAudio` off, a sound begun by opening plays on after closing.
            audio->Stop();
        }
    }
    if (actionOpen) actionOpen(value);
}

void PZ_Contrl::OnMouseDown() {
    if (isEnableTouch) SetIsOpen(!IsOpen());
}

void PZ_Contrl::InitAudioClip() {
    if (!audioClip) return;
    auto& source = sceneObject().AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.loop = isAudioLoop;
    source.SetClip(audioClip);
    audio = Handle<AudioSource>(&source);
}

void PZ_Contrl::PlayAudio() {
    if (audio) audio->Play();
}

void PZ_Contrl::StopAudio() {
    if (audio) audio->Stop();
}

}  // namespace mavo
