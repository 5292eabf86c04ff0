#pragma once
// Screen fit on the UI root: `UIMatchUtil` chooses how the root scales and shows side bars
// on wide screens; `UIAutoSetSceneSize` sizes a backdrop to cover the screen;
// `UIAnchorAutoUpdate` keeps a per-frame anchor counter.

#include <vector>

#include "platform/engine/component.h"

namespace mavo {

class UITexture;

class UIMatchUtil : public Behaviour {
public:
    int width = 1440;
    int height = 720;
    float baseHeightThreshold = 2;
    Handle<UITexture> leftMask;
    Handle<UITexture> rightMask;

    void Apply();
    void UpdateNow() { Apply(); }
    void OnCreate() override;
    void Update() override;

private:
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};

class UIAutoSetSceneSize : public Behaviour {
public:
    bool stretch = false;
    int padding = 0;

    void Execute();
    void OnCreate() override { Execute(); }
};

class UIAnchorAutoUpdate : public Behaviour {
public:
    static inline std::vector<UIAnchorAutoUpdate*> list;
    static inline int lastFrame = -1;
    int updateDelayCount = 6;
    int defaultUpdateAnchorsFrame = 6;

    /// Resets every counter, at most once per frame.
    static void UpdateAll();
    void InvalidUpdateAnchors() { updateDelayCount = defaultUpdateAnchorsFrame; }
    bool CanUpdate();

    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace mavo
