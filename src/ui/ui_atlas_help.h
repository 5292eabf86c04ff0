#pragma once
// `UIAtlasHelp`: which atlas of the common UI bundle holds a sprite name, for item icons
// ("Atlas_Icon1" to "Atlas_Icon99") and for the common atlas.

#include <string>
#include <unordered_map>

#include "platform/runtime/object.h"

namespace mavo {

class UIAtlas;
class UISprite;

class UIAtlasHelp {
public:
    static constexpr const char* kBundle = "UI/Common.mavo3d";
    static inline std::unordered_map<std::string, Ref<UIAtlas>> m_dicIconAtlas;
    static inline std::unordered_map<std::string, Ref<UIAtlas>> m_dicCommAtlas;

    /// Maps every sprite of the icon atlases to its atlas, once; a later atlas wins.
    static void LoadAtlas();
    /// Gives the sprite the icon's atlas and name; an unknown name leaves it as it was.
    static void SetItemIcon(UISprite* sprite, const std::string& iconName);
    static void LoadCommAtlas();
    static void SetCommIcon(UISprite* sprite, const std::string& iconName);
    /// Forgets both maps (tests, and after the common bundle was replaced).
    static void Reset();

private:
    static inline bool iconLoaded_ = false;
    static inline bool commLoaded_ = false;
};

}  // namespace mavo
