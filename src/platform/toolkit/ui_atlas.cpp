/*
 * Looks sprites up by walking the sprite list in order and turns their pixel rectangles into
 * texture coordinates.
 */
#include "platform/toolkit/ui_atlas.h"

namespace mavo {

UIMaterial* UIAtlas::spriteMaterial() {
    if (!material_) material_ = Make<UIMaterial>(name());
    return material_.Get();
}

const UISpriteData* UIAtlas::GetSprite(std::string_view n) const {
    for (const auto& s : spriteList) {
        if (s.name == n) return &s;
    }
    return nullptr;
}

std::vector<std::string> UIAtlas::GetListOfSprites(std::string_view match) const {
    std::vector<std::string> names;
    for (const auto& s : spriteList) {
        if (match.empty() || s.name.find(match) != std::string::npos) names.push_back(s.name);
    }
    return names;
}

// Flips y: a rectangle at y 20, 10 pixels high, in a texture 100 pixels high gets y 1 - 30 / 100 =
// 0.7. Without a texture the divisors are 1.
Rect UIAtlas::ConvertToTexCoords(int x, int y, int width, int height) const {
    const float tw = texture && texture->width() > 0 ? static_cast<float>(texture->width()) : 1.0f;
    const float th = texture && texture->height() > 0 ? static_cast<float>(texture->height()) : 1.0f;
    return {x / tw, 1.0f - (y + height) / th, width / tw, height / th};
}

}  // namespace mavo
