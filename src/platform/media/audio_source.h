#pragma once
// `AudioSource`: plays sound clips at its scene object. One clip plays at a time, looping
// or not; one-shots mix over it on voices of their own. Volume, mute and the mixer group
// scale everything it plays; spatial blend goes from heard at the listener (0, 2D) to
// heard from the object's place (1, 3D). Disabling the source stops it.

#include "platform/engine/component.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_mixer.h"

namespace mavo {

class AudioSource final : public Behaviour {
public:
    const Ref<AudioClip>& clip() const { return clip_; }
    /// A new clip stops the one playing (one-shots play on).
    void SetClip(Ref<AudioClip> clip);

    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    bool loop = false;
    bool mute = false;
    /// Plays the clip when the source is enabled.
    bool playOnAwake = true;
    /// Distances for 3D attenuation: full volume up to `minDistance`, no further fall beyond `maxDistance`.
    float minDistance = 1;
    float maxDistance = 500;
    Ref<AudioMixerGroup> outputAudioMixerGroup;

    /// Seconds into the clip.
    float time() const;
    void SetTime(float seconds);
    /// True while the clip or a one-shot is playing (and not paused).
    bool isPlaying() const;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `clip` once over whatever plays, at the source's volume times `volumeScale`.
    void PlayOneShot(Ref<AudioClip> clip, float volumeScale = 1);

    /// The gain everything this source plays gets: volume, mute and mixer group.
    float EffectiveVolume() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void CopyFrom(const Component& source, CloneMap& map) override;

private:
    bool CanPlay(const char* what) const;

    Ref<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    float spatialBlend_ = 0;
};

/// `AudioListener`: where sound is heard from; the first enabled one counts.
class AudioListener final : public Behaviour {
public:
    /// The listener in use, or null (then sound is heard from the origin).
    static AudioListener* current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mavo
