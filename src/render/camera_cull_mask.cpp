/*
 * Edits a camera's `cullingMask` one named layer at a time; a null camera is ignored. Since
 * `LayerBit` gives 0 for an unknown name, culling or adding such a layer leaves the mask as it
 * was.
 */
#include "render/camera_cull_mask.h"

#include "platform/engine/engine.h"
#include "platform/graphics/camera.h"

namespace mavo {

namespace {
/// The layer's bit, or 0 for a name the package does not know.
int LayerBit(const std::string& layer) {
    int index = LayerMask::NameToLayer(layer);
    // Layer 5 gives 32; the shift is unsigned so that layer 31 does not overflow a signed int.
    return index < 0 ? 0 : static_cast<int>(1u << index);
}
}  // namespace

void CameraCullMask::CameraCullLayer(Camera* camera, const std::string& layer) {
    if (!camera) return;
    int bit = LayerBit(layer);
    if (camera->cullingMask & bit) camera->cullingMask &= ~bit;
}

void CameraCullMask::CameraAddLayer(Camera* camera, const std::string& layer) {
    if (!camera) return;
    int bit = LayerBit(layer);
    if (!(camera->cullingMask & bit)) camera->cullingMask |= bit;
}

void CameraCullMask::CameraOnlyLayer(Camera* camera, const std::string& layer) {
    // An unknown name empties the mask, so the camera draws no layer.
    if (camera) camera->cullingMask = LayerBit(layer);
}

}  // namespace mavo
