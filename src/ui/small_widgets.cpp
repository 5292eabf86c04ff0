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
    LoadDataItem::CompleteFn complete([self, pictureUrl, width, height, depth, pivot, tFnLoadEnd] {
        CommonPaintTexture* paint = self.Get();
        if (!paint || paint->isDestroy) return;
        UITexture* widget = paint->texture.Get();
        GameLoader* owner = GameVars::loader.Get();
        if (widget) {
            widget->SetMainTexture(UIBitmap::Of(owner ? owner->GetData_Obj(pictureUrl) : nullptr));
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
    });
    loader->Load(pictureUrl, complete, {}, {}, {}, 0, 0);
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
