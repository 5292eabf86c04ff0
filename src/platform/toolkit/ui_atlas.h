#pragma once
// An atlas: one texture and the named sprites cut from it, with the borders that sliced
// sprites keep unscaled.

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/asset.h"
#include "platform/toolkit/ui_bitmap.h"
#include "platform/toolkit/ui_material.h"

namespace mavo {

/// One sprite of an atlas, in pixels of the atlas texture (origin top left).
struct UISpriteData {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    int paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    bool hasBorder() const { return (borderLeft | borderRight | borderTop | borderBottom) != 0; }
};

class UIAtlas final : public Asset {
public:
    Ref<UIBitmap> texture;
    /// The material sprites of this atlas draw with; made on first use.
    UIMaterial* spriteMaterial();
    std::vector<UISpriteData> spriteList;
    float pixelSize = 1;

    /// The sprite of that name, or null.
    const UISpriteData* GetSprite(std::string_view name) const;
    std::vector<std::string> GetListOfSprites(std::string_view match = {}) const;
    /// Texture coordinates (x, y, width, height; origin bottom left) of a pixel rectangle.
    Rect ConvertToTexCoords(int x, int y, int width, int height) const;

private:
    Ref<UIMaterial> material_;
};

}  // namespace mavo
