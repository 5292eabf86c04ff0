#pragma once
// `RichInput`: chat entry on a toolkit input. While the player edits, links show as their
// plain visible text and get their markup back on submit; after conversion forbidden words
// are masked and faces drawn over the entered text.

#include <string>

#include "platform/engine/component.h"
#include "ui/rich_faces.h"

namespace mavo {

class FaceTextInfo;
class UIInput;

class RichInput : public Behaviour {
public:
    static inline RichFacePool face_pool;

    std::vector<Handle<Transform>> face_show;
    std::vector<EncodeUrlInfo> encodeUrlInfos;
    Handle<UIInput> labInput;
    Handle<SceneObject> facePrefab;
    Handle<Transform> objectPool;
    std::string labelText;
    bool _needCover = true;
    Ref<FaceTextInfo> faceInfo;

    void onInputSubmit();
    void onInputChange();
    void onInputSelected(SceneObject* obj, bool selected);
    void removeAllFace();
    void convert();
    void SetContent(const std::string& text);
    void ReturnUrlEncode();
    void SearchUrlEncode();
    std::string realText() const;
    std::string text() const;
    void SetText(const std::string& value) { SetContent(value); }

    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace mavo
