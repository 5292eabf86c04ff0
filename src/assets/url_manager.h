#pragma once
// `UrlManager`: the item names of every kind of resource. Folder, prefix and extension of
// each kind are fixed here; the case of each folder is part of the name.

#include <string>

namespace mavo {

class UrlManager {
public:
    static std::string getModuleConfigUrl(const std::string& name);
    static std::string GetSkillMovieUrl(const std::string& movieName);
    static std::string GetStoryMovieUrl(const std::string& movieName);
    static std::string GetSoundUrl(const std::string& key);
    static std::string GetBattleSoundUrl(const std::string& key);
    static std::string GetMapFile(const std::string& mapName);
    static std::string GetMapConfig(const std::string& mapName);
    /// Adds only the folder: the name keeps whatever extension it has.
    static std::string GetMapDependFile(const std::string& name);
    static std::string GetMiniMapUrl(const std::string& name);
    static std::string GetIllustratedTexture(const std::string& name);
    static std::string GetAniPath(const std::string& key);
    static std::string GetBodyPath(const std::string& key);
    static std::string GetAvatarCellPath(const std::string& key);
    static std::string GetWingPath(const std::string& key);
    static std::string GetWeaponPath(const std::string& key);
    static std::string GetMountsPath(const std::string& key);
    static std::string GetMonsterPath(const std::string& key);
    static std::string GetNpcPath(const std::string& key);
    static std::string getConfigDataUrl(const std::string& name);
    static std::string GetEffectPath(const std::string& key);
    /// "Texture/ImageEffect/" + name + ".mavo3d": the textures of the image effects.
    static std::string GetImageEffectTexUrl(const std::string& name);
    static std::string GetPilotPath(const std::string& name);
    static std::string GetStagePath(const std::string& name);
    static std::string GetLoadingTexturePath(const std::string& name);
};

}  // namespace mavo
