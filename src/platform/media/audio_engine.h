#pragma once
// `AudioEngine`: mixes the sound of every playing source.
//
// Output goes to the sound device through OpenAL Soft. Headless, or with no device, it
// renders through OpenAL Soft's loopback device once a frame, so playback keeps time with
// the frame loop and the mixed samples can be read back. If even that cannot start it
// plays on silently: positions advance and one-shots end as if heard.
//
// Each source has one voice for its clip and borrows voices for one-shots; a one-shot's
// voice is freed once it ends. Gains, pitches and positions are brought up to date once a
// frame, after late updates, and when playback starts.

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class AudioClip;
class AudioSource;

enum class AudioOutput : uint8_t {
    Auto,      // the device when there is a real one, else loopback, else silent
    Device,
    Loopback,
    Silent,
};

class AudioEngine {
public:
    static AudioEngine& Instance();
    /// The engine while it exists; null during teardown at exit.
    static AudioEngine* Live() { return live_; }
    ~AudioEngine();

    /// Opens the output (once; later calls do nothing) and joins the frame loop.
    void Start(AudioOutput output = AudioOutput::Auto);
    /// Starts with `Auto` unless started already.
    void EnsureStarted() {
        if (!started_) Start();
    }
    /// What is in use once started.
    AudioOutput output() const { return output_; }
    bool started() const { return started_; }
    /// Sample frames per second of the loopback mix.
    static constexpr int kLoopbackRate = 48000;

    /// Keeps the loopback mix (stereo, interleaved floats) for `TakeMix`.
    void CaptureMix(bool capture);
    std::vector<float> TakeMix();

    /// Voices now sounding or reserved: one per source that has played, plus live one-shots.
    int VoiceCount() const;
    int OneShotCount() const;

    /// One mixing step; the frame loop calls it once a frame.
    void Update();

    // What `AudioSource` does through the engine.
    void Play(AudioSource& source);
    void PlayOneShot(AudioSource& source, const Ref<AudioClip>& clip, float volumeScale);
    /// Stops the clip, and the one-shots unless told otherwise.
    void Stop(AudioSource& source, bool oneShotsToo = true);
    void Pause(AudioSource& source, bool pause);
    bool IsSounding(const AudioSource& source) const;
    float Time(const AudioSource& source) const;
    void SetTime(AudioSource& source, float seconds);
    /// Gives back every voice of a source that goes.
    void Release(AudioSource& source);

    /// Frees a clip's mixer buffer; a clip calls it when it goes.
    static void ReleaseBuffer(AudioClip& clip);

private:
    AudioEngine();
    struct Voice {
        unsigned source = 0;   // OpenAL source; 0 plays silently
        Ref<AudioClip> clip;
        Handle<AudioSource> owner;
        bool inUse = false, oneShot = false, playing = false, paused = false;
        float scale = 1;
        double frame = 0;      // silent playback position, in sample frames
        uint64_t order = 0;    // when it was taken, for stealing the oldest one-shot
    };
    struct Listener {
        Vector3 position;
        Quaternion rotation;
    };

    bool OpenDevice();
    bool OpenLoopback();
    void Close();
    Voice* MainVoice(const AudioSource& owner);
    const Voice* MainVoice(const AudioSource& owner) const;
    Voice* TakeVoice(AudioSource& owner, bool oneShot);
    void StartVoice(Voice& voice);
    void SetClip(Voice& voice, const Ref<AudioClip>& clip);
    void FreeVoice(Voice& voice);
    void Apply(Voice& voice, const AudioSource& owner, const Listener& listener);
    void AdvanceSilently(Voice& voice, float seconds);
    bool Playing(const Voice& voice) const;
    unsigned BufferFor(AudioClip& clip);
    void Render(float seconds);
    Listener CurrentListener() const;

    bool started_ = false;
    AudioOutput output_ = AudioOutput::Silent;
    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    void (*renderSamples_)() = nullptr;  // alcRenderSamplesSOFT
    double renderDebt_ = 0;    // sample frames owed to the loopback mix
    bool capture_ = false;
    std::vector<float> mix_, block_;
    std::deque<Voice> voices_;          // stable addresses
    std::vector<AudioClip*> buffered_;  // clips with a mixer buffer
    uint64_t nextOrder_ = 1;
    static inline AudioEngine* live_ = nullptr;
};

}  // namespace mavo
