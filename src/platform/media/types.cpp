// Sound and video as the scripts see them, in the module `Engine`.

#include "platform/media/media_types.h"
#include "platform/media/audio_source.h"
#include "platform/media/video_player.h"
#include "platform/runtime/collections.h"
#include "platform/script/types.h"

namespace mavo {

// A property bound with two functions sends script writes through the C++ setter, with its checks;
// one bound with a getter alone has no setter here. A field binds the data member itself, so no
// code of the class runs when a script assigns it. The figures of a sound clip are getters only,
// and no constructor is bound for it here.
void RegisterMediaTypes(Types& types) {
    types.Class<AudioClip, Asset>("Engine.AudioClip")
        .Property("length", &AudioClip::length)
        .Property("frequency", &AudioClip::frequency)
        .Property("channels", &AudioClip::channels)
        .Property("samples", &AudioClip::samples);

    // A script that sets `volume` to 1.5 reads back 1, as the setter clamps. `mute` is a plain
    // member, which works because `EffectiveVolume` reads it afresh at each call.
    types.Class<AudioMixerGroup>("Engine.AudioMixerGroup")
        .Property("name", &AudioMixerGroup::name)
        .Property("path", &AudioMixerGroup::path)
        .Property("audioMixer", &AudioMixerGroup::audioMixer)
        .Property("volume", &AudioMixerGroup::volume, &AudioMixerGroup::SetVolume)
        .Field("mute", &AudioMixerGroup::mute);

    // `FindGroup` gives null for an unknown name, while `CreateGroup` returns the group of that
    // name or makes it. A pointer to a method carries no default arguments, so the optional parent
    // is given again as an empty value, matching the null in the C++ declaration.
    types.Class<AudioMixer, Asset>("Engine.AudioMixer")
        .Method("FindGroup", &AudioMixer::FindGroup)
        .Method("FindMatchingGroups", +[](AudioMixer& mixer, std::string_view subPath) {
            // The C++ method returns a vector of bare pointers, so the groups are copied into a
            // list of `Ref`s for the script. When nothing matches, the script gets an empty list,
            // not null.
            auto list = Make<List<Ref<AudioMixerGroup>>>();
            for (AudioMixerGroup* g : mixer.FindMatchingGroups(subPath)) list->Add(Ref<AudioMixerGroup>(g));
            return list;
        })
        .Method("CreateGroup", &AudioMixer::CreateGroup, {Value()})
        .Property("master", &AudioMixer::master);

    // Writing `clip` stops the clip now playing, and writing `pitch` as 5 stores 3. The 1.0 given
    // for `PlayOneShot` repeats the default `volumeScale` of the C++ declaration, and the two must
    // be kept equal.
    types.Class<AudioSource, Behaviour>("Engine.AudioSource")
        .Constructor<>()
        .Property("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
        .Property("spatialBlend", &AudioSource::spatialBlend, &AudioSource::SetSpatialBlend)
        .Property("time", &AudioSource::time, &AudioSource::SetTime)
        .Property("isPlaying", &AudioSource::isPlaying)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("PlayOneShot", &AudioSource::PlayOneShot, {Value(1.0f)});

    // A listener has no members of its own to bind: it takes part by being enabled, which puts it
    // in the list that `AudioListener::current` searches.
    types.Class<AudioListener, Behaviour>("Engine.AudioListener").Constructor<>();

    // As with sound clips, these are getters without setters.
    types.Class<VideoClip, Asset>("Engine.VideoClip")
        .Property("width", &VideoClip::width)
        .Property("height", &VideoClip::height)
        .Property("length", &VideoClip::length)
        .Property("frameRate", &VideoClip::frameRate);

    // `url`, `clip`, `playbackSpeed` and `time` go through setters, while the state and size
    // figures can just be read. `isLooping`, `targetTexture` and the three fields after them are
    // plain members, so the player is not told when a script changes one and has to read them when
    // it needs them.
    types.Class<VideoPlayer, Behaviour>("Engine.VideoPlayer")
        .Constructor<>()
        .Property("url", &VideoPlayer::url, &VideoPlayer::SetUrl)
        .Property("clip", &VideoPlayer::clip, &VideoPlayer::SetClip)
        .Property("playbackSpeed", &VideoPlayer::playbackSpeed, &VideoPlayer::SetPlaybackSpeed)
        .Property("time", &VideoPlayer::time, &VideoPlayer::SetTime)
        .Property("isPrepared", &VideoPlayer::isPrepared)
        .Property("isPlaying", &VideoPlayer::isPlaying)
        .Property("isPaused", &VideoPlayer::isPaused)
        .Property("length", &VideoPlayer::length)
        .Property("frame", &VideoPlayer::frame)
        .Property("frameCount", &VideoPlayer::frameCount)
        .Property("frameRate", &VideoPlayer::frameRate)
        .Property("width", &VideoPlayer::width)
        .Property("height", &VideoPlayer::height)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("targetTexture", &VideoPlayer::targetTexture)
        .Field("prepareCompleted", &VideoPlayer::prepareCompleted)
        .Field("loopPointReached", &VideoPlayer::loopPointReached)
        .Field("errorReceived", &VideoPlayer::errorReceived)
        .Method("Prepare", &VideoPlayer::Prepare)
        .Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop);
}

}  // namespace mavo
