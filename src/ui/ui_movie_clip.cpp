/*
 * Steps a sprite through its frames, with the component's enabled flag as the playing state: Play
 * switches it on; Pause, an empty list, a missing sprite or the end of a single run switch it off.
 * ShowFrame applies the frame at mIndex and sets mUpdate, the time Update waits for.
 */
#include "ui/ui_movie_clip.h"

#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/toolkit/ui_sprite.h"

namespace mavo {

float UIMovieClip::Now() const {
    return static_cast<float>(ignoreTimeScale ? Time::realtimeSinceStartup() : Time::time());
}

float UIMovieClip::totalTime() const {
    // 15 frames at 30 give 0.5 seconds; at -30 the result is -0.5.
    return framerate == 0 ? 0.0f : static_cast<float>(frames ? frames->Count() : 0) / framerate;
}

void UIMovieClip::Play() {
    if (!frames || frames->Count() == 0) return;
    mIndex = framerate < 0 ? frames->Count() - 1 : 0;
    SetEnabled(true);
    ShowFrame();
}

void UIMovieClip::ResetToBeginning() {
    if (!frames || frames->Count() == 0) return;
    mIndex = framerate < 0 ? frames->Count() - 1 : 0;
    ShowFrame();
}

void UIMovieClip::ShowFrame() {
    if (!uiSprite) uiSprite = GetComponent<UISprite>();
    UISprite* sprite = uiSprite.Get();
    if (!sprite) {
        SetEnabled(false);
        return;
    }
    // Counted from now, so after a slow frame the clip runs late and does not skip.
    if (framerate != 0) mUpdate = Now() + std::fabs(1 / framerate);
    const FrameData& frame = (*frames)[mIndex];
    sprite->SetSpriteName(frame.key);
    const Vector3 p = transform().localPosition();
    transform().SetLocalPosition({static_cast<float>(frame.fx), static_cast<float>(frame.fy), p.z});
    if (isSnap) sprite->MakePixelPerfect();
}

void UIMovieClip::Update() {
    if (!frames || frames->Count() == 0) {
        SetEnabled(false);
        return;
    }
    if (framerate == 0 || Now() <= mUpdate) return;
    mIndex += framerate < 0 ? -1 : 1;
    const int count = frames->Count();
    if (loop) {
        // Adding count handles backward play: with 10 frames, -1 becomes 9.
        mIndex = (mIndex % count + count) % count;
        ShowFrame();
    } else if (mIndex >= 0 && mIndex < count) {
        ShowFrame();
    } else {
        mIndex = mIndex < 0 ? 0 : count - 1;
        SetEnabled(false);
        // Called last, so a handler that calls Play is not switched off again.
        onPlayComplete();
    }
}

}  // namespace mavo
