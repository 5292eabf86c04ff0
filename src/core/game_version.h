#pragma once
// `GameVersion`: the build constants fixed when the package is made. Each one is a setting
// ("GameVersion.<field>" in settings.json or `--set`) whose default is the value below;
// the scripts read them all and may write `targetServerID`.

#include <string>

namespace mavo {

class Settings;

class GameVersion {
public:
    static inline std::string logicVersion = "20240913172804";
    static inline std::string fileVersion = "20240913172804";
    /// The distribution channel: lower-case words joined by underscores.
    static inline std::string platform = "mavo_desktop";
    static inline std::string targetServerID = "0";
    static inline bool isDebug = false;
    static inline bool isHotUpdate = true;
    static inline bool isSplitAsset = true;
    static inline bool isSplitAssetPack = true;
    static inline bool isUseSdkLogin = true;
    static inline bool isOpenShuShu = false;
    static inline bool isAssetBundleEncrypt = false;

    /// Takes every constant that the settings name, keeping the default for the rest.
    static void ApplySettings(const Settings& settings);
    /// Back to the defaults above (tests).
    static void Reset();
};

}  // namespace mavo
