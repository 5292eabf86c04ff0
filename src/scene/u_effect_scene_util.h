#pragma once
// Layers and volume masks for an effect scene shown inside the UI.

#include <string>

namespace mavo {

class Camera;
class Transform;

/// Moves an effect scene shown inside the UI onto its own layers.
class UEffectSceneUtil {
public:
    static void SetAllLayer(Transform& t);
    static void SetLightLayer(Transform& t);
    static void ChangeAllLayer(Transform& t);
    static void CameraOnlyVolumeLayerMask(Camera& camera, const std::string& layer);
    static void CameraAddVolumeLayerMask(Camera& camera, const std::string& layer);
};

}  // namespace mavo
