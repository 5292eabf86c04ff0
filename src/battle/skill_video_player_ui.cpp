/*
 * Runs the cut-in window from opening to close: Show starts the video and scales its times,
 * ResetAlpha fades the picture in, and Update counts playing time until the fade-out is due. Both
 * fades go through Fade, which drives the background and the video together. The close button
 * raises a shared skip flag and asks FightWindows to close the window. SetData, on a separate
 * component, sizes a render target to the UI height and shows it in a widget.
 */
#include "battle/skill_video_player_ui.h"

#include <cmath>

#include "assets/url_manager.h"
#include "battle/fight_windows.h"
#include "battle/game_scene_mgr.h"
#include "battle/linear_tween.h"
#include "core/game_vars.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/texture.h"
#include "platform/media/video_player.h"
#include "platform/records/record.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_bitmap.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_tweener.h"
#include "ui/tip_center.h"
#include "ui/ui_storage.h"
#include "ui/ui_video_player.h"

namespace mavo {

namespace {

constexpr const char* kVideoEnd = "VIDEO_PLAYER_END";

/// The fight speed the window plays at; a speed of 0 or less counts as normal.
float FightSpeed() {
    // Show divides by this value, so it has to stay above zero.
    return GameSceneMgr::fightSpeed > 0 ? GameSceneMgr::fightSpeed : 1.0f;
}

/// A part of the view as a component: the storage may hold the component itself or its
/// object; a view without a storage names its parts by its children.
template <class T>
T* StoredPart(SceneObject& view, const char* key) {
    UIStorage* storage = view.GetComponent<UIStorage>();
    if (T* component = storage ? dynamic_cast<T*>(storage->GetObject(key)) : nullptr) return component;
    SceneObject* holder = TipLinks::FindStored(view, key);
    return holder ? holder->GetComponent<T>() : nullptr;
}

}  // namespace

void SkillVideoPlayerUI::ModuleAwake() {
    m_dicRegHandle[kVideoEnd] = [](const Value&) {};
    SceneObject& view = GetView();
    uiVideoPlayer = StoredPart<UIVideoPlayer>(view, "UIVideoPlayer");
    bg = StoredPart<UISprite>(view, "Bg");
    btnClose = TipLinks::FindStored(view, "Button_Close");
    if (!uiVideoPlayer) Log::Error("SkillVideoPlayerUI: the view has no \"UIVideoPlayer\"");
    if (SceneObject* button = btnClose.Get()) {
        // The button's callback keeps a handle rather than `this`, so a click that arrives after
        // the window is gone does nothing.
        Handle<SkillVideoPlayerUI> self(this);
        UIEventListener::Get(*button).onClick = [self](SceneObject*) {
            if (SkillVideoPlayerUI* window = self.Get()) window->OnClickClose();
        };
    }
}

std::optional<std::vector<std::string>> SkillVideoPlayerUI::GetListNotificationInterests() {
    return std::vector<std::string>{kVideoEnd};
}

void SkillVideoPlayerUI::HandleNotification(const mvc::Notification& notification) {
    Module::HandleNotification(notification);
    if (auto it = m_dicRegHandle.find(std::string(notification.Name())); it != m_dicRegHandle.end()) {
        it->second(notification.Body());
    }
}

void SkillVideoPlayerUI::Show(const Value& data) {
    auto* record = data.As<Record>();
    if (!record) return;
    const float speed = FightSpeed();
    // The record's times are for normal speed. At fight speed 2 a `cgTime` of 6 becomes 3,
    // matching a video that also plays twice as fast.
    cgTime = static_cast<float>(record->GetNumber("cgTime")) / speed;
    tweenTime = static_cast<float>(record->GetNumber("tweenTime")) / speed;
    if (UIVideoPlayer* player = uiVideoPlayer.Get()) {
        player->Play(UrlManager::GetSkillMovieUrl(record->GetText("cgUrl")));
        player->SetSpeed(speed);
    }
    // Comes last because the fade-in it starts reads the `tweenTime` set above.
    ResetAlpha();
}

void SkillVideoPlayerUI::Close() {
    if (UIVideoPlayer* player = uiVideoPlayer.Get()) player->PlayEnd();
}

void SkillVideoPlayerUI::ResetAlpha() {
    step = 1;
    countTime = 0;
    Fade(0, 1);
}

void SkillVideoPlayerUI::Update() {
    UIVideoPlayer* player = uiVideoPlayer.Get();
    VideoPlayer* video = player ? player->videoPlayer.Get() : nullptr;
    // Time counts only while the video is playing, so a slow start does not bring the fade-out
    // forward.
    if (!video || !video->isPlaying()) return;
    countTime += Time::deltaTime();
    // With `cgTime` 3 and `tweenTime` 0.5 the fade-out starts once the count passes 2.5 and so
    // ends about when the video does. Moving `step` to 2 keeps later frames from restarting it.
    if (countTime > cgTime - tweenTime && step == 1) {
        step = 2;
        Fade(1, 0);
    }
}

void SkillVideoPlayerUI::Fade(float from, float to) {
    if (UISprite* background = bg.Get())
        PlayLinearTween<TweenAlpha>(background->sceneObject(), from, to, tweenTime);
    UIVideoPlayer* player = uiVideoPlayer.Get();
    if (UITexture* texture = player ? player->targetRenderTexture.Get() : nullptr) {
        PlayLinearTween<TweenAlpha>(texture->sceneObject(), from, to, tweenTime);
    }
}

void SkillVideoPlayerUI::OnClickClose() {
    // Set before the close, so whatever the close runs already sees the skip.
    GameSceneMgr::isSkipCG = true;
    FightWindows::Close(kModuleName);
}

void SkillVideoPlayer::SetData(float movieWidth, float movieHeight) {
    UIRoot* root = GameVars::uiRoot.Get();
    const int height = root ? root->activeHeight() : 0;
    if (height <= 0 || movieHeight <= 0) return;
    // Keeps the movie's aspect ratio and rounds a fraction up: a 1000 by 700 movie on a UI 720
    // high gives 1028.57, so 1029.
    const int width = static_cast<int>(std::ceil(movieWidth / movieHeight * static_cast<float>(height)));
    Ref<RenderTexture> texture = Make<RenderTexture>(width, height, 10);
    // Player and widget are given the same texture: one draws into it, the other shows it through
    // a live bitmap.
    if (VideoPlayer* player = videoPlayer.Get()) player->targetTexture = Ref<Object>(texture.Get());
    if (UITexture* widget = targetRenderTexture.Get()) {
        Ref<UIBitmap> shown = Make<UIBitmap>();
        shown->ShowLive(Ref<Object>(texture.Get()), width, height);
        widget->SetMainTexture(shown);
        widget->SetDimensions(width, height);
    }
    if (UISprite* background = bg.Get()) background->sceneObject().SetActive(true);
}

}  // namespace mavo
