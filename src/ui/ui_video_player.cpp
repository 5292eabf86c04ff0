/*
 * Plays one video at a time into a render texture on a widget, driven by the events of a
 * `VideoPlayer` component. `Play` picks the source and either starts a download or goes straight
 * to `PlayFile`, which only prepares the video. Playback begins later, in `PrepareCompleted`, and
 * ends through `ReachedEnd` or a direct call of `PlayEnd`. `OnCreate` has to run before a file can
 * play, since it finds the player and connects both events.
 */
#include "ui/ui_video_player.h"

#include <cmath>
#include <filesystem>

#include "core/app_facade.h"
#include "core/game_vars.h"
#include "lua_host/lua_facade.h"
#include "platform/engine/scene_object.h"
#include "platform/media/video_player.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_sprite.h"
#include "ui/ui_tools.h"
#include "update/asset_version.h"
#include "update/http_dld_file.h"

namespace mavo {
namespace {

constexpr const char* kVideoStart = "VIDEO_PLAYER_START";
constexpr const char* kVideoEnd = "VIDEO_PLAYER_END";

/// Every occurrence of the file-scheme prefix removed, when the address starts with it.
std::string WithoutFilePrefix(std::string address) {
    const std::string& prefix = GameVars::fileStr;
    // An empty prefix is ruled out first, because any text starts with it. The lookup with
    // `std::filesystem::exists` needs a plain path, without a scheme.
    if (!prefix.empty() && address.starts_with(prefix)) address = text::ReplaceAll(std::move(address), prefix, "");
    return address;
}

/// The texture size for a video of `width` x `height` shown `rootHeight` UI units high.
std::pair<int, int> TextureSize(int width, int height, int rootHeight) {
    // The width follows the video's shape and is rounded up: 500 x 400 shown 721 high gives 1.25 *
    // 721 = 901.25, so 902 x 721.
    int h = rootHeight;
    // Single precision, as the widget's sizes are; a missing size gives no finite width.
    const float w = std::ceil(static_cast<float>(width) / static_cast<float>(height) * static_cast<float>(h));
    // A video height of 0 makes the quotient infinite or NaN, which falls back to 1440. A root
    // height of 0 makes `w` 0 or NaN, so the result is then 1440 x 720 whatever the video's shape.
    int outW = std::isfinite(w) && w >= 1 ? static_cast<int>(std::min(w, 16384.0f)) : 1440;
    if (h < 1) h = 720;
    return {outW, h};
}

}  // namespace

void UIVideoPlayer::OnCreate() {
    VideoPlayer* player = GetComponent<VideoPlayer>();
    if (!player) player = &sceneObject().AddComponent<VideoPlayer>();
    videoPlayer = Handle<VideoPlayer>(player);
    player->prepareCompleted.Add(this, &UIVideoPlayer::PrepareCompleted);
    player->loopPointReached.Add(this, &UIVideoPlayer::ReachedEnd);
}

void UIVideoPlayer::Play(const std::string& path) {
    AssetVersion* versions = AssetVersion::existing();
    const std::string remote = versions ? versions->GetRemoteUrl(path).value_or("") : std::string();
    if (!remote.empty()) {
        // Outdated: fetch it into the cache first, then play the fresh copy from there.
        url = remote;
        // Set before the load starts, as `DownloadCompleted` compares against it. After `Play` for
        // A and then for B, a late completion of A no longer matches and is dropped.
        pendingItem_ = path;
        // The download can outlast this component, so the callback keeps a handle and asks it
        // again on arrival.
        Handle<UIVideoPlayer> self(this);
        HttpDldFile::instance().Load(
            path,
            [self](const std::string& item) {
                if (UIVideoPlayer* p = self.Get()) p->DownloadCompleted(item);
            },
            [](const std::string& item, const std::string& error) {
                Log::Error(text::Format("Load story video error : {0}, {1}", item, error));
            });
        return;
    }
    pendingItem_.clear();
    const std::string name = versions ? versions->GetMd5Name(path) : path;
    const std::string candidate = WithoutFilePrefix(GameVars::localCacheAssetPath + name);
    Log::Info(candidate);
    std::error_code error;
    PlayFile(std::filesystem::exists(candidate, error) ? candidate
                                                       : WithoutFilePrefix(GameVars::streamingAssetUrl + name));
}

void UIVideoPlayer::DownloadCompleted(const std::string& item) {
    if (item != pendingItem_) return;
    pendingItem_.clear();
    // The version table marks the copy current only after this call, so the fresh file is
    // found by the server's cache name.
    AssetVersion* versions = AssetVersion::existing();
    const std::string name = versions ? versions->ServerFileMd5FromUrl(item).value_or("") : item;
    PlayFile(WithoutFilePrefix(GameVars::localCacheAssetPath + (name.empty() ? item : name)));
}

void UIVideoPlayer::PlayFile(const std::string& address) {
    url = address;
    VideoPlayer* player = videoPlayer.Get();
    if (!player) return;
    try {
        if (player->isPlaying()) player->Stop();
        player->SetUrl(url);
        player->Prepare();
    } catch (const std::exception&) {
        Log::Info("视频播放失败 VideoUrl:" + url);
    }
}

void UIVideoPlayer::PrepareCompleted(VideoPlayer* player) {
    if (!player) return;
    UIRoot* root = GameVars::uiRoot.Get();
    const auto [w, h] = TextureSize(player->width(), player->height(), root ? root->activeHeight() : 0);
    texture_ = Make<RenderTexture>(w, h, 10);
    texture_->SetName("UIVideoPlayer");
    // The player gets its target and the widget its picture before `Play`, so the first frames
    // already have somewhere to go.
    player->targetTexture = Ref<Object>(texture_.Get());
    if (UITexture* widget = targetRenderTexture.Get()) {
        auto shown = Make<UIBitmap>();
        shown->ShowLive(Ref<Object>(texture_.Get()), w, h);
        widget->SetMainTexture(shown);
        widget->SetDimensions(w, h);
        widget->SetEnabled(true);
    }
    player->Play();
    // Set before the notification, so that a script ending the video in its handler leaves the
    // flag false.
    playing_ = true;
    LuaFacade::SendNotification(kVideoStart);
}

// The callback runs while `playing_` is still true; the end notifications follow it.
void UIVideoPlayer::ReachedEnd(VideoPlayer*) {
    if (endCallBack) endCallBack();
    PlayEnd();
}

void UIVideoPlayer::PlayEnd() {
    playing_ = false;
    if (VideoPlayer* player = videoPlayer.Get()) player->Stop();
    if (UITexture* widget = targetRenderTexture.Get()) widget->SetEnabled(!finishHide);
    if (AppFacade* facade = AppFacade::instance()) facade->SendNotification(kVideoEnd);
    LuaFacade::SendNotification(kVideoEnd);
}

void UIVideoPlayer::Pause() {
    if (VideoPlayer* player = videoPlayer.Get()) player->Pause();
}

void UIVideoPlayer::Continue() {
    if (VideoPlayer* player = videoPlayer.Get()) player->Play();
}

void UIVideoPlayer::SetSpeed(float value) {
    if (VideoPlayer* player = videoPlayer.Get()) player->SetPlaybackSpeed(value);
}

// A video cut off by destruction still announces its end, paused or not, since `Pause` leaves
// `playing_` set. `endCallBack` is not run on this way out.
void UIVideoPlayer::OnDestroy() {
    // The video player on the same object may have stopped already as it was disabled.
    if (playing_ && videoPlayer) PlayEnd();
    targetRenderTexture = {};
    videoPlayer = {};
}

}  // namespace mavo
