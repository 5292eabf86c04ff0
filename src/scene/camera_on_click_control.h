#pragma once
// `CameraOnClickControl`: a UI area that shows the picture of a scene camera (a "sceneBG"
// texture fed by the camera's render texture) and turns clicks on that picture into clicks
// on the scene: "UISCENEBOX_CLICKED" with a box's name or "CHARACTER_CLICKED" with a
// character's id, to the scripts.

#include "platform/engine/component.h"
#include "platform/toolkit/ui_event_handler.h"

namespace mavo {

class Camera;

class CameraOnClickControl final : public Behaviour, public UIEventHandler {
public:
    static constexpr const char* kPictureName = "sceneBG";

    /// The camera whose picture the area shows; the first camera under the parent when unset.
    Handle<Camera> bindCamera;
    /// The picture fills the screen's width at the UI root's height (set in the view template).
    bool isFullScreen = false;
    /// The depth of the picture widget.
    int depth = 0;
    /// UI units per screen pixel, taken when the camera is bound.
    float m_scale = 1;

    void Update() override;
    void OnClick() override;
    void OnDestroy() override;

    /// Points the bound camera at a render texture and shows it on a "sceneBG" child; does
    /// nothing without a camera or when the picture is already there.
    void SetupPicture();
};

}  // namespace mavo
