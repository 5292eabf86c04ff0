#pragma once
// The keys under which settings live in the preferences store. `PlayerPrefsMacro` is for
// host code; `PlayerPrefsMacroAgency` repeats the keys that the scripts need.

#include <cstdint>
#include <string>

namespace mavo {

class PlayerPrefsMacro {
public:
    static constexpr const char* IsAbsNewModelLod = "IsAbsNewModelLod";
    static constexpr const char* IsSyncLuaShare = "IsSyncLuaShare";
    static constexpr const char* SyncLuaSharePath = "SyncLuaSharePath";
    static constexpr const char* GameQuality_GVoice_Speaker = "GameQuality_GVoice_Speaker";
    static constexpr const char* GameQuality_GVoice = "GameQuality_GVoice";
    static constexpr const char* Game_Quality_Value = "Game_Quality_Value";
    static constexpr const char* Quality = "Quality";
    static constexpr const char* Quality_Tips = "Quality_Tips";
    static constexpr const char* GameQuality_HDR_Level = "GameQuality_HDR_Level";
    static constexpr const char* GameQuality_HDR_Valid = "GameQuality_HDR_Valid";
    static constexpr const char* GameQuality_PlayerNumber = "GameQuality_PlayerNumber";
    static constexpr const char* Sound_BGM_Volume = "Sound_BGM_Volume";
    static constexpr const char* Sound_Effect_Volume = "Sound_Effect_Volume";
    static constexpr const char* Sound_Voice_Volume = "Sound_Voice_Volume";
    static constexpr const char* Sound_Toggle = "Sound_Toggle";
    static constexpr const char* GameQuality_BGM = "GameQuality_BGM";
    static constexpr const char* GameQuality_EffM = "GameQuality_EffM";
    static constexpr const char* GameQuality_BitBoolMap = "GameQuality_BitBoolMap";
    static constexpr const char* GameScreen_Special_Shaped = "GameScreen_Special_Shaped";
    static constexpr const char* Game_HDR_Toggle = "Game_HDR_Toggle";
    static constexpr const char* Game_Fps = "Game_Fps";
    static constexpr const char* APP_IsPreUpdate = "IsPreUpdate";
    static constexpr const char* APP_IsUseSDKLogin = "IsUseSDKLogin";
    static constexpr const char* APP_IsIntranetRes = "IsIntranetRes";
    static constexpr const char* S_VarnokSDK_Old_User = "old.user";

    /// "StoryObject_{user id}_{showId}": whether a story object of this player already fired.
    static std::string StoryObjectKey(int showId);
    /// Where the current player's user id comes from (the game data manager fills it in).
    static inline uint32_t (*currentUserId)() = nullptr;
    /// The key for a given user; what `StoryObjectKey` builds.
    static std::string StoryObjectKeyFor(uint32_t userId, int showId);
};

/// The keys the scripts read, as read-only properties.
class PlayerPrefsMacroAgency {
public:
    static std::string Game_Quality_Value() { return PlayerPrefsMacro::Game_Quality_Value; }
    static std::string GameScreen_Special_Shaped() { return PlayerPrefsMacro::GameScreen_Special_Shaped; }
    static std::string Game_HDR_Toggle() { return PlayerPrefsMacro::Game_HDR_Toggle; }
    static std::string Game_Fps() { return PlayerPrefsMacro::Game_Fps; }
    static std::string Sound_Toggle() { return PlayerPrefsMacro::Sound_Toggle; }
    static std::string Sound_Effect_Volume() { return PlayerPrefsMacro::Sound_Effect_Volume; }
    static std::string Sound_BGM_Volume() { return PlayerPrefsMacro::Sound_BGM_Volume; }
    static std::string Sound_Voice_Volume() { return PlayerPrefsMacro::Sound_Voice_Volume; }
};

}  // namespace mavo
