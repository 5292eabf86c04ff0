#include "update/loading_bg_ui.h"

#include <cstring>

#include "core/game_vars.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/texture.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/ui_sprite.h"
#include "services/i_bridge.h"
#include "ui/ui_screen_fit.h"
#include "update/asset_version.h"
#include "update/install_page.h"

namespace mavo {

void LoadingBGUI::TexturePath(std::string& textureName, std::string& loading_url) {
    IBridge* bridge = install_page::CurrentBridge();
    textureName = (bridge ? bridge->getMainChannel("") : std::string("local")) + "_loading";
    loading_url = text::Format("Texture/Loading/{0}.mavo3d", textureName);
    // A channel without a picture of its own on the server falls back to the local one.
    if (GameVars::isHotUpdate && AssetVersion::instance().GetMd5Name(loading_url) == loading_url) {
        textureName = "local_loading";
        loading_url = text::Format("Texture/Loading/{0}.mavo3d", textureName);
    }
}

Ref<UIBitmap> LoadingBGUI::AsBitmap(Object* picture) {
    return UIBitmap::Of(picture);
}

Ref<UIBitmap> LoadingBGUI::AsBackground(Object* picture) {
    if (auto* bitmap = dynamic_cast<UIBitmap*>(picture)) return Ref<UIBitmap>(bitmap);
    auto* texture = dynamic_cast<Texture2D*>(picture);
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    // A loading picture fills the screen: copied into a bitmap it cost its size twice more on
    // the CPU, once for the bitmap and once for the texture the widgets upload it through.
    auto bitmap = Make<UIBitmap>();
    bitmap->ShowLive(Ref<Object>(texture), texture->width(), texture->height());
    bitmap->SetName(texture->name());
    return bitmap;
}

void LoadingBGUI::OnEnable() {
    SceneObject* node = textureNode.Get();
    UITexture* widget = node ? node->GetComponent<UITexture>() : nullptr;
    if (!widget || !channelTexture) return;
    widget->SetMainTexture(channelTexture);
    widget->SetDimensions(channelTexture->width(), channelTexture->height());
    // A backdrop that covers the screen scales on from the picture's own size.
    if (auto* cover = node->GetComponent<UIAutoSetSceneSize>()) cover->Execute();
    // Switched off and on once so that the widget is drawn afresh at its new size.
    node->SetActive(false);
    node->SetActive(true);
}

}  // namespace mavo
