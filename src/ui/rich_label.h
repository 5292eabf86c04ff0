#pragma once
// `RichLabel`: a label's chat markup made visible. Face keys and icon spans are replaced by
// invisible placeholder runs, and an animated face or an icon sprite is laid over each.

#include <string>

#include "platform/engine/component.h"
#include "ui/rich_faces.h"

namespace mavo {

class FaceTextInfo;
class UILabel;

class RichLabel : public Behaviour {
public:
    static inline RichFacePool face_pool;

    std::vector<Handle<Transform>> face_show;
    Handle<UILabel> label;
    /// One face: a sprite widget with a sprite animation.
    Handle<SceneObject> facePrefab;
    Handle<Transform> objectPool;
    std::string labelText;
    int32_t m_depth = 500;
    Ref<FaceTextInfo> faceInfo;
    float scaleSize = 1;

    std::string text() const;
    void SetText(const Value& value);
    std::string realText() const;
    void SetContent(const std::string& text);
    /// Lays faces over the label's current text.
    void convert();
    void ClearFace();
    void SetDepth(int depth);
    void ShowFace() { SetContent(realText()); }
    void HideFace();

    void OnStart() override;
    void OnDestroy() override;

private:
    // The label's own line spacing, before any face made room; -1 until the first conversion.
    // Converting again makes room on top of it once, instead of adding up.
    int ownSpacingY_ = -1;
};

}  // namespace mavo
