#pragma once
// `SkillVideoPlayerUI`: the window that plays a skill's pre-rendered cut-in over the fight
// when a video event opens it. It plays at the fight speed, fades in and out over a dark
// background, and its close button skips the video (the video event then stops waiting).
// `SkillVideoPlayer` is a sibling component that renders a video at the UI's height.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/module.h"

namespace mavo {

class SceneObject;
class UISprite;
class UITexture;
class UIVideoPlayer;
class VideoPlayer;

class SkillVideoPlayerUI final : public Module {
public:
    static constexpr const char* kModuleName = "SkillVideoPlayerUI";

    std::map<std::string, std::function<void(const Value&)>> m_dicRegHandle;
    Handle<UIVideoPlayer> uiVideoPlayer;
    std::string url;
    Handle<UISprite> bg;
    Handle<SceneObject> btnClose;
    /// 1 showing, 2 fading out.
    int step = 1;
    float countTime = 0;
    float cgTime = 0;
    float tweenTime = 0;

    void ModuleAwake() override;
    std::optional<std::vector<std::string>> GetListNotificationInterests() override;
    void HandleNotification(const mvc::Notification& notification) override;
    void Show(const Value& data) override;
    void Close() override;
    void Update() override;
    void ResetAlpha();
    void OnClickClose();

private:
    void Fade(float from, float to);
};

class SkillVideoPlayer final : public Behaviour {
public:
    Handle<UISprite> bg;
    Handle<VideoPlayer> videoPlayer;
    Handle<UITexture> targetRenderTexture;

    void SetData(float movieWidth, float movieHeight);
};

}  // namespace mavo
