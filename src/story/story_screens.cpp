#include "story/story_screens.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "assets/url_manager.h"
#include "core/app_facade.h"
#include "core/game_vars.h"
#include "core/notice_const.h"
#include "core/tick_utils.h"
#include "platform/engine/application.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/mvc/notification.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_event_listener.h"
#include "platform/toolkit/ui_label.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_sprite.h"
#include "platform/toolkit/ui_tweener.h"
#include "story/story_screen_requests.h"
#include "ui/tip_center.h"
#include "ui/ui_video_player.h"

namespace mavo {

namespace {

// A part of a screen's view by its name in the view's storage (a descendant of that name
// while the storage is not there).
SceneObject* FindPart(SceneObject& view, const std::string& name) { return TipLinks::FindStored(view, name); }

template <class T>
T* FindPartAs(SceneObject& view, const std::string& name) {
    SceneObject* part = FindPart(view, name);
    return part ? part->GetComponent<T>() : nullptr;
}

Value DataItem(const Value& data, int index) {
    auto* list = data.As<ListBase>();
    if (!list || index < 0 || index >= list->Count()) return Value();
    return list->GetValue(index);
}

// Items are read through their text, as the screens receive them from scripts too.
float ItemFloat(const Value& data, int index) {
    const std::string text = DataItem(data, index).ToString();
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

int ItemInt(const Value& data, int index) {
    const std::string text = DataItem(data, index).ToString();
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void CloseRequest(const std::string& moduleName) { StoryScreenRequests::Close(moduleName, Value(std::string())); }

uint32_t StartCloseTimer(float seconds, std::function<void()> close) {
    if (!GameVars::tickUtils) return 0;
    return GameVars::tickUtils->SetTimeOut(seconds, [close = std::move(close)](const Value&) { close(); });
}

void CancelTimer(uint32_t& id) {
    if (id != 0 && GameVars::tickUtils) GameVars::tickUtils->ClearForId(id);
    id = 0;
}

}  // namespace

// ---- StoryBlackScreenUI -------------------------------------------------------------------

void StoryBlackScreenUI::ModuleAwake() {
    SceneObject& view = sceneObject();
    if (SceneObject* bg = FindPart(view, "Sprite_BgUp")) {
        Sprite_BgUp = bg->GetComponent<UISprite>();
        Sprite_BgUp_Tween = bg->GetComponent<TweenAlpha>();
    }
    m_label_content = FindPartAs<UILabel>(view, "Label_Content");
}

void StoryBlackScreenUI::Show(const Value& data) {
    const float seconds = ItemFloat(data, 0);
    const bool white = ItemInt(data, 1) != 0;
    if (UISprite* sprite = Sprite_BgUp.Get()) sprite->SetSpriteName(white ? "white" : "yingmuzhezhao");
    if (UILabel* label = m_label_content.Get()) label->SetColor(white ? Color(0, 0, 0, 1) : Color(1, 1, 1, 1));
    CancelTimer();
    if (TweenAlpha* tween = Sprite_BgUp_Tween.Get()) tween->duration = seconds * 0.5f;
    if (UILabel* label = m_label_content.Get()) label->SetText(DataItem(data, 2).ToString());
    ticjId = StartCloseTimer(seconds, [] { CloseRequest(moduleName); });
}

void StoryBlackScreenUI::Close() { CancelTimer(); }

void StoryBlackScreenUI::CancelTimer() { mavo::CancelTimer(ticjId); }

// ---- StoryEyesBlinkUI ---------------------------------------------------------------------

void StoryEyesBlinkUI::ModuleAwake() {
    SceneObject& view = sceneObject();
    SceneObject* upper = FindPart(view, "Sprite_BgUp");
    SceneObject* lower = FindPart(view, "Sprite_BgDown");
    const float h = GameVars::uiRoot ? static_cast<float>(GameVars::uiRoot->activeHeight()) : 720.0f;
    const float w = static_cast<float>(Screen::width());
    const float v = static_cast<float>(std::max(Screen::height(), 1));
    // Lids cover the screen at any aspect: the lower lid is the upper one mirrored.
    const float d = std::max(w / v * h / 1280.0f, h / 720.0f) + 0.05f;
    if (upper) {
        const Vector3 s = upper->transform().localScale();
        upper->transform().SetLocalScale(Vector3(d, d, s.z));
    }
    if (lower) {
        const Vector3 s = lower->transform().localScale();
        lower->transform().SetLocalScale(Vector3(d, -d, s.z));
    }
}

void StoryEyesBlinkUI::Show(const Value&) {
    // The timer is not kept: an early close and a reopening within the blink are closed by it.
    StartCloseTimer(kBlinkSeconds, [] { CloseRequest(moduleName); });
}

// ---- StoryVideoPlayerUI -------------------------------------------------------------------

void StoryVideoPlayerUI::ModuleAwake() {
    m_dicRegHandle[NoticeConst::VIDEO_PLAYER_END] = [this](const Value&) { OnClose(); };
    SceneObject& view = sceneObject();
    if (SceneObject* part = FindPart(view, "UIVideoPlayer")) {
        UIVideoPlayer* player = part->GetComponent<UIVideoPlayer>();
        if (!player) player = &part->AddComponent<UIVideoPlayer>();
        // The movie shows on the part's own texture widget unless the template names another.
        if (!player->targetRenderTexture) player->targetRenderTexture = part->GetComponent<UITexture>();
        uiVideoPlayer = player;
    } else {
        Log::Error("StoryVideoPlayerUI: the view has no \"UIVideoPlayer\"");
    }
    // The backdrop covers the screen in the interface's own units, which are the screen's
    // pixels only when the root's active height happens to equal the screen's height.
    if (UISprite* bg = FindPartAs<UISprite>(view, "Bg")) {
        const Vector2 size = UIRoot::ViewSize(GameVars::uiRoot.Get());
        bg->SetDimensions(static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y)));
    } else
        Log::Error("StoryVideoPlayerUI: the view has no sprite \"Bg\"");
    if (SceneObject* button = FindPart(view, "Button_Close")) {
        Handle<StoryVideoPlayerUI> self(this);
        UIEventListener::Get(*button).host.onClick.Add(CallbackIdentity{this, {1, 0}}, [self](SceneObject*) {
            if (StoryVideoPlayerUI* screen = self.Get()) screen->OnClose();
        });
    } else {
        Log::Error("StoryVideoPlayerUI: the view has no \"Button_Close\"");
    }
}

std::optional<std::vector<std::string>> StoryVideoPlayerUI::GetListNotificationInterests() {
    return std::vector<std::string>{NoticeConst::VIDEO_PLAYER_END};
}

void StoryVideoPlayerUI::HandleNotification(const mvc::Notification& notification) {
    auto handler = m_dicRegHandle.find(notification.Name());
    if (handler != m_dicRegHandle.end()) handler->second(notification.Body());
}

void StoryVideoPlayerUI::Show(const Value& data) {
    const float milliseconds = ItemFloat(data, 0);
    if (UIVideoPlayer* player = uiVideoPlayer.Get()) player->Play(UrlManager::GetStoryMovieUrl(DataItem(data, 1).ToString()));
    CancelTimer();
    Handle<StoryVideoPlayerUI> self(this);
    tickId = StartCloseTimer(milliseconds / 1000.0f, [self] {
        if (StoryVideoPlayerUI* screen = self.Get()) {
            screen->tickId = 0;
            screen->OnClose();
        }
    });
}

void StoryVideoPlayerUI::Close() {
    // Ending playback announces the end once more, and that asks for a close again: the
    // request finds the screen gone, or this close still running.
    if (closing_) return;
    closing_ = true;
    CancelTimer();
    if (UIVideoPlayer* player = uiVideoPlayer.Get()) player->PlayEnd();
    closing_ = false;
}

void StoryVideoPlayerUI::OnClose() {
    CloseRequest(moduleName);
    AppFacade::instance()->SendNotification(NoticeConst::STORY_SKIP_SINGLE_STORY);
}

void StoryVideoPlayerUI::CancelTimer() { mavo::CancelTimer(tickId); }

}  // namespace mavo
