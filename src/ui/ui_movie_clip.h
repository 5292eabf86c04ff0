#pragma once
// `UIMovieClip`: plays a sprite through a list of frames, each a sprite name and a local
// position, forwards or (with a negative frame rate) backwards, once or looping.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/callback.h"

namespace mavo {

class UISprite;

class UIMovieClip : public Behaviour {
public:
    struct FrameData {
        int32_t fx = 0;
        int32_t fy = 0;
        std::string key;
    };

    Callback<void()> onPlayComplete;
    /// Frames per second; negative plays backwards, 0 holds the frame.
    float framerate = 30;
    bool ignoreTimeScale = true;
    bool loop = true;
    /// Make the sprite pixel-perfect on every frame.
    bool isSnap = true;
    Ref<List<FrameData>> frames = Make<List<FrameData>>();

    void Play();
    void Pause() { SetEnabled(false); }
    void ResetToBeginning();
    float totalTime() const;
    bool isPlaying() const { return enabled(); }
    int frameIndex() const { return mIndex; }

    void OnStart() override { Play(); }
    void Update() override;

private:
    float Now() const;
    void ShowFrame();
    Handle<UISprite> uiSprite;
    int mIndex = 0;
    float mUpdate = 0;
};

}  // namespace mavo
