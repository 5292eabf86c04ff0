// Video through the front door: an MP4 made by the ffmpeg tool, played on a scene object
// with the frame loop on a fixed clock, read back as frames and events.

#include "platform/engine/engine.h"
#include "platform/media/video_player.h"
#include "media_fixture.h"

namespace mavo {
namespace {

using namespace testing_media;

// Two steps of the loop to each frame of the clip, which lasts 0.1 seconds.
constexpr double kStep = 0.05;

// Each test gets a new fixture, so the counters start at zero and the clip is encoded again. If
// ffmpeg fails, the assertion in SetUp keeps the test body from running.
class VideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::SetFixedFrameStep(kStep);
        // One second at ten frames a second, with a picture that changes every frame and a
        // sound track beside it.
        ASSERT_TRUE(Ffmpeg("-f lavfi -i testsrc2=size=64x48:rate=10:duration=1 -f lavfi -i sine=duration=1 "
                           "-c:a aac -c:v mpeg4 -pix_fmt yuv420p " + (folder / "clip.mp4").string()));
        bytes = ReadFile(folder / "clip.mp4");
    }

    // Adds a player with the clip and the event counters attached, but does not start it: the
    // handlers must be in place before Play. They capture the fixture, and the caller holds
    // `object` while it uses the returned reference.
    VideoPlayer& Player(const Ref<SceneObject>& object) {
        auto& player = object->AddComponent<VideoPlayer>();
        player.SetClip(VideoClip::Read(bytes, "Video/Story/clip.mp4"));
        player.prepareCompleted.Add([this](VideoPlayer*) { ++prepared; });
        player.loopPointReached.Add([this](VideoPlayer*) {
            ++ends;
            endedAt = Time::unscaledTime();
        });
        return player;
    }

    const std::filesystem::path folder = ScratchFolder("media");
    std::vector<uint8_t> bytes;
    int prepared = 0, ends = 0;
    float endedAt = -1;
};

// Covers the whole path from file to presenter. The first step only prepares the video and shows
// frame 0; the ten steps after it bring the time to 0.5, which at ten frames a second is frame 5.
TEST_F(VideoTest, FramesAdvanceByTimeIntoTheTarget) {
    auto clip = VideoClip::Read(bytes, "Video/Story/clip.mp4");
    EXPECT_EQ(clip->name(), "clip");
    EXPECT_EQ(clip->width(), 64);
    EXPECT_EQ(clip->height(), 48);
    EXPECT_NEAR(clip->length(), 1.0, 1e-6);
    EXPECT_NEAR(clip->frameRate(), 10.0, 1e-6);

    // Played from a file by its path, showing into a target through the presenter.
    auto target = Make<Object>();
    std::vector<int64_t> shown;
    // The presenter is static, shared by all players, and this one captures locals by reference,
    // so it has to be taken out again before the test returns.
    VideoPlayer::SetPresenter([&](Object& into, const VideoFrame& frame) {
        EXPECT_EQ(&into, target.Get());
        EXPECT_EQ(frame.pixels.size(), 64u * 48u * 4u);
        shown.push_back(frame.index);
    });
    auto object = SceneObject::Create("screen");
    auto& player = object->AddComponent<VideoPlayer>();
    player.SetUrl((folder / "clip.mp4").string());
    player.targetTexture = target;
    player.prepareCompleted.Add([this](VideoPlayer* p) {
        ++prepared;
        EXPECT_EQ(p->width(), 64);
    });
    player.Play();
    // Play only asks for the preparation; the next frame of the loop completes it.
    EXPECT_FALSE(player.isPrepared());
    RunFor(kStep, kStep);
    EXPECT_TRUE(player.isPrepared());
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player.frameCount(), 10);
    // `auto` makes a copy, so the comparison below still has the first picture after the player
    // has moved on.
    auto first = player.currentFrame().pixels;
    EXPECT_EQ(player.frame(), 0);
    RunFor(0.5, kStep);
    EXPECT_NEAR(player.time(), 0.5, 1e-6);
    EXPECT_EQ(player.frame(), 5);
    EXPECT_NE(player.currentFrame().pixels, first);
    ASSERT_FALSE(shown.empty());
    // Sorted allows repeats, so the same frame may be presented on more than one step, but never
    // an earlier one after a later one.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 5);
    VideoPlayer::SetPresenter(nullptr);
}

TEST_F(VideoTest, DoubleSpeedEndsInHalfTheTimeAndTheEndFiresOnce) {
    for (float speed : {1.0f, 2.0f}) {
        // Both speeds run in one fixture, so this count starts over for each. `prepared` is left
        // to add up, hence the 2 at the end.
        ends = 0;
        auto object = SceneObject::Create("screen");
        auto& player = Player(object);
        player.SetPlaybackSpeed(speed);
        float start = Time::unscaledTime();
        player.Play();
        // Longer than either playback, so an end event that fired again would be counted.
        RunFor(2, kStep);
        EXPECT_EQ(ends, 1) << speed;
        // The extra step is the one spent preparing: about 1.05 seconds at normal speed and 0.55
        // at double, give or take one step and some float rounding.
        EXPECT_NEAR(endedAt - start, 1.0f / speed + kStep, kStep + 1e-4f) << speed;
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(player.frame(), 9);  // the last frame stays shown
    }
    EXPECT_EQ(prepared, 2);
}

TEST_F(VideoTest, PauseHoldsAndLoopingStartsAgain) {
    auto object = SceneObject::Create("screen");
    auto& player = Player(object);
    player.isLooping = true;
    player.Play();
    // Seven steps, the first of them spent preparing, so playback stands near 0.3 when paused.
    RunFor(0.35, kStep);
    player.Pause();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.isPaused());
    double heldTime = player.time();
    int64_t heldFrame = player.frame();
    RunFor(0.5, kStep);
    // Exact equality on purpose: a paused clock must not move at all.
    EXPECT_EQ(player.time(), heldTime);
    EXPECT_EQ(player.frame(), heldFrame);
    player.Play();
    RunFor(1.0, kStep);
    // From about 0.3, one more second passes the end once and lands near 0.3 of the second round,
    // around frame 3.
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_LT(player.frame(), 5);  // round again from the start
    RunFor(1.0, kStep);
    EXPECT_EQ(ends, 2);

    // Stopping closes the video; playing again prepares it anew.
    player.Stop();
    EXPECT_FALSE(player.isPrepared());
    // No video is open, so there is no current frame, not even frame 0.
    EXPECT_EQ(player.frame(), -1);
    player.Play();
    RunFor(0.3, kStep);
    // One preparation for the first Play and one after Stop; resuming from the pause did not add
    // another.
    EXPECT_EQ(prepared, 2);
    EXPECT_GE(player.frame(), 1);
}

TEST_F(VideoTest, BrokenOrMissingVideoIsANamedError) {
    // One input is a real file cut off after 64 bytes, the other 500 bytes that were never a
    // video.
    std::vector<uint8_t> damaged(bytes.begin(), bytes.begin() + 64);
    for (const auto& bad : {damaged, std::vector<uint8_t>(500, 7)}) {
        try {
            VideoClip::Read(bad, "Video/Skill/broken.mp4");
            ADD_FAILURE() << "read " << bad.size() << " bad bytes";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("Video/Skill/broken.mp4"), std::string::npos) << e.what();
        }
    }
    auto object = SceneObject::Create("screen");
    auto& player = object->AddComponent<VideoPlayer>();
    std::string error;
    player.errorReceived.Add([&](VideoPlayer*, const std::string& message) { error = message; });
    player.prepareCompleted.Add([this](VideoPlayer*) { ++prepared; });
    player.SetUrl((folder / "missing.mp4").string());
    // Unlike VideoClip::Read, which throws, a bad path is reported through errorReceived while the
    // loop runs.
    player.Play();
    RunFor(0.2, kStep);
    EXPECT_NE(error.find("missing.mp4"), std::string::npos) << error;
    EXPECT_FALSE(player.isPrepared());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(prepared, 0);
}

}  // namespace
}  // namespace mavo
