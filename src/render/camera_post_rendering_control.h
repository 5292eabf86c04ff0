#pragma once
// `CameraPostRenderingControl`: on the main camera's object, decides which cameras of the
// main stack may run post-processing. When a base camera draws into a texture every overlay
// of the stack is filtered; otherwise only the highest overlay whose switch is on keeps it.

#include "platform/engine/component.h"

namespace mavo {

class CameraPostRenderingControl final : public Behaviour {
public:
    /// Message handlers: a camera joined or left the main stack, or began drawing into a texture.
    void OnCameraStackChange() { OnCameraRenderChange(); }
    void OnCameraRenderChange();
    void TestChange() { OnCameraRenderChange(); }
    void CheckMainCameraStack(bool hasRenderPost);
};

}  // namespace mavo
