/*
 * Mixes and plays clips for audio sources through OpenAL, on a real device, a loopback device
 * rendered in step with the frames, or silently. `Play` and `PlayOneShot` start the engine if
 * needed and put the sound on a voice from a reused pool: one lasting voice per source, plus one
 * per one-shot. `Update`, run in the frame loop's draw phase, refreshes the voices from their
 * sources, renders the loopback mix, advances voices without an OpenAL source by the clock and
 * frees finished one-shots. Clips get their mixer buffer on first use and give it back when
 * destroyed.
 */
#include "platform/media/audio_engine.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <string_view>

#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {
constexpr int kMaxOneShots = 32;
// Sample frames per render call, which bounds the size of `block_`.
constexpr int kRenderBlock = 4096;

ALCdevice* Device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Context(void* p) { return static_cast<ALCcontext*>(p); }

// Looks up an extension function by name. The result may be null, so callers check it before use.
template <class F>
F Proc(const char* name) {
    return reinterpret_cast<F>(alcGetProcAddress(nullptr, name));
}
}  // namespace

AudioEngine& AudioEngine::Instance() {
    static AudioEngine engine;
    return engine;
}

// `ReleaseBuffer` goes by this pointer: once the engine is destroyed it is null, and a clip that
// outlives the engine releases nothing.
AudioEngine::AudioEngine() { live_ = this; }

AudioEngine::~AudioEngine() {
    Close();
    live_ = nullptr;
}

// A second call does nothing, whatever output it names. `Auto` and `Device` try the device, then
// loopback, then silence; `Loopback` skips the device.
void AudioEngine::Start(AudioOutput output) {
    if (started_) return;
    started_ = true;
    bool open = false;
    if (output == AudioOutput::Auto || output == AudioOutput::Device) open = OpenDevice();
    if (!open && output != AudioOutput::Silent) open = OpenLoopback();
    if (!open) {
        output_ = AudioOutput::Silent;
        if (output != AudioOutput::Silent) Log::Warning("sound: no output could be opened; playing on silently");
    }
    // Up to the reference distance a sound keeps its full gain, then fades: with a reference of 1,
    // distance 4 leaves a quarter. `Apply` sets the distances for each source.
    if (context_) alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Registered in silent mode too, as voices must still move on and end there.
    FrameLoop::Instance().AddPhase(FramePhase::Draw, [this] { Update(); }, "audio");
}

bool AudioEngine::OpenDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return false;
    // OpenAL Soft's fallback device discards the sound on its own clock: the loopback
    // device does the same in step with the frame loop, and can be listened to in tests.
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    if (name && std::string_view(name) == "No Output") {
        alcCloseDevice(device);
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // The members are set only after success, so a failure leaves nothing behind and `Start` can
    // go on to the loopback.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    context_ = context;
    output_ = AudioOutput::Device;
    Log::Info("sound: playing on \"{}\"", name ? name : "");
    return true;
}

bool AudioEngine::OpenLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = Proc<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
    auto supported = Proc<LPALCISRENDERFORMATSUPPORTEDSOFT>("alcIsRenderFormatSupportedSOFT");
    auto render = Proc<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
    if (!open || !supported || !render) return false;
    ALCdevice* device = open(nullptr);
    if (!device) return false;
    if (!supported(device, kLoopbackRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        return false;
    }
    // Pairs of name and value, ended by 0. The format has to match what `Render` provides room
    // for: two floats per frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, kLoopbackRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    context_ = context;
    // Stored as a generic function pointer; `Render` casts it back to its real type before calling
    // it.
    renderSamples_ = reinterpret_cast<void (*)()>(render);
    output_ = AudioOutput::Loopback;
    return true;
}

// The order matters: OpenAL refuses to delete a buffer that a source still holds, so voices go
// before buffers, and both before the context they live in. The device closes last.
void AudioEngine::Close() {
    for (auto& voice : voices_) {
        if (voice.inUse) FreeVoice(voice);
        if (voice.source) alDeleteSources(1, &voice.source);
        voice.source = 0;
    }
    voices_.clear();
    for (AudioClip* clip : buffered_) {
        if (context_) alDeleteBuffers(1, &clip->mixerBuffer);
        // With 0 here, the clip's own destructor finds nothing left to release.
        clip->mixerBuffer = 0;
    }
    buffered_.clear();
    if (context_) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(Context(context_));
        context_ = nullptr;
    }
    if (device_) {
        alcCloseDevice(Device(device_));
        device_ = nullptr;
    }
    renderSamples_ = nullptr;
    output_ = AudioOutput::Silent;
}

// Samples are gathered in `Render`, so just the loopback output adds to the mix. Turning capture
// off discards what was not taken.
void AudioEngine::CaptureMix(bool capture) {
    capture_ = capture;
    if (!capture) mix_.clear();
}

// Leaves an empty list behind, so a sample is handed out once while capturing goes on.
std::vector<float> AudioEngine::TakeMix() { return std::exchange(mix_, {}); }

int AudioEngine::VoiceCount() const {
    int n = 0;
    for (const auto& v : voices_) n += v.inUse ? 1 : 0;
    return n;
}

int AudioEngine::OneShotCount() const {
    int n = 0;
    for (const auto& v : voices_) n += v.inUse && v.oneShot ? 1 : 0;
    return n;
}

// ---- voices

AudioEngine::Voice* AudioEngine::MainVoice(const AudioSource& owner) {
    // A source has at most one such voice, since `Play` takes a new one just when this finds none.
    // A stopped voice still counts, as it stays in use.
    for (auto& v : voices_) {
        if (v.inUse && !v.oneShot && v.owner.GetEvenDestroyed() == &owner) return &v;
    }
    return nullptr;
}

const AudioEngine::Voice* AudioEngine::MainVoice(const AudioSource& owner) const {
    // Casting const away is sound here because the other overload changes nothing.
    return const_cast<AudioEngine*>(this)->MainVoice(owner);
}

// Reuses a free entry before adding one. `order` rises with each taking, so the lowest among the
// one-shots is the oldest.
AudioEngine::Voice* AudioEngine::TakeVoice(AudioSource& owner, bool oneShot) {
    if (oneShot && OneShotCount() >= kMaxOneShots) {
        // Too many at once: the oldest one-shot gives way.
        Voice* oldest = nullptr;
        for (auto& v : voices_) {
            if (v.inUse && v.oneShot && (!oldest || v.order < oldest->order)) oldest = &v;
        }
        // `oldest` cannot be null: the limit is above zero and has been reached, so the loop met a
        // one-shot.
        FreeVoice(*oldest);
    }
    Voice* voice = nullptr;
    for (auto& v : voices_) {
        if (!v.inUse) {
            voice = &v;
            break;
        }
    }
    if (!voice) voice = &voices_.emplace_back();
    voice->inUse = true;
    voice->oneShot = oneShot;
    voice->owner = Handle<AudioSource>(&owner);
    voice->order = nextOrder_++;
    voice->scale = 1;
    // A freed voice keeps its OpenAL source, so this serves new entries and those that got none
    // earlier. The pending error is cleared first, or an old one would look like a failure of the
    // call below.
    if (context_ && !voice->source) {
        // A voice the library refuses plays silently, keeping time like the rest.
        alGetError();
        ALuint id = 0;
        alGenSources(1, &id);
        if (alGetError() == AL_NO_ERROR) voice->source = id;
    }
    return voice;
}

// The buffer is detached before the clip is let go: dropping the last reference destroys the clip,
// and its buffer cannot be deleted while attached. The OpenAL source itself stays for the next
// user.
void AudioEngine::FreeVoice(Voice& voice) {
    if (voice.source) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
    }
    voice.clip.Reset();
    voice.owner.Reset();
    voice.inUse = voice.playing = voice.paused = voice.oneShot = false;
    voice.frame = 0;
}

// Makes the buffer once per clip and returns it from then on. The result is 0 without a context or
// after a refusal, and a refused clip is tried again next time.
unsigned AudioEngine::BufferFor(AudioClip& clip) {
    if (clip.mixerBuffer || !context_) return clip.mixerBuffer;
    auto data = clip.data();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, clip.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data.data(),
                 static_cast<ALsizei>(data.size_bytes()), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Error("sound: the mixer refused {}", clip.Describe());
        return 0;
    }
    clip.mixerBuffer = buffer;
    buffered_.push_back(&clip);
    return buffer;
}

void AudioEngine::ReleaseBuffer(AudioClip& clip) {
    AudioEngine* engine = live_;
    if (!engine || !clip.mixerBuffer) return;
    if (engine->context_) alDeleteBuffers(1, &clip.mixerBuffer);
    std::erase(engine->buffered_, &clip);
    clip.mixerBuffer = 0;
}

// The same clip returns early and keeps its position. Otherwise the source is stopped first, since
// OpenAL does not let the buffer of a playing source change. A null clip attaches buffer 0,
// meaning none.
void AudioEngine::SetClip(Voice& voice, const Ref<AudioClip>& clip) {
    if (voice.clip == clip) return;
    if (voice.source) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, clip ? static_cast<ALint>(BufferFor(*clip)) : 0);
    }
    // The old clip is released only after its buffer was detached above, as this may destroy it.
    voice.clip = clip;
    voice.playing = voice.paused = false;
    voice.frame = 0;
}

// Stopping first makes a paused source begin again from the start; playing it directly would
// resume it.
void AudioEngine::StartVoice(Voice& voice) {
    if (voice.source) {
        alSourceStop(voice.source);
        alSourcePlay(voice.source);
    }
    voice.frame = 0;
    voice.playing = true;
    voice.paused = false;
}

// With an OpenAL source the mixer's state decides, so an ended sound is noticed although `playing`
// is still set. Without one the flags decide, and `AdvanceSilently` keeps them current.
bool AudioEngine::Playing(const Voice& voice) const {
    if (!voice.inUse || !voice.clip || !voice.playing || voice.paused) return false;
    if (!voice.source) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AudioEngine::Apply(Voice& voice, const AudioSource& owner, const Listener& listener) {
    if (!voice.source) return;
    ALuint s = voice.source;
    alSourcef(s, AL_GAIN, owner.EffectiveVolume() * voice.scale);
    // The mixer has no backwards playback; a negative pitch plays forwards at its size.
    alSourcef(s, AL_PITCH, std::max(std::fabs(owner.pitch()), 0.01f));
    // One-shots do not loop even if their source does, or they would not end and give their voice
    // back.
    alSourcei(s, AL_LOOPING, !voice.oneShot && owner.loop ? AL_TRUE : AL_FALSE);
    // Positions are given relative to the listener, pulled towards it as the blend goes to 2D.
    // Space here is left-handed with z forward; the mixer's is right-handed with -z forward.
    Vector3 relative = Quaternion::Inverse(listener.rotation) * (owner.transform().position() - listener.position) *
                       owner.spatialBlend();
    // A source 4 units straight ahead with a blend of 0.5 is placed at z = -2. A blend of 0 puts
    // it on the listener, where distance takes nothing off.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, relative.x, relative.y, -relative.z);
    // Keeps the reference distance above zero and the maximum no smaller than the reference.
    float near = std::max(owner.minDistance, 0.001f);
    alSourcef(s, AL_REFERENCE_DISTANCE, near);
    alSourcef(s, AL_MAX_DISTANCE, std::max(owner.maxDistance, near));
}

// Moves the position by time, pitch and frequency: 0.02 s at pitch 1.5 and 44100 Hz is 1323
// frames. A looping voice keeps its overshoot, so frame 2300 in a clip of 1000 becomes 300.
void AudioEngine::AdvanceSilently(Voice& voice, float seconds) {
    if (!voice.playing || voice.paused || !voice.clip) return;
    const AudioSource* owner = voice.owner.Get();
    float pitch = owner ? std::max(std::fabs(owner->pitch()), 0.01f) : 1.0f;
    double length = voice.clip->samples();
    voice.frame += static_cast<double>(seconds) * pitch * voice.clip->frequency();
    if (voice.frame < length) return;
    // The length check keeps `fmod` from dividing by zero; an empty clip ends at once instead.
    if (!voice.oneShot && owner && owner->loop && length > 0) {
        voice.frame = std::fmod(voice.frame, length);
    } else {
        voice.playing = false;
        voice.frame = 0;
    }
}

AudioEngine::Listener AudioEngine::CurrentListener() const {
    if (AudioListener* listener = AudioListener::current()) {
        return {listener->transform().position(), listener->transform().rotation()};
    }
    return {};
}

// ---- what sources ask

void AudioEngine::Play(AudioSource& source) {
    EnsureStarted();
    Voice* voice = MainVoice(source);
    if (!voice) voice = TakeVoice(source, false);
    // Clip, settings and start come in this order so that the sound begins with its own volume and
    // position instead of those left on the voice. If the source was already playing, it starts
    // over.
    SetClip(*voice, source.clip());
    Apply(*voice, source, CurrentListener());
    StartVoice(*voice);
}

void AudioEngine::PlayOneShot(AudioSource& source, const Ref<AudioClip>& clip, float volumeScale) {
    EnsureStarted();
    // A fresh voice per call lets one-shots overlap each other and the main sound. The scale is
    // set before `Apply`, which reads it.
    Voice* voice = TakeVoice(source, true);
    voice->scale = volumeScale;
    SetClip(*voice, clip);
    Apply(*voice, source, CurrentListener());
    StartVoice(*voice);
}

// The main voice is stopped and rewound but stays with its source, clip included. One-shots are
// freed, and only when asked for.
void AudioEngine::Stop(AudioSource& source, bool oneShotsToo) {
    for (auto& v : voices_) {
        if (!v.inUse || v.owner.GetEvenDestroyed() != &source) continue;
        if (v.oneShot) {
            if (oneShotsToo) FreeVoice(v);
            continue;
        }
        if (v.source) alSourceStop(v.source);
        v.playing = v.paused = false;
        v.frame = 0;
    }
}

void AudioEngine::Pause(AudioSource& source, bool pause) {
    for (auto& v : voices_) {
        if (!v.inUse || v.owner.GetEvenDestroyed() != &source || !v.playing) continue;
        // Asking `Playing` keeps a voice that has just ended from being marked paused: `Update`
        // passes over paused voices when it looks for finished ones, so a one-shot would hold its
        // voice.
        if (pause && !v.paused && Playing(v)) {
            if (v.source) alSourcePause(v.source);
            v.paused = true;
        } else if (!pause && v.paused) {
            if (v.source) alSourcePlay(v.source);
            v.paused = false;
        }
    }
}

// One-shots count as well as the main voice; paused voices do not.
bool AudioEngine::IsSounding(const AudioSource& source) const {
    for (const auto& v : voices_) {
        if (v.inUse && v.owner.GetEvenDestroyed() == &source && Playing(v)) return true;
    }
    return false;
}

float AudioEngine::Time(const AudioSource& source) const {
    const Voice* voice = MainVoice(source);
    if (!voice || !voice->clip) return 0;
    double frame = voice->frame;
    if (voice->source) {
        ALint offset = 0;
        alGetSourcei(voice->source, AL_SAMPLE_OFFSET, &offset);
        frame = offset;
    }
    return static_cast<float>(frame / voice->clip->frequency());
}

void AudioEngine::SetTime(AudioSource& source, float seconds) {
    Voice* voice = MainVoice(source);
    if (!voice || !voice->clip || !voice->playing) return;
    // The last valid frame: seeking to 5 s in a clip of 44100 frames ends at 44099. For an empty
    // clip it is 0, which keeps the clamp's range valid.
    double last = std::max(0, voice->clip->samples() - 1);
    voice->frame = std::clamp(static_cast<double>(seconds) * voice->clip->frequency(), 0.0, last);
    if (voice->source) alSourcei(voice->source, AL_SAMPLE_OFFSET, static_cast<ALint>(voice->frame));
}

// Unlike `Stop`, this gives up the main voice too, so no voice refers to the source afterwards.
void AudioEngine::Release(AudioSource& source) {
    for (auto& v : voices_) {
        if (v.inUse && v.owner.GetEvenDestroyed() == &source) FreeVoice(v);
    }
}

// ---- the frame step

void AudioEngine::Render(float seconds) {
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_);
    // The fraction of a frame is carried over so that the sound does not drift from the clock.
    // Steps worth 800.4 frames render 800, 800 and then 801.
    renderDebt_ += static_cast<double>(seconds) * kLoopbackRate;
    auto frames = static_cast<int>(std::floor(renderDebt_));
    renderDebt_ -= frames;
    while (frames > 0) {
        // Long steps are split: 10000 frames go as 4096, 4096 and 1808.
        int n = std::min(frames, kRenderBlock);
        block_.resize(static_cast<size_t>(n) * 2);
        render(Device(device_), block_.data(), n);
        if (capture_) mix_.insert(mix_.end(), block_.begin(), block_.end());
        frames -= n;
    }
}

void AudioEngine::Update() {
    if (!started_) return;
    // Unscaled time lets the sound run on at its normal pace when game time is slowed or stopped.
    float seconds = mavo::Time::unscaledDeltaTime();
    Listener listener = CurrentListener();
    for (auto& v : voices_) {
        if (!v.inUse) continue;
        AudioSource* owner = v.owner.Get();
        if (!owner) {
            FreeVoice(v);
            continue;
        }
        Apply(v, *owner, listener);
    }
    // Rendered after the settings were applied, so the block reflects this frame, and before the
    // loop below, which can then see sounds that ended in it. A real device mixes by itself.
    if (output_ == AudioOutput::Loopback) Render(seconds);
    for (auto& v : voices_) {
        // Noted before the silent advance, which clears `playing` at the end of a clip; comparing
        // before and after is how the end is found.
        bool wasPlaying = v.inUse && v.playing && !v.paused;
        if (v.inUse && !v.source) AdvanceSilently(v, seconds);
        if (wasPlaying && !Playing(v)) {
            // Ended by itself: a one-shot gives its voice back.
            v.playing = false;
            // A main voice is kept, so the source can play again on it.
            if (v.oneShot) FreeVoice(v);
        }
    }
}

}  // namespace mavo
