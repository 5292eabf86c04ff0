// Sound through the front door: files decoded into clips, sources played on scene objects,
// and the mix read back from the loopback device.

#include "platform/engine/engine.h"
#include "platform/media/audio_engine.h"
#include "platform/media/audio_source.h"
#include "platform/media/media_readers.h"
#include "platform/media/video_clip.h"
#include "media_fixture.h"

namespace mavo {
namespace {

using namespace testing_media;

// Plays generated tones through the audio engine and measures the mix it produces. Time moves in
// fixed steps of this length, and with the loopback output the mixed samples can be taken back and
// judged by loudness and pitch instead of being heard. Other tests cover decoding, the readers
// chosen by file extension, mixer files, and the silent output, where only time advances. The
// engine is one shared instance, so each test that plays sound first starts it with the output it
// needs.
constexpr double kStep = 0.05;
constexpr int kRate = AudioEngine::kLoopbackRate;

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::SetFixedFrameStep(kStep);
        engine().Start(AudioOutput::Loopback);
        ASSERT_EQ(engine().output(), AudioOutput::Loopback);
        // Without capture, TakeMix would have nothing to hand to Listen.
        engine().CaptureMix(true);
    }
    static AudioEngine& engine() { return AudioEngine::Instance(); }

    static Ref<AudioClip> Tone(float seconds, float frequency = 440) {
        return AudioClip::Decode(SineWav(frequency, seconds), "sounds/tone.wav");
    }
    /// A source on a new object, playing `clip`.
    static AudioSource& Source(const Ref<SceneObject>& object, const Ref<AudioClip>& clip) {
        auto& source = object->AddComponent<AudioSource>();
        source.SetClip(clip);
        return source;
    }
    /// The left channel mixed over the next `seconds`.
    static std::vector<float> Listen(double seconds) {
        // Throws away what was mixed earlier, so the result covers only the time from now on.
        engine().TakeMix();
        RunFor(seconds, kStep);
        return Channel(engine().TakeMix(), 0);
    }
};

TEST(SoundFiles, DecodeWavOggAndMp3) {
    const std::filesystem::path folder = ScratchFolder("media");
    auto wav = SineWav(440, 0.5f);
    WriteFile(folder / "tone.wav", wav);
    ASSERT_TRUE(Ffmpeg("-i " + (folder / "tone.wav").string() + " -c:a libvorbis " + (folder / "tone.ogg").string()));
    ASSERT_TRUE(Ffmpeg("-i " + (folder / "tone.wav").string() + " -c:a libmp3lame " + (folder / "tone.mp3").string()));
    for (const char* name : {"tone.wav", "tone.ogg", "tone.mp3"}) {
        // The clip is named after the file, without folder or extension.
        auto clip = AudioClip::Decode(ReadFile(folder / name), std::string("Sound/") + name);
        EXPECT_EQ(clip->name(), "tone") << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_EQ(clip->frequency(), 44100) << name;
        // Compressed formats pad a little at the ends.
        EXPECT_NEAR(clip->length(), 0.5f, 0.06f) << name;
        std::vector<float> samples(static_cast<size_t>(clip->samples()));
        ASSERT_EQ(clip->GetData(samples, 0), clip->samples());
        // A tone that still measures 440 Hz shows that the samples were decoded at the right rate,
        // not merely in the right number.
        EXPECT_NEAR(ToneFrequency(samples, clip->frequency()), 440, 6) << name;
    }
    auto stereo = AudioClip::Decode(SineWav(220, 0.25f, 22050, 2), "stereo.wav");
    EXPECT_EQ(stereo->channels(), 2);
    // Samples are counted per channel: 0.25 s at 22050 Hz is 5512.5, cut to 5512, and not doubled
    // for stereo.
    EXPECT_EQ(stereo->samples(), 5512);
}

TEST(SoundFiles, BrokenFileIsAnErrorThatNamesIt) {
    auto wav = SineWav(440, 0.1f);
    std::vector<uint8_t> garbage(4000);
    // The bytes follow a fixed formula, so a failure can be repeated, and they do not begin with
    // the RIFF mark of a WAV file.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 7919 % 251);
    // The usual WAV header is 44 bytes long, so this one has no sound after it, while the 20 bytes
    // below stop inside the header.
    std::vector<uint8_t> headerOnly(wav.begin(), wav.begin() + 44);
    std::vector<uint8_t> truncated(wav.begin(), wav.begin() + 20);
    for (const auto& bytes : {garbage, headerOnly, truncated, std::vector<uint8_t>{}}) {
        try {
            AudioClip::Decode(bytes, "Sound/Effect/broken.wav");
            ADD_FAILURE() << "decoded " << bytes.size() << " bad bytes";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("Sound/Effect/broken.wav"), std::string::npos) << e.what();
        }
    }
}

// What a bundle does with a file: the reader registered for its extension.
class OneFile final : public AssetContext {
public:
    explicit OneFile(std::string path) : path_(std::move(path)) {}
    const std::string& CurrentPath() const override { return path_; }
    // Stands for a bundle in which a file's references lead nowhere; a sound file needs none.
    Ref<Asset> Resolve(std::string_view) override { return nullptr; }

private:
    std::string path_;
};

TEST(SoundFiles, ReadersAreRegisteredByExtension) {
    RegisterMediaReaders();
    // The upper-case .OGG shows that the lookup ignores case.
    for (const char* extension : {".wav", ".OGG", ".mp3", ".mixer", ".mp4"}) {
        EXPECT_NE(AssetReaders::Find(std::string("a/b") + extension), nullptr) << extension;
    }
    OneFile file("sound/effect/click.wav");
    auto asset = (*AssetReaders::Find(file.CurrentPath()))(SineWav(440, 0.1f), file);
    auto* clip = dynamic_cast<AudioClip*>(asset.Get());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "click");
    // 0.1 s at 44100 Hz.
    EXPECT_EQ(clip->samples(), 4410);
    OneFile video("video/story/intro.mp4");
    // The extension alone picks the reader, so the video reader is handed WAV bytes here and has
    // to refuse them.
    EXPECT_THROW((*AssetReaders::Find(video.CurrentPath()))(SineWav(440, 0.1f), video), ContentError);
}

TEST_F(SoundTest, PlayedToneIsMixedAtItsFrequency) {
    auto object = SceneObject::Create("speaker");
    auto& source = Source(object, Tone(1));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    auto left = Listen(0.5);
    // Ten steps of 0.05 s give exactly half a second of samples, with none lost or repeated
    // between frames.
    ASSERT_EQ(left.size(), static_cast<size_t>(kRate / 2));
    EXPECT_GT(Rms(left), 0.05f);
    EXPECT_NEAR(ToneFrequency(left, kRate), 440, 5);
    EXPECT_NEAR(source.time(), 0.5f, 0.02f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_LT(Rms(Listen(0.2)), 1e-3f);
}

TEST_F(SoundTest, MuteAndMixerGroupsSilence) {
    auto mixer = Make<AudioMixer>();
    AudioMixerGroup& music = mixer->CreateGroup("BGMusic");
    // Each row sets the source's mute, the group's volume and the master's mute, and says whether
    // nothing should be heard.
    struct Case {
        const char* name;
        bool mute;
        float groupVolume;
        bool masterMuted;
        bool silent;
    } cases[] = {
        {"plain", false, 1, false, false},
        {"muted source", true, 1, false, true},
        {"group at volume 0", false, 0, false, true},
        {"master muted", false, 1, true, true},
        {"group at half", false, 0.5f, false, false},
    };
    // Filled by the "plain" row and used as the divisor in "group at half", so "plain" has to come
    // first.
    float plainLevel = 0;
    for (const auto& c : cases) {
        auto object = SceneObject::Create(c.name);
        auto& source = Source(object, Tone(1));
        source.mute = c.mute;
        source.outputAudioMixerGroup = Ref<AudioMixerGroup>(&music);
        // The group and the master are shared by all rows, so both are set anew each time.
        music.SetVolume(c.groupVolume);
        mixer->master().mute = c.masterMuted;
        source.Play();
        // 0.3 s is well within the 1 s tone, so silence cannot come from the clip running out.
        float level = Rms(Listen(0.3));
        if (c.silent) {
            EXPECT_LT(level, 1e-4f) << c.name;
        } else {
            EXPECT_GT(level, 0.02f) << c.name;
        }
        if (std::string(c.name) == "plain") plainLevel = level;
        if (std::string(c.name) == "group at half") {
            EXPECT_NEAR(level / plainLevel, 0.5f, 0.05f);
        }
        EXPECT_TRUE(source.isPlaying()) << c.name;  // silenced, not stopped
        // A source left playing would be heard in the next row's measurement.
        source.Stop();
    }
}

TEST_F(SoundTest, OneShotEndsAndFreesItsVoiceWhileALoopGoesOn) {
    auto object = SceneObject::Create("speaker");
    auto& looping = Source(object, Tone(0.2f, 300));
    looping.loop = true;
    looping.Play();
    looping.PlayOneShot(Tone(0.2f, 1000), 0.5f);
    EXPECT_EQ(engine().OneShotCount(), 1);
    RunFor(0.1, kStep);
    // 0.1 s into a clip of 0.2 s the one-shot still holds its voice; 0.3 s later it has ended and
    // only the loop's voice remains.
    EXPECT_EQ(engine().OneShotCount(), 1);
    RunFor(0.3, kStep);
    EXPECT_EQ(engine().OneShotCount(), 0);
    EXPECT_EQ(engine().VoiceCount(), 1);
    // Only the loop is left, well past the end of its clip.
    auto left = Listen(1.0);
    EXPECT_GT(Rms(left), 0.05f);
    // The one-shot was at 1000 Hz, so a clear 300 Hz shows it is gone from the mix.
    EXPECT_NEAR(ToneFrequency(left, kRate), 300, 5);
    EXPECT_TRUE(looping.isPlaying());
    // After 1.4 s of playing, the time has wrapped and stays within the 0.2 s clip.
    EXPECT_LT(looping.time(), 0.2f);

    // Pausing holds the loop where it is; a destroyed source gives its voices back.
    looping.Pause();
    float at = looping.time();
    EXPECT_LT(Rms(Listen(0.2)), 1e-3f);
    EXPECT_FLOAT_EQ(looping.time(), at);
    looping.UnPause();
    EXPECT_TRUE(looping.isPlaying());
    // Gives the source a second voice, so that destroying the object has both the loop and a
    // one-shot to return.
    looping.PlayOneShot(Tone(1), 1);
    DestroyImmediate(object.Get());
    // One frame is run before the voices are counted.
    RunFor(kStep, kStep);
    EXPECT_EQ(engine().VoiceCount(), 0);
}

TEST_F(SoundTest, SpatialBlendMovesSoundToItsPlace) {
    auto listener = SceneObject::Create("ears");
    listener->AddComponent<AudioListener>();
    auto object = SceneObject::Create("right of the listener");
    object->transform().SetPosition({5, 0, 0});
    // The checks below run for about 1.4 s in all. A shorter tone could end first, and the fading
    // check would then pass on mere silence.
    auto& source = Source(object, Tone(2));
    source.Play();
    auto balance = [&] {
        RunFor(0.1, kStep);  // let the mixer settle on the new placement
        engine().TakeMix();
        RunFor(0.2, kStep);
        auto mix = engine().TakeMix();
        // Right loudness over left: above 1 means the sound sits to the right. The floor prevents
        // a division by zero when the left is silent.
        return Rms(Channel(mix, 1)) / std::max(Rms(Channel(mix, 0)), 1e-6f);
    };
    EXPECT_NEAR(balance(), 1, 0.01f);  // 2D: heard at the listener
    source.SetSpatialBlend(1);
    EXPECT_GT(balance(), 1.4f);
    // Turning the listener round puts the sound on its other side.
    listener->transform().SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_LT(balance(), 1 / 1.4f);
    // Far away, 3D sound fades with distance.
    listener->transform().SetRotation(Quaternion::identity());
    engine().TakeMix();
    RunFor(0.2, kStep);
    float near = Rms(Channel(engine().TakeMix(), 1));
    object->transform().SetPosition({50, 0, 0});
    // The new distance gets 0.1 s to take effect, and the mix from that time is thrown away.
    RunFor(0.1, kStep);
    engine().TakeMix();
    RunFor(0.2, kStep);
    // From 5 units away to 50, the level must fall to less than a fifth.
    EXPECT_LT(Rms(Channel(engine().TakeMix(), 1)), near / 5);
}

TEST(SilentSound, PlaysOnWithTimeAdvancing) {
    Time::SetFixedFrameStep(kStep);
    // With no device to drive playback, the clip's position has to come from the frame steps.
    AudioEngine::Instance().Start(AudioOutput::Silent);
    EXPECT_EQ(AudioEngine::Instance().output(), AudioOutput::Silent);
    auto object = SceneObject::Create("speaker");
    auto& source = object->AddComponent<AudioSource>();
    source.SetClip(AudioClip::Decode(SineWav(440, 0.25f), "tone.wav"));
    source.Play();
    source.PlayOneShot(source.clip(), 1);
    RunFor(0.1, kStep);
    // Two steps of 0.05 s.
    EXPECT_NEAR(source.time(), 0.1f, 1e-3f);
    EXPECT_TRUE(source.isPlaying());
    RunFor(0.2, kStep);
    // After 0.3 s the 0.25 s clip is over, for the source and for the one-shot alike.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(AudioEngine::Instance().OneShotCount(), 0);
    source.loop = true;
    source.Play();
    // Four times the length of the clip, so only looping can keep it playing.
    RunFor(1, kStep);
    EXPECT_TRUE(source.isPlaying());
}

TEST(Mixers, ReadFromContentAndMadeAtRunTime) {
    // EffectMusic names no parent and lands directly under Master. SpeekMusic hangs below BGMusic,
    // which is declared before it.
    std::string text = R"({"groups": [{"name": "EffectMusic", "volume": 0.8},
        {"name": "BGMusic", "parent": "Master", "mute": true}, {"name": "SpeekMusic", "parent": "BGMusic"}]})";
    auto mixer = AudioMixer::Read(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                                  "Builtin/SoundMixer.mixer");
    EXPECT_EQ(mixer->name(), "SoundMixer");
    auto all = mixer->FindMatchingGroups("Master");
    // The match takes in the group itself and everything below it: Master and the three from the
    // file.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3]->path(), "Master/BGMusic/SpeekMusic");
    EXPECT_EQ(mixer->FindMatchingGroups("Master/BGMusic").size(), 2u);
    // A path matches by whole names, so "BG" does not find BGMusic.
    EXPECT_TRUE(mixer->FindMatchingGroups("Master/BG").empty());
    // The group's own 0.8 times the master's full volume.
    EXPECT_FLOAT_EQ(mixer->FindGroup("EffectMusic")->EffectiveVolume(), 0.8f);
    EXPECT_FLOAT_EQ(mixer->FindGroup("SpeekMusic")->EffectiveVolume(), 0);  // its parent is muted
    AudioMixerGroup& made = mixer->CreateGroup("Voice", mixer->FindGroup("EffectMusic"));
    EXPECT_EQ(made.path(), "Master/EffectMusic/Voice");
    // Asking for a name that exists returns the same group where it already is, even though no
    // parent is given this time.
    EXPECT_EQ(&mixer->CreateGroup("Voice"), &made);

    // In turn: not an object, a group without a name, a parent that does not exist, and text that
    // is not JSON.
    for (std::string bad : {"[1, 2]", R"({"groups": [{"volume": 1}]})", R"({"groups": [{"name": "A", "parent": "B"}]})",
                            "{not json"}) {
        try {
            AudioMixer::Read(std::span(reinterpret_cast<const uint8_t*>(bad.data()), bad.size()), "Builtin/Bad.mixer");
            ADD_FAILURE() << bad;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("Builtin/Bad.mixer"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace mavo
