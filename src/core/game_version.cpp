/*
 * Overwrites the build constants with the values that the settings hold, where the type of each
 * field selects the text or the boolean overload of `Take`. It has to run before `GameVars::init`,
 * which copies the flags once and does not follow later changes.
 */
#include "core/game_version.h"

#include "platform/runtime/settings.h"

namespace mavo {
namespace {

void Take(const Settings& settings, const char* field, std::string& value) {
    const std::string key = std::string("GameVersion.") + field;
    if (settings.Has(key)) value = settings.Get(key).ToString();
}
void Take(const Settings& settings, const char* field, bool& value) {
    const std::string key = std::string("GameVersion.") + field;
    // The current value doubles as the fallback handed to `GetBool`.
    if (settings.Has(key)) value = settings.GetBool(key, value);
}

}  // namespace

void GameVersion::ApplySettings(const Settings& settings) {
    Take(settings, "logicVersion", logicVersion);
    Take(settings, "fileVersion", fileVersion);
    Take(settings, "platform", platform);
    Take(settings, "targetServerID", targetServerID);
    Take(settings, "isDebug", isDebug);
    Take(settings, "isHotUpdate", isHotUpdate);
    Take(settings, "isSplitAsset", isSplitAsset);
    Take(settings, "isSplitAssetPack", isSplitAssetPack);
    Take(settings, "isUseSdkLogin", isUseSdkLogin);
    Take(settings, "isOpenShuShu", isOpenShuShu);
    Take(settings, "isAssetBundleEncrypt", isAssetBundleEncrypt);
}

// These values repeat the initialisers in the class; change both together, or a reset yields other
// constants than a fresh start.
void GameVersion::Reset() {
    logicVersion = "20240913172804";
    fileVersion = "20240913172804";
    platform = "mavo_desktop";
    targetServerID = "0";
    isDebug = false;
    isHotUpdate = true;
    isSplitAsset = true;
    isSplitAssetPack = true;
    isUseSdkLogin = true;
    isOpenShuShu = false;
    isAssetBundleEncrypt = false;
}

}  // namespace mavo
