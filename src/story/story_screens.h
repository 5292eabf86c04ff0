#pragma once
// The story's host screens: the black or white text screen, the eye-blink screen and the
// story video screen. Each is a module opened and closed through "HANDLE_MODULE" under its
// own name and closes itself after a time, by the same request. Their view parts are found
// by name in the view.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/module.h"

namespace mavo {

class SceneObject;
class TweenAlpha;
class UILabel;
class UISprite;
class UIVideoPlayer;

/// A text on black ("yingmuzhezhao", white text) or on white ("white", black text) that
/// fades in over half its time and closes after it.
class StoryBlackScreenUI final : public Module {
public:
    static constexpr const char* moduleName = "StoryBlackScreenUI";

    Handle<UISprite> Sprite_BgUp;
    Handle<TweenAlpha> Sprite_BgUp_Tween;
    Handle<UILabel> m_label_content;
    uint32_t ticjId = 0;

    void ModuleAwake() override;
    /// data: [seconds, white flag, text, …]
    void Show(const Value& data) override;
    void Close() override;

private:
    void CancelTimer();
};

/// Two lids, the lower one the upper mirrored, sized to cover the screen; closes 4.9 s
/// after it opens, whatever it is shown with.
class StoryEyesBlinkUI final : public Module {
public:
    static constexpr const char* moduleName = "StoryEyesBlinkUI";
    static constexpr float kBlinkSeconds = 4.9f;

    void ModuleAwake() override;
    void Show(const Value& data) override;
    void Close() override {}
};

/// A full-screen movie with a close button; closes itself at the node's time, at the
/// video's end or on the button, and then lets the plot go on.
class StoryVideoPlayerUI final : public Module {
public:
    static constexpr const char* moduleName = "StoryVideoPlayerUI";

    /// The video widget of the part "UIVideoPlayer"; it announces "VIDEO_PLAYER_END" when a
    /// video ends or is ended.
    Handle<UIVideoPlayer> uiVideoPlayer;
    uint32_t tickId = 0;
    std::map<std::string, std::function<void(const Value&)>, std::less<>> m_dicRegHandle;
    std::string url;

    void ModuleAwake() override;
    std::optional<std::vector<std::string>> GetListNotificationInterests() override;
    void HandleNotification(const mvc::Notification& notification) override;
    /// data: [milliseconds, movie name]
    void Show(const Value& data) override;
    void Close() override;

    /// Close button, end of the video, timer: closes the screen and lets the plot go on.
    void OnClose();

private:
    void CancelTimer();

    bool closing_ = false;
};

}  // namespace mavo
