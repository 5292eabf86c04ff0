#pragma once
// `LoadingBGUI`: the start-up background behind the loading view. Each time it is shown it
// puts the start-up background picture on its texture widget at the picture's own size.

#include <string>

#include "platform/engine/component.h"
#include "platform/toolkit/ui_bitmap.h"

namespace mavo {

class SceneObject;

class LoadingBGUI final : public Behaviour {
public:
    Handle<SceneObject> textureNode;  // set in the view template
    Handle<SceneObject> effectNode;
    /// The start-up background, loaded by the start-up sequence.
    static inline Ref<UIBitmap> channelTexture;

    /// The background's texture name ("<main channel>_loading", "local_loading" without a
    /// bridge or when the version table does not know the item) and its item.
    static void TexturePath(std::string& textureName, std::string& loading_url);
    /// A picture asset (a texture or a bitmap) as a bitmap for the widgets; null otherwise.
    static Ref<UIBitmap> AsBitmap(Object* picture);
    /// The same for a full-screen background, which is never read back: a texture is shown
    /// as it is, with no copy of its pixels.
    static Ref<UIBitmap> AsBackground(Object* picture);

    void OnEnable() override;
};

}  // namespace mavo
