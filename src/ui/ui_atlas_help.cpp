#include "ui/ui_atlas_help.h"

#include "assets/assets_manager.h"
#include "platform/runtime/text.h"
#include "platform/toolkit/ui_atlas.h"
#include "platform/toolkit/ui_sprite.h"

namespace mavo {

namespace {

// An atlas of the common bundle by its name as the views give it ("Atlas_Icon1.asset"), or by
// its bare name when the bundle keeps it under another extension.
Ref<UIAtlas> FindAtlas(const std::string& name) {
    if (Ref<UIAtlas> atlas = AssetsManager::LoadObject<UIAtlas>(UIAtlasHelp::kBundle, name)) return atlas;
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? Ref<UIAtlas>() : AssetsManager::LoadObject<UIAtlas>(UIAtlasHelp::kBundle, name.substr(0, dot));
}

void MapSprites(std::unordered_map<std::string, Ref<UIAtlas>>& map, const Ref<UIAtlas>& atlas) {
    if (!atlas) return;
    for (const UISpriteData& sprite : atlas->spriteList) map[sprite.name] = atlas;
}

void Give(UISprite* sprite, const std::unordered_map<std::string, Ref<UIAtlas>>& map, const std::string& name) {
    if (!sprite) return;
    auto it = map.find(name);
    if (it == map.end()) return;
    sprite->SetAtlas(it->second);
    sprite->SetSpriteName(name);
}

}  // namespace

// Before the common bundle is cached there is nothing to map: the look-up is tried again on
// the next use instead of leaving the map empty for good.
void UIAtlasHelp::LoadAtlas() {
    if (iconLoaded_) return;
    for (int n = 1; n <= 99; ++n)
        MapSprites(m_dicIconAtlas, FindAtlas(text::Format("Atlas_Icon{0}.asset", n)));
    iconLoaded_ = !m_dicIconAtlas.empty();
}

void UIAtlasHelp::SetItemIcon(UISprite* sprite, const std::string& iconName) {
    LoadAtlas();
    Give(sprite, m_dicIconAtlas, iconName);
}

void UIAtlasHelp::LoadCommAtlas() {
    if (commLoaded_) return;
    MapSprites(m_dicCommAtlas, FindAtlas("CommonAtlas.asset"));
    commLoaded_ = !m_dicCommAtlas.empty();
}

void UIAtlasHelp::SetCommIcon(UISprite* sprite, const std::string& iconName) {
    LoadCommAtlas();
    Give(sprite, m_dicCommAtlas, iconName);
}

void UIAtlasHelp::Reset() {
    m_dicIconAtlas.clear();
    m_dicCommAtlas.clear();
    iconLoaded_ = commLoaded_ = false;
}

}  // namespace mavo
