// Videos and loaded pictures in views: a video file plays into a texture sized by the UI
// root's height and announces its start and end; pictures show the last one asked for; clip
// templates play once they arrive.

#include "core/app_facade.h"
#include "lua_host/lua_facade.h"
#include "media_world.h"
#include "platform/media/video_player.h"
#include "platform/mvc/mediator.h"
#include "platform/toolkit/ui_sprite.h"
#include "ui/auto_load_image.h"
#include "ui/ui_movie_clip.h"
#include "ui/ui_video_player.h"
#include "update/asset_version.h"

namespace mavo::testing {
namespace {

/// Counts the facade's "VIDEO_PLAYER_END".
class EndCounter : public mvc::SimpleMediator {
public:
    EndCounter() : mvc::SimpleMediator("TestVideoEnds") {}
    // The facade passes a mediator only the notifications it lists here, so the handler can count
    // without looking at the name.
    std::vector<std::string> ListNotificationInterests() const override { return {"VIDEO_PLAYER_END"}; }
    void HandleNotification(const mvc::Notification&) override { ++ends; }
    int ends = 0;
};

// Gives the tests a film, pictures and templates of their own, and two independent records of what
// is announced: the mediator counts ends on the C++ side, while a Lua callback keeps the names in
// order of arrival.
class MediaVideo : public MediaWorld {
protected:
    // Called from the base SetUp before the harness is built from these folders, so whatever a
    // test wants in the package must be written here.
    void WriteSources(const fs::path& extra) override {
        // 16:9, so a root 720 units high shows it 1280 wide.
        const std::string video = (extra / "Video" / "Story" / "wide.mp4").string();
        fs::create_directories(extra / "Video" / "Story");
        // Needs ffmpeg on the path. The film lasts 0.6 seconds at 15 frames a second, about 9
        // frames, long enough to be seen and short enough to wait for its end.
        ASSERT_EQ(std::system(
                      ("ffmpeg -loglevel error -y -f lavfi -i color=c=red:size=192x108:rate=15:duration=0.6 "
                       "-pix_fmt yuv420p " +
                       video)
                          .c_str()),
                  0);
        WritePicture(extra / "Texture" / "red.png", Color::red());
        WritePicture(extra / "Texture" / "green.png", Color::green());
        // A texture widget whose template names a plain picture of its bundle.
        WritePicture(extra / "UI" / "Logo.mavo3d" / "picture.png", Color::red());
        Write(extra / "UI" / "Logo.mavo3d" / "Logo.prefab",
              R"({"name": "Logo", "components": [{"type": "UITexture", "fields": {"mainTexture": "picture.png"}}]})");
        // The template says not to loop, so a looping clip in the test below can only have got
        // that flag from its loader.
        Write(
            extra / "UI" / "Clip.mavo3d" / "Clip.prefab",
            R"({"name": "Clip", "components": [{"type": "UISprite"}, {"type": "UIMovieClip", "fields": {"loop": false, "framerate": 30}}]})");
    }
    static void WritePicture(const fs::path& path, Color c) {
        fs::create_directories(path.parent_path());
        std::vector<uint8_t> rgba;
        // One pass per pixel of the 8 by 4 picture, with four bytes each and full alpha. The tests
        // recognise the picture by its width of 8, so keep that in step with them.
        for (int i = 0; i < 8 * 4; ++i) {
            rgba.insert(rgba.end(), {static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255),
                                     static_cast<uint8_t>(c.b * 255), 255});
        }
        ASSERT_TRUE(GraphicsDevice::WritePng(path, 8, 4, rgba));
    }
    void SetUp() override {
        MediaWorld::SetUp();
        GameVars::streamingAssetUrl = game->Package().string() + "/";
        GameVars::localCacheAssetPath = (game->Data() / "Assets").string() + "/";
        // Start-up may already have installed a facade; a new one is made only when there is none,
        // since the counter has to be registered with it.
        if (!AppFacade::instance()) mvc::Facade::Install(Make<AppFacade>());
        counter = Make<EndCounter>();
        AppFacade::instance()->RegisterMediator(counter);
        // The list is a Lua global so that Notices can read it from a later chunk.
        Lua("notices = {} LuaFacade.fnNotification = function(name) notices[#notices + 1] = name end");
    }
    void TearDown() override {
        // Removal goes by the name the counter gave its base constructor, so the two strings must
        // match.
        AppFacade::instance()->RemoveMediator("TestVideoEnds");
        // The callback belongs to the game's Lua state, so it is cleared before the base tear-down
        // destroys the game.
        LuaFacade::fnNotification = nullptr;
        MediaWorld::TearDown();
    }
    std::string Notices() { return LuaText("table.concat(notices, ',')"); }
    Ref<EndCounter> counter;
};

TEST_F(MediaVideo, AVideoPlaysIntoATextureAsHighAsTheRootAndAnnouncesItsEnd) {
    SceneObject& screen = Child(*uiRoot, "video");
    screen.AddComponent<UIPanel>();
    auto& texture = screen.AddComponent<UITexture>();
    // Starts hidden, so that finding it enabled later proves the player switched it on.
    texture.SetEnabled(false);
    auto& player = screen.AddComponent<UIVideoPlayer>();
    player.targetRenderTexture = Handle<UITexture>(&texture);
    int ended = 0;
    player.endCallBack = [&] { ++ended; };
    player.Play("Video/Story/wide.mp4");
    ASSERT_TRUE(FramesUntil([&] { return Notices().find("VIDEO_PLAYER_START") != std::string::npos; }));
    // As high as the root, as wide as the film's shape asks.
    const int h = uiRoot->GetComponent<UIRoot>()->activeHeight();
    EXPECT_EQ(texture.height(), h);
    // The width is rounded up: at a height of 1280, 192 / 108 * 1280 is 2275.56, which gives 2276.
    EXPECT_EQ(texture.width(), static_cast<int>(std::ceil(192.0f / 108.0f * static_cast<float>(h))));
    EXPECT_TRUE(texture.enabled()) << "shown while it plays";
    Frames(3);
    Screenshot("media_video.png");
    // The tolerance is wider than the default because the film's conversion to yuv420p and its
    // compression shift the colours a little.
    EXPECT_TRUE(Near(At({0, 0, 0}), Color::red(), 0.2f)) << "the video's frames on screen";
    ASSERT_TRUE(FramesUntil([&] { return ended == 1; }));
    EXPECT_EQ(counter->ends, 1);
    // The whole string is compared, so a repeated or misplaced notice fails as well.
    EXPECT_EQ(Notices(), "VIDEO_PLAYER_START,VIDEO_PLAYER_END");
    EXPECT_FALSE(texture.enabled()) << "hidden at the end";

    // Ending with nothing playing still tells everyone.
    player.PlayEnd();
    EXPECT_EQ(counter->ends, 2);
}

TEST_F(MediaVideo, ADownloadedCopyInTheCachePlaysInsteadOfThePackagedOne) {
    // The packaged film is red; the copy the update fetched into the cache is green.
    AssetVersion* versions = AssetVersion::existing();
    const std::string item = "Video/Story/wide.mp4";
    // The cached file must carry the name the version list gives the item, or the plain item path
    // when no list exists; under another name the packaged red film would play.
    const fs::path cached =
        fs::path(GameVars::localCacheAssetPath) / (versions ? versions->GetMd5Name(item) : item);
    fs::create_directories(cached.parent_path());
    // The colour is given in hex because ffmpeg's own "green" is the darker 0x008000, too far from
    // full green for the check below.
    ASSERT_EQ(
        std::system(("ffmpeg -loglevel error -y -f lavfi -i color=c=0x00FF00:size=192x108:rate=15:duration=0.6 "
                     "-pix_fmt yuv420p " +
                     cached.string())
                        .c_str()),
        0);
    SceneObject& screen = Child(*uiRoot, "video");
    screen.AddComponent<UIPanel>();
    auto& texture = screen.AddComponent<UITexture>();
    auto& player = screen.AddComponent<UIVideoPlayer>();
    player.targetRenderTexture = Handle<UITexture>(&texture);
    player.Play(item);
    // Read before any frame has run: Play itself chooses between the cached and the packaged file.
    EXPECT_EQ(fs::path(player.url), cached);
    ASSERT_TRUE(FramesUntil([&] { return Notices().find("VIDEO_PLAYER_START") != std::string::npos; }));
    Frames(3);
    EXPECT_TRUE(Near(At({0, 0, 0}), Color::green(), 0.25f)) << "the cached frames on screen";
}

TEST_F(MediaVideo, DestroyingAPlayingVideoEndsItOnce) {
    SceneObject& screen = Child(*uiRoot, "video");
    auto& texture = screen.AddComponent<UITexture>();
    auto& player = screen.AddComponent<UIVideoPlayer>();
    player.targetRenderTexture = Handle<UITexture>(&texture);
    player.Play("Video/Story/wide.mp4");
    // Waits until the film is really playing, so that the destruction interrupts it rather than a
    // pending start.
    ASSERT_TRUE(FramesUntil([&] { return player.videoPlayer && player.videoPlayer->isPlaying(); }));
    DestroyImmediate(&screen);
    // From here texture and player refer to destroyed components, so only the counter is read. The
    // extra frames give a second end the chance to show up.
    Frames(2);
    EXPECT_EQ(counter->ends, 1);
}

TEST_F(MediaVideo, OnlyTheLastPictureAskedForIsShown) {
    AutoLoadImage* image = AutoLoadImage::Create(&uiRoot->transform());
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->uiTexture.Get(), nullptr);
    int completed = 0;
    image->fnOnLoadComplete = [&] { ++completed; };
    image->Load("Texture/red.png");
    // No frame runs between the two requests, so the first is still unanswered when the second
    // replaces it.
    image->Load("Texture/green.png");
    ASSERT_TRUE(FramesUntil([&] { return completed > 0; }));
    // A late completion of the red picture would arrive in these frames and raise the count to 2
    // or change the texture.
    Frames(3);
    EXPECT_EQ(completed, 1);
    UIBitmap* shown = image->uiTexture->mainTexture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetPixel(0, 0), Color::green());
    EXPECT_EQ(image->uiTexture->width(), 8) << "pixel-perfect";
    // Asked again for a picture the loader holds, it shows at once.
    image->Load("Texture/red.png");
    // No frame has run since the request, so the picture must have been set within Load itself.
    EXPECT_EQ(image->uiTexture->mainTexture()->GetPixel(0, 0), Color::red());
}

TEST_F(MediaVideo, ATextureWidgetShowsAPlainPicture) {
    // Covers two routes to a picture: named by a template's field, and assigned by a script. The
    // last assignment offers an object that is no picture; pcall catches the error so the chunk
    // goes on, and select(2, ...) keeps its message for the check at the end.
    Lua(R"(
        local bundle = Engine.AssetBundle.LoadFromFile(Engine.Application.streamingAssetsPath .. "/UI/Logo.mavo3d")
        logo = bundle:LoadAsset("Logo"):Instantiate()
        picture = bundle:LoadAsset("picture")
        other = Engine.SceneObject("Other"):AddComponent(TypeOf(UITexture))
        other.mainTexture = picture
        other:MakePixelPerfect()
        refused = select(2, pcall(function() other.mainTexture = logo end))
    )");
    for (const char* name : {"Logo", "Other"}) {
        SceneObject* object = SceneObject::Find(name);
        ASSERT_TRUE(object) << name;
        UIBitmap* shown = object->GetComponent<UITexture>()->mainTexture();
        ASSERT_NE(shown, nullptr) << name;
        EXPECT_EQ(shown->width(), 8) << name;
        EXPECT_EQ(shown->GetPixel(0, 0), Color::red()) << name;
    }
    // Only "Other" called MakePixelPerfect, so only its widget size is tied to the picture; the
    // loop above measures the bitmap instead.
    EXPECT_EQ(SceneObject::Find("Other")->GetComponent<UITexture>()->width(), 8) << "pixel-perfect";
    EXPECT_NE(LuaText("refused").find("is no picture"), std::string::npos) << LuaText("refused");
}

TEST_F(MediaVideo, AClipAskedToPlayBeforeItArrivesPlaysWhenItDoes) {
    AutoLoadMovieClip* clip = AutoLoadMovieClip::Create(&uiRoot->transform());
    ASSERT_NE(clip, nullptr);
    // Set before any clip exists; the loader has to keep it and pass it to the sprite that
    // arrives.
    clip->depth = 7;
    Frames(1);
    EXPECT_TRUE(clip->isPlaying) << "auto-play without a clip to load";
    EXPECT_TRUE(clip->isLoop);
    clip->Load("UI/Clip.mavo3d");
    // Loading takes frames, and movieClip stays null until the clip is there, so it must not be
    // read earlier.
    ASSERT_TRUE(FramesUntil([&] { return clip->movieClip.Get() != nullptr; }));
    EXPECT_TRUE(clip->movieClip->isPlaying());
    EXPECT_TRUE(clip->movieClip->loop) << "with the loop flag it was asked for";
    EXPECT_EQ(clip->movieClip->GetComponent<UISprite>()->depth(), 7);
    clip->Stop();
    // Stop reaches the loaded clip and also turns off autoPlay on the loader.
    EXPECT_FALSE(clip->movieClip->isPlaying());
    EXPECT_FALSE(clip->autoPlay);
    int failed = 0;
    clip->fnIOError = [&] { ++failed; };
    clip->Load("UI/Missing.mavo3d");
    // A bundle that does not exist ends in the error callback, so a caller is not left waiting.
    ASSERT_TRUE(FramesUntil([&] { return failed == 1; }));
}

}  // namespace
}  // namespace mavo::testing
