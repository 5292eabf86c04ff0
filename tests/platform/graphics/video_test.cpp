// Video frames shown in textures: an MP4 made by the ffmpeg tool, played by a video player
// with the frame loop on a fixed step, read back as pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "gl_fixture.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/graphics/video_presenter.h"
#include "platform/media/video_player.h"
#include "scratch.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

// Makes a short two-colour clip with ffmpeg for each test and plays it through the frame loop into
// textures. SetUp installs the presenter that carries decoded frames to the GPU, and RunFor moves
// playback on in fixed steps, so the colour expected at a given moment does not depend on the
// machine's speed.
class VideoTextureTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        folder = mavo::testing::ScratchFolder("video");
        fs::create_directories(folder);
        // Half a second of red, then half a second of blue.
        std::string command =
            "ffmpeg -hide_banner -loglevel error -y -f lavfi -i color=c=red:size=32x16:rate=10:duration=0.5 "
            "-f lavfi -i color=c=blue:size=32x16:rate=10:duration=0.5 -filter_complex concat=n=2:v=1 "
            "-c:v mpeg4 -q:v 2 -pix_fmt yuv420p " +
            (folder / "clip.mp4").string();
        ASSERT_EQ(std::system(command.c_str()), 0);
        Time::SetFixedFrameStep(0.05);
        InstallVideoPresenter();
    }
    void TearDown() override {
        // The presenter is removed before the base class closes the window and its GL context.
        VideoPlayer::SetPresenter(nullptr);
        fs::remove_all(folder);
        GlTest::TearDown();
    }
    void RunFor(double seconds) {
        // The small margin absorbs rounding in the repeated sum, so 0.2 s gives four frames and
        // not a fifth.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) FrameLoop::Instance().RunFrame(0.05);
    }
    fs::path folder;
};

TEST_F(VideoTextureTest, FramesReachATexture2DAndARenderTexture) {
    auto picture = Make<Texture2D>(1, 1);
    auto image = Make<RenderTexture>(4, 4, 0);
    std::vector<Ref<SceneObject>> screens;
    // The targets start at 1x1 and 4x4, so a width of 32 shows that the video resized them.
    for (Ref<Texture> target : {Ref<Texture>(picture), Ref<Texture>(image)}) {
        auto o = SceneObject::Create("screen");
        screens.push_back(o);
        auto& player = o->AddComponent<VideoPlayer>();
        player.SetUrl((folder / "clip.mp4").string());
        player.targetTexture = target;
        player.Play();
    }
    RunFor(0.2);
    EXPECT_EQ(picture->width(), 32) << "the texture takes the video's size";
    Color c = picture->GetPixel(16, 8);
    EXPECT_GT(c.r, 0.9f);
    EXPECT_LT(c.b, 0.1f);
    EXPECT_EQ(image->width(), 32);
    Rgba early = PixelAt(image->ReadPixels(), 32, 16, 8);
    // The codec is lossy, so the test asks for nearly full red instead of 255.
    EXPECT_GT(early.r, 230) << early;
    // Playback goes from 0.2 s to 0.8 s, well inside the blue half that starts at 0.5 s.
    RunFor(0.6);
    Rgba late = PixelAt(image->ReadPixels(), 32, 16, 8);
    EXPECT_GT(late.b, 230) << late;
    EXPECT_LT(late.r, 25) << late;
}

}  // namespace
}  // namespace mavo::testing
