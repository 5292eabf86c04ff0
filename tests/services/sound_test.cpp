// The sound manager with a loader the test answers by hand, and its sound read back from
// the loopback mix.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/content/resources.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/media/audio_engine.h"
#include "platform/media/media_readers.h"
#include "services/service_links.h"
#include "services/sound_manager.h"
#include "services_fixture.h"

namespace mavo::test {

namespace {

// Plays sounds through SoundManager while a HandLoader, hooked in as ServiceLinks::clipLoader,
// holds back each clip until the test completes or fails it. That makes the time between asking
// for a sound and hearing it open to checks. Complete and Fail run the waiting callback inside the
// test's own call, and frames stepped by Run then carry playback on. Clips are made tones of a
// chosen length, so a test can work out by which frame a sound must have ended. SoundManagerTest
// looks at channels, players and the clip cache, while SoundMixTest adds the loopback engine and
// measures the mixed samples.
constexpr double kStep = 0.05;

/// Records what is asked for; the test decides when and how each load ends.
class HandLoader final : public ClipLoader {
public:
    struct Pending {
        std::string url;
        std::function<void(Ref<AudioClip>)> done;
        std::function<void(const std::string&)> failed;
    };
    // Returns without calling either callback, so the asker always sees a load that is still open.
    void LoadClip(const std::string& url, std::function<void(Ref<AudioClip>)> done,
                  std::function<void(const std::string&)> failed) override {
        pending.push_back({url, std::move(done), std::move(failed)});
        asked.push_back(url);
    }
    void Complete(const std::string& url, Ref<AudioClip> clip) { Take(url).done(std::move(clip)); }
    void Fail(const std::string& url) { Take(url).failed("missing"); }

    // Keeps each request, answered or not, in order. Its size therefore tells a clip served from
    // the cache from one that was loaded again.
    std::vector<std::string> asked;
    std::vector<Pending> pending;

private:
    // Removes the oldest load with exactly this url, letter case included, and returns it. The
    // entry leaves the list before its callback runs, so a callback that asks for another clip can
    // add to the list without harm. With no match it throws, which fails the test.
    Pending Take(const std::string& url) {
        auto it = std::find_if(pending.begin(), pending.end(), [&](auto& p) { return p.url == url; });
        if (it == pending.end()) throw std::runtime_error("no load pending for " + url);
        Pending taken = std::move(*it);
        pending.erase(it);
        return taken;
    }
};

/// A mono sine at the loopback rate with a peak of 0.5.
Ref<AudioClip> Tone(float seconds) {
    int rate = AudioEngine::kLoopbackRate;
    std::vector<int16_t> samples(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < samples.size(); ++i) {
        // 16384 is half of the 16-bit full scale of 32768, which gives the peak of 0.5.
        samples[i] = static_cast<int16_t>(16384 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / rate));
    }
    return Make<AudioClip>(std::move(samples), 1, rate);
}

class SoundManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // A plain pointer to a member of this fixture, set before a test first asks for the
        // manager. TearDown clears it before the fixture and its loader are destroyed.
        ServiceLinks::clipLoader = &loader;
    }
    void TearDown() override {
        ServiceLinks::clipLoader = nullptr;
        ServicesTest::TearDown();
    }
    // Rounds to whole frames because the division is not exact: 0.3 / 0.05 comes out just below 6
    // in doubles, and cutting it off would run five frames instead of six.
    void Run(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / kStep)), kStep); }

    HandLoader loader;
};

TEST_F(SoundManagerTest, VolumesOfAFirstStartThenOfThePreferences) {
    SoundManager* manager = SoundManager::ins();
    EXPECT_FLOAT_EQ(manager->AudioSource2D()->volume(), 0.8f);
    EXPECT_FLOAT_EQ(manager->SceneSource2D()->volume(), 0.22f);
    EXPECT_FLOAT_EQ(manager->DialogSource2D()->volume(), 0.22f);
    EXPECT_TRUE(manager->SceneSource2D()->loop);
    EXPECT_EQ(manager->sceneObject().name(), "SoundRoot");
    EXPECT_EQ(manager->sceneObject().ParentObject()->name(), "GameVars_common");

    // With no volumes stored yet, this replaces the differing starting values of 0.8 and 0.22 with
    // 0.5 on all four channels.
    manager->InitVolume();
    for (AudioSource* channel : {manager->AudioSource2D(), manager->SceneSource2D(), manager->DialogSource2D(),
                                 manager->OtherSource2D()}) {
        EXPECT_FLOAT_EQ(channel->volume(), 0.5f);
        EXPECT_FALSE(channel->mute) << "no Sound_Toggle means sound on";
    }
    // Started before the volumes change, to show that a player already in use follows later
    // settings and not just the channels.
    SoundPlayer* player = manager->PlaySound("Sound/loop.mavo3d");
    manager->SetSceneVolume(0.3f);
    EXPECT_FLOAT_EQ(manager->SceneSource2D()->volume(), 0.3f);
    EXPECT_FLOAT_EQ(manager->DialogSource2D()->volume(), 0.5f);
    // Reaches the dialog and other channels and the live player as well, whereas the scene volume
    // above left the dialog channel at 0.5.
    manager->SetAudioVolume(0.7f);
    for (AudioSource* channel : {manager->AudioSource2D(), manager->DialogSource2D(), manager->OtherSource2D()}) {
        EXPECT_FLOAT_EQ(channel->volume(), 0.7f);
    }
    EXPECT_FLOAT_EQ(player->audioSource->volume(), 0.7f);

    Preferences::SetInt("Sound_Toggle", 0);
    Preferences::SetFloat("Sound_BGM_Volume", 0.25f);
    // Reads the preferences again and applies them at once, so the player from before is muted
    // too.
    manager->InitVolume();
    EXPECT_TRUE(manager->isMute());
    EXPECT_TRUE(manager->SceneSource2D()->mute);
    EXPECT_TRUE(player->audioSource->mute);
    EXPECT_FLOAT_EQ(manager->sceneVolume(), 0.25f);
}

TEST_F(SoundManagerTest, PlayersShareOneLoadAndEndOnGameTimeBackInThePool) {
    SoundManager* manager = SoundManager::ins();
    std::vector<std::string> ends;
    // Records the state at the moment of the callback: the player's object is already inactive and
    // off the list, while the second player, which ends in the same stretch of frames, is still on
    // it.
    SoundPlayer* first = manager->PlaySound("Sound/Hit.mavo3d", [&](SoundPlayer* p) {
        ends.push_back(p->sceneObject().activeSelf() ? "active" : "pooled");
        ends.push_back(manager->soundList->Count() == 1 ? "other still listed" : "list?");
    });
    // Differs from the first path only in letter case, so it joins the load already under way. The
    // shared data keeps the spelling that came first.
    SoundPlayer* second = manager->PlaySound("sound/hit.mavo3d");
    EXPECT_EQ(loader.asked, std::vector<std::string>{"Sound/Hit.mavo3d"});
    EXPECT_EQ(manager->GetSoundData("SOUND/HIT.MAVO3D"), manager->GetSoundData("sound/hit.mavo3d"));
    EXPECT_EQ(manager->GetSoundData("sound/hit.mavo3d")->key, "Sound/Hit.mavo3d");

    Run(0.2);  // nothing ends while the clip is missing
    loader.Complete("Sound/Hit.mavo3d", Tone(0.5f));
    EXPECT_TRUE(first->audioSource->isPlaying());
    EXPECT_TRUE(second->audioSource->isPlaying());
    // Eight frames make 0.4 s, short of the 0.5 s tone. The four after them bring it to 0.6 s,
    // past its end. The frames run before the clip arrived do not count towards its length.
    Run(0.4);
    EXPECT_TRUE(ends.empty());
    Run(0.2);
    EXPECT_EQ(ends, (std::vector<std::string>{"pooled", "other still listed"}));
    EXPECT_EQ(manager->soundList->Count(), 0);

    // A pooled player comes back for the next sound, and a cached clip plays at once.
    SoundPlayer* again = manager->PlaySound("Sound/Hit.mavo3d");
    EXPECT_TRUE(again == first || again == second);
    EXPECT_TRUE(again->audioSource->isPlaying());
    EXPECT_EQ(loader.asked.size(), 1u);
}

TEST_F(SoundManagerTest, AReusedPlayerIgnoresTheLoadItAskedForBefore) {
    SoundManager* manager = SoundManager::ins();
    SoundPlayer* player = manager->PlaySound("Sound/A.mavo3d");
    // Sends the player back to the pool while the load of A is still open, so A's completion later
    // finds it in use for B.
    manager->RecoverSoundList();
    // Must be the same object, or the checks below would say nothing about reuse.
    ASSERT_EQ(manager->PlaySound("Sound/B.mavo3d"), player);
    loader.Complete("Sound/A.mavo3d", Tone(1));
    EXPECT_FALSE(player->isLoaded);
    EXPECT_EQ(player->audioSource->clip(), nullptr);
    loader.Fail("Sound/B.mavo3d");
    EXPECT_EQ(manager->soundList->Count(), 0) << "B's failure ends the player";
}

TEST_F(SoundManagerTest, AClipThatFailedIsTriedAgainOnItsNextUse) {
    SoundManager* manager = SoundManager::ins();
    int ended = 0;
    manager->PlaySound("Sound/Gone.mavo3d", [&](SoundPlayer*) { ++ended; });
    loader.Fail("Sound/Gone.mavo3d");
    // A failed load also counts as an end: the callback runs once and the player leaves the list,
    // so a caller waiting for the end is not left hanging.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(manager->soundList->Count(), 0);

    SoundPlayer* player = manager->PlaySound("Sound/Gone.mavo3d");
    EXPECT_EQ(loader.asked.size(), 2u);
    loader.Complete("Sound/Gone.mavo3d", Tone(0.3f));
    EXPECT_TRUE(player->audioSource->isPlaying());
}

TEST_F(SoundManagerTest, BackgroundMusicSwitchesByExactPath) {
    SoundManager* manager = SoundManager::ins();
    manager->PlaySceneBGM("Sound/BGM/Town.mavo3d");
    // Asking again for the music already wanted starts no second load, even while the first is
    // still open.
    manager->PlaySceneBGM("Sound/BGM/Town.mavo3d");
    EXPECT_EQ(loader.asked.size(), 1u);
    // Unlike effect sounds, whose keys ignore letter case, music paths are compared as written.
    manager->PlaySceneBGM("sound/bgm/town.mavo3d");
    EXPECT_EQ(loader.asked.size(), 2u) << "another letter case is another music";
    // The earlier load arrives last and must not replace the music asked for since.
    auto later = Tone(2);
    loader.Complete("sound/bgm/town.mavo3d", later);
    loader.Complete("Sound/BGM/Town.mavo3d", Tone(1));
    EXPECT_EQ(manager->SceneSource2D()->clip(), later);
    EXPECT_TRUE(manager->SceneSource2D()->isPlaying());
    EXPECT_EQ(manager->GetSoundData("sound/bgm/town.mavo3d"), nullptr) << "music is not cached";

    manager->ClearBGM();
    EXPECT_FALSE(manager->SceneSource2D()->isPlaying());
    // ClearBGM also forgets the path. Otherwise this would pass for the music already set and
    // nothing would be loaded.
    manager->PlaySceneBGM("sound/bgm/town.mavo3d");
    EXPECT_EQ(loader.asked.size(), 3u);
}

TEST_F(SoundManagerTest, ALoopingPlayerStaysUntilRecovered) {
    SoundManager* manager = SoundManager::ins();
    SoundPlayer* player = manager->PlaySound("Sound/Loop.mavo3d");
    player->SetLoop(true);
    loader.Complete("Sound/Loop.mavo3d", Tone(0.2f));
    // One second is five times the length of the tone, so a player that did not loop would have
    // ended long before.
    Run(1);
    EXPECT_EQ(manager->soundList->Count(), 1);
    EXPECT_TRUE(player->audioSource->isPlaying());
    manager->RecoverSoundList();
    EXPECT_EQ(manager->soundList->Count(), 0);
    EXPECT_FALSE(player->sceneObject().activeSelf());
}

TEST_F(SoundManagerTest, ATemplatePlayerPlaysItsPresetSoundAtItsStart) {
    auto object = SceneObject::Create("Door");
    auto& player = object->AddComponent<SoundPlayer>();
    // Set only after AddComponent has returned, which is why the player has to wait for its first
    // frame: read any earlier, the key would not be there yet.
    player.preLoadKey = "Sound/Door.mavo3d";
    EXPECT_TRUE(loader.asked.empty()) << "not inside the call that adds it";
    RunFrames(1);
    EXPECT_EQ(loader.asked, std::vector<std::string>{"Sound/Door.mavo3d"});
    EXPECT_TRUE(player.preLoadKey.empty());
    loader.Complete("Sound/Door.mavo3d", Tone(1));
    EXPECT_TRUE(player.audioSource->isPlaying());
}

TEST_F(SoundManagerTest, ClearForgetsClipsAndDisposeMakesTheNextManagerAfresh) {
    SoundManager* manager = SoundManager::ins();
    manager->PlaySound("Sound/A.mavo3d");
    loader.Complete("Sound/A.mavo3d", Tone(0.1f));
    Run(0.3);  // ended: back in the pool
    // Its load is left open, so Clear meets both a cached clip and a player still waiting for one.
    manager->PlaySound("Sound/B.mavo3d");
    manager->Clear();
    EXPECT_EQ(manager->GetSoundData("Sound/A.mavo3d"), nullptr);
    EXPECT_EQ(manager->soundList->Count(), 0);
    manager->PlaySound("Sound/A.mavo3d");
    // The three requests are A, B and A again.
    EXPECT_EQ(loader.asked.size(), 3u) << "a cleared clip is loaded again";

    manager->Dispose();
    RunFrames(1);
    SoundManager* fresh = SoundManager::ins();
    EXPECT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsDestroyed());
    EXPECT_EQ(fresh->GetSoundData("Sound/A.mavo3d"), nullptr);
}

TEST_F(SoundManagerTest, ScriptsPlayAndHearTheEnd) {
    lua_->DoStringOrThrow(R"(
        ended = 0
        local manager = SoundManager.ins
        manager:PlaySound("Sound/Ui.mavo3d", function(player) ended = ended + 1 end)
        manager.audioVolume = 0.6
        volume = manager.audioVolume
    )");
    loader.Complete("Sound/Ui.mavo3d", Tone(0.1f));
    Run(0.3);
    // The function runs frames after the script that passed it has returned, so the manager has to
    // hold on to it until the sound ends.
    EXPECT_EQ(lua_->GetTable("_G").Get<int>("ended"), 1);
    EXPECT_FLOAT_EQ(lua_->GetTable("_G").Get<float>("volume"), 0.6f);
}

class SoundMixTest : public SoundManagerTest {
protected:
    void SetUp() override {
        SoundManagerTest::SetUp();
        // Makes each frame last exactly kStep, so the stretch of sound measured matches the
        // seconds given to Run.
        Time::SetFixedFrameStep(kStep);
        AudioEngine::Instance().Start(AudioOutput::Loopback);
        AudioEngine::Instance().CaptureMix(true);
    }
    // Gives the root mean square of one channel over the next `seconds`. The first TakeMix throws
    // away what was gathered before. The samples are interleaved in pairs, so the loop reads every
    // second one and divides by half the size. An empty mix counts as silence, which also avoids
    // dividing by zero.
    float Loudness(double seconds) {
        AudioEngine::Instance().TakeMix();
        Run(seconds);
        auto mix = AudioEngine::Instance().TakeMix();
        double sum = 0;
        for (size_t i = 0; i < mix.size(); i += 2) sum += double(mix[i]) * mix[i];
        return mix.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / (double(mix.size()) / 2)));
    }
};

TEST_F(SoundMixTest, OneShotsWaitForTheirClipAndFollowTheEffectVolumeAndMixer) {
    // OpenAL Soft always offers its loopback device; without it the mix cannot be read.
    ASSERT_EQ(AudioEngine::Instance().output(), AudioOutput::Loopback) << "no loopback device";
    RegisterMediaReaders();
    std::filesystem::create_directories(folder_ / "package" / "Builtin");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before anything reads it.
    std::ofstream(folder_ / "package" / "Builtin" / "SoundMixer.mixer", std::ios::binary)
        << R"({"groups": [{"name": "EffectMusic", "parent": "Master"}, {"name": "BGMusic", "parent": "Master"},
                          {"name": "SpeekMusic", "parent": "Master"}]})";
    Resources::SetPackageFolder(folder_ / "package");
    // Comes after the mixer file and the package folder are in place, so that the new manager can
    // find its groups and route the effect channel to EffectMusic.
    SoundManager* manager = SoundManager::ins();
    ASSERT_NE(manager->GetOutAudioMixerGroup("EffectMusic"), nullptr);
    EXPECT_EQ(manager->AudioSource2D()->outputAudioMixerGroup.Get(), manager->GetOutAudioMixerGroup("EffectMusic"));
    EXPECT_EQ(manager->GetOutAudioMixerGroup("Nope"), nullptr);

    manager->SetAudioVolume(1);
    manager->PlayOneShot2D("Sound/Beep.mavo3d", 1);  // asked while the clip loads
    EXPECT_LT(Loudness(0.1), 0.001f);
    // Three seconds outlast all the measuring below, which takes 0.95 s in total, so the silence
    // at the end comes from the mute and not from the clip running out.
    loader.Complete("Sound/Beep.mavo3d", Tone(3));
    Run(kStep);
    float full = Loudness(0.3);
    EXPECT_GT(full, 0.1f);

    // The effect volume scales what the effect channel plays; gains settle within a frame.
    manager->SetAudioVolume(0.5f);
    Run(kStep);
    // Compares with the loudness at full volume instead of a fixed number, so any constant gain in
    // the mix cancels out.
    EXPECT_NEAR(Loudness(0.3) / full, 0.5f, 0.05f);

    // Mutes the group and not the channel, which shows that the channel's sound really passes
    // through the mixer.
    manager->GetOutAudioMixerGroup("EffectMusic")->mute = true;
    Run(kStep);
    EXPECT_LT(Loudness(0.2), 0.001f);
}

}  // namespace

}  // namespace mavo::test
