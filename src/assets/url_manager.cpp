/*
 * Builds item names by joining a fixed folder, the caller's name and, for bundles, a shared
 * extension. These are plain concatenations: nothing is checked, so an empty key gives
 * "Sound/.mavo3d", and a key that already has the extension gets it twice.
 */
#include "assets/url_manager.h"

namespace mavo {

namespace {
// `UniversalLoader` recognises bundles by this same extension, so the two have to change together.
constexpr const char* kBundle = ".mavo3d";
}

// "shop" gives "conf/shop.xml"; getConfigDataUrl uses the same folder but leaves the extension to
// the caller.
std::string UrlManager::getModuleConfigUrl(const std::string& name) { return "conf/" + name + ".xml"; }
std::string UrlManager::GetSkillMovieUrl(const std::string& movieName) { return "Video/Skill/" + movieName + ".mp4"; }
std::string UrlManager::GetStoryMovieUrl(const std::string& movieName) { return "Video/Story/" + movieName + ".mp4"; }
std::string UrlManager::GetSoundUrl(const std::string& key) { return "Sound/" + key + kBundle; }
std::string UrlManager::GetBattleSoundUrl(const std::string& key) { return "Sound/Battle/" + key + kBundle; }
std::string UrlManager::GetMapFile(const std::string& mapName) { return "Map/" + mapName + kBundle; }
// A map's settings are a text file beside its bundle: "m1" gives "Map/data/m1.txt" here and
// "Map/m1.mavo3d" from GetMapFile.
std::string UrlManager::GetMapConfig(const std::string& mapName) { return "Map/data/" + mapName + ".txt"; }
std::string UrlManager::GetMapDependFile(const std::string& name) { return "Map/" + name; }
std::string UrlManager::GetMiniMapUrl(const std::string& name) { return "Texture/MiniMap/" + name + kBundle; }
std::string UrlManager::GetIllustratedTexture(const std::string& name) {
    return "Texture/IllustratedTexture/" + name + kBundle;
}
// The key comes without the prefix: "run" gives "AvatarRes/Clips/Clip_run.mavo3d". GetBodyPath
// does the same with "Model_".
std::string UrlManager::GetAniPath(const std::string& key) { return "AvatarRes/Clips/Clip_" + key + kBundle; }
std::string UrlManager::GetBodyPath(const std::string& key) { return "AvatarRes/Model/Model_" + key + kBundle; }
std::string UrlManager::GetAvatarCellPath(const std::string& key) { return "AvatarRes/Cell/" + key + kBundle; }
std::string UrlManager::GetWingPath(const std::string& key) { return "anidata/part/wing/" + key + kBundle; }
std::string UrlManager::GetWeaponPath(const std::string& key) { return "anidata/part/weapon/" + key + kBundle; }
// Lower case here, unlike "AvatarRes" in GetMonsterPath; making them alike would change the item
// name.
std::string UrlManager::GetMountsPath(const std::string& key) { return "avatarres/mounts/" + key + kBundle; }
std::string UrlManager::GetMonsterPath(const std::string& key) { return "AvatarRes/Monster/" + key + kBundle; }
std::string UrlManager::GetNpcPath(const std::string& key) { return "anidata/npc/" + key + kBundle; }
std::string UrlManager::getConfigDataUrl(const std::string& name) { return "conf/" + name; }
std::string UrlManager::GetEffectPath(const std::string& key) { return "Effect/" + key + kBundle; }
std::string UrlManager::GetPilotPath(const std::string& name) { return "Texture/Pilot/" + name + kBundle; }
std::string UrlManager::GetStagePath(const std::string& name) { return "Texture/Stage/" + name + kBundle; }
std::string UrlManager::GetLoadingTexturePath(const std::string& name) { return "Texture/Loading/" + name + kBundle; }

// "blur" gives "Texture/ImageEffect/blur.mavo3d".
std::string UrlManager::GetImageEffectTexUrl(const std::string& name) { return "Texture/ImageEffect/" + name + kBundle; }

}  // namespace mavo
