#pragma once
// `CameraCullMask`: the culling-mask edits story, animation and puzzle screens make on a
// camera, by layer name.

#include <string>

namespace mavo {

class Camera;

class CameraCullMask {
public:
    /// Clears the layer's bit when set.
    static void CameraCullLayer(Camera* camera, const std::string& layer);
    /// Sets the layer's bit when clear.
    static void CameraAddLayer(Camera* camera, const std::string& layer);
    /// The mask becomes the layer's bit alone.
    static void CameraOnlyLayer(Camera* camera, const std::string& layer);
};

}  // namespace mavo
