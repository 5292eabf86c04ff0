#pragma once
// `GameQualityManager`: the player's graphics quality. It keeps a mask of limited items,
// applies the three presets (0 highest, 8 middle, 2095 lowest), switches the engine quality
// level, the pipeline's HDR support and the frame rate, and stores the choices in the
// preferences. After a preset the mask also holds the bits the preset set (0 reads 8, 8
// reads 24, 2095 reads 2111); the stored value stays the preset, so the next start applies
// the same one. Readers find the active preset from the quality-level item's parameter.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"
#include "render/game_quality_commands.h"

namespace mavo {

/// The presets.
class GameQualityType {
public:
    static constexpr int32_t QUALITY_TYPE_MAX = 0;
    static constexpr int32_t QUALITY_TYPE_THIRD = 8;
    static constexpr int32_t QUALITY_TYPE_MIN = 2095;
};

/// Why a mask is set; passed along, it changes nothing.
enum class QualitySetType : int32_t { AUTO_TYPE = 1, LOGIN_TYPE = 2, HANDLE_TYPE = 3 };
enum class GameFpsType : int32_t { LOW = 0, HIGH = 1 };

class GameQualityManager final : public Object {
public:
    static constexpr int32_t SHOW_PLAYER_MAX_NUMBER = 200;
    static constexpr int32_t SHOW_PLAYER_DEFAULT_NUMBER = 40;
    static constexpr int32_t SHOW_PLAYER_MIN_NUMBER = 2;

    // Preference keys.
    static constexpr const char* kQualityKey = "Quality";
    static constexpr const char* kQualityValueKey = "Game_Quality_Value";
    static constexpr const char* kHdrToggleKey = "Game_HDR_Toggle";
    static constexpr const char* kQualityTipsKey = "Quality_Tips";
    static constexpr const char* kFpsKey = "Game_Fps";

    static const Color max_color;
    static const Color mid_color;
    static const Color low_color;

    /// The shared instance; the first access creates it and runs `InitManager`.
    static GameQualityManager& ins();
    /// Drops the shared instance (tests).
    static void ResetInstance();

    void InitManager();

    bool NeedAutoSet() const;
    bool needShowTips() const;
    int32_t autoQuality() const { return m_autoQulity; }

    void AutoSetQuality();
    void AutoSetFPS();
    bool GetIsLimitItem(GameQualityItem item) const;
    void SetQuality(int32_t value, QualitySetType type);
    void SetQualityItem(GameQualityItem item, bool limit);
    void SetQualityItem(GameQualityItem item, bool limit, float param);
    /// Applies the mask: every item's state change, then the preset's level and HDR bit.
    void OnQualityChange(QualitySetType type);
    void OnQualityChange(GameQualityItem item);
    void OnQualityChange(GameQualityItem item, float param);
    float GetQualityItemParam(GameQualityItem item);
    std::string GetQualityName(int32_t type) const;
    Color GetQualityColor(int32_t type) const;
    void SetHDRToggle(bool isOpen);
    void SetFps(int32_t type);
    void SetFps(bool isOpen);
    void ShowChangeSuccess();

    int32_t quality = 0;
    int32_t m_autoQulity = 0;
    int32_t showPlayerNumber = SHOW_PLAYER_MAX_NUMBER;
    bool hasInit = false;
    /// Item -> command, in the order outline, shadow, pixel density, quality level, HDR.
    std::map<GameQualityItem, Ref<IGameQualityCommand>> m_dicCommands;

private:
    IGameQualityCommand* Command(GameQualityItem item) const;
    /// Brings the item's bit to `limit`; false when it already was.
    bool SetBit(GameQualityItem item, bool limit);
    void ApplyPreset();
};

}  // namespace mavo
