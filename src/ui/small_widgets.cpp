#include "ui/small_widgets.h"

#include "assets/game_loader.h"
#include "core/game_vars.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/texture.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/ui_bitmap.h"
#include "platform/toolkit/ui_sprite.h"
#include "ui/ui_tools.h"

namespace mavo {

void CommonPaintTexture::Show(const std::string& pictureUrl, int width, int height, int depth, int pivot,
                              Callback<void()> tFnLoadEnd) {
    if (!texture) texture = &UITools::GetOrCreateComponent<UITexture>(sceneObject());
    url = pictureUrl;
    GameLoader* loader = GameVars::loader.Get();
    if (!loader) {
        tFnLoadEnd();
        return;
    }
    Handle<CommonPaintTexture> self(this);
    // Shows what the loader gave (nothing for a picture that failed) and tells the caller.
    auto finish = [self, width, height, depth, pivot, tFnLoadEnd](Object* picture) {
        CommonPaintTexture* paint = self.Get();
        if (!paint || paint->isDestroy) return;
        if (UITexture* widget = paint->texture.Get()) {
            widget->SetMainTexture(UIBitmap::Of(picture));
            widget->SetDepth(depth);
            if (width > 0 && height > 0) {
                widget->SetDimensions(width, height);
            } else {
                widget->MakePixelPerfect();
            }
            if (pivot >= 0 && pivot <= 8) {
                widget->SetPivot(static_cast<UIWidget::Pivot>(pivot));
                paint->transform().SetLocalPosition(Vector3());
            }
        }
        tFnLoadEnd();
    };
    LoadDataItem::CompleteFn complete([finish, pictureUrl] {
        GameLoader* owner = GameVars::loader.Get();
        finish(owner ? owner->GetData_Obj(pictureUrl) : nullptr);
    });
    // The loader reports a failed picture only here: the texture is left empty and the caller
    // is told all the same.
    LoadDataItem::ErrorFn failed([finish](Ref<List<std::string>>) { finish(nullptr); });
    loader->Load(pictureUrl, complete, {}, {}, failed, 0, 0);
}

void UIGridRight::Reposition() {
    repositionNow = false;
    int p = 0, l = 0;
    for (Transform* child : GetChildList()) {
        // A child named with 30 characters or more keeps its place and takes no cell.
        if (text::Utf16Length(child->sceneObject().name()) >= 30) continue;
        const Vector3 at = arrangement == Arrangement::Horizontal
                               ? Vector3(-cellWidth * static_cast<float>(p), -cellHeight * static_cast<float>(l), 0)
                               : Vector3(-cellWidth * static_cast<float>(l), -cellHeight * static_cast<float>(p), 0);
        child->SetLocalPosition({at.x, at.y, child->localPosition().z});
        if (++p, maxPerLine > 0 && p >= maxPerLine) {
            p = 0;
            ++l;
        }
    }
}

}  // namespace mavo
