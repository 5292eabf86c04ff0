/*
 * Keeps the quality mask, stores the chosen preset in the preferences and passes changes on to one
 * command per item. The first ins() call builds the manager and applies either an automatic or the
 * stored preset. SetQuality replaces the whole mask, runs the commands, applies the preset and
 * notifies both facades, while SetQualityItem changes one bit and runs one command without saving
 * or notifying.
 */
#include "render/game_quality_manager.h"

#include "core/app_facade.h"
#include "core/host_hooks.h"
#include "core/notice_const.h"
#include "debug/fps_text.h"
#include "lua_host/lua_config_help.h"
#include "lua_host/lua_facade.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"

namespace mavo {

namespace {
Ref<GameQualityManager>& Slot() {
    static Ref<GameQualityManager> slot;
    return slot;
}
int Bit(GameQualityItem item) { return static_cast<int>(item); }
}  // namespace

const Color GameQualityManager::max_color{202 / 255.0f, 101 / 255.0f, 34 / 255.0f, 1};
const Color GameQualityManager::mid_color{196 / 255.0f, 27 / 255.0f, 166 / 255.0f, 1};
const Color GameQualityManager::low_color{38 / 255.0f, 178 / 255.0f, 55 / 255.0f, 1};

GameQualityManager& GameQualityManager::ins() {
    auto& slot = Slot();
    if (!slot) {
        slot = Make<GameQualityManager>();
        // The slot must be filled before this call: it runs the outline and shadow commands, which
        // call ins() themselves. With an empty slot they would build another manager, and so on
        // without end.
        slot->InitManager();
    }
    return *slot;
}

// The next ins() call builds a new manager, which reads the preferences again.
void GameQualityManager::ResetInstance() { Slot().Reset(); }

void GameQualityManager::InitManager() {
    if (hasInit) return;
    hasInit = true;
    m_dicCommands.clear();
    m_dicCommands.emplace(GameQualityItem::QUALITY_ITEM_OUT_LINE, Make<GameQualityOutline>());
    m_dicCommands.emplace(GameQualityItem::QUALITY_ITEM_SHADOW, Make<GameQualityShadow>());
    m_dicCommands.emplace(GameQualityItem::QUALITY_ITEM_PPI, Make<GameQualityPPI>());
    m_dicCommands.emplace(GameQualityItem::QUALITY_ITEM_QUALITY, Make<GameQualityQualityLevel>());
    m_dicCommands.emplace(GameQualityItem::QUALITY_ITEM_LIMIT_HDR, Make<GameQualityHDR>());
    // The map orders by item value, which is the order of the item table.
    for (auto& [item, command] : m_dicCommands) command->InitCommand();

    // The commands must be in the map by now, since both branches end in SetQuality, which runs
    // them.
    if (NeedAutoSet()) {
        AutoSetQuality();
    } else {
        quality = Preferences::GetInt(kQualityValueKey, 0);
        SetQuality(quality, QualitySetType::LOGIN_TYPE);
    }
    // The HDR switch is stored apart from the mask. The presets only mark the HDR bit, so this
    // call is what sets the pipeline's support; a missing key counts as on.
    SetHDRToggle(Preferences::GetInt(kHdrToggleKey, 1) == 1);
}

// A missing key reads as 0 and asks for the automatic choice; AutoSetQuality then stores 1, so
// later starts load the saved value instead.
bool GameQualityManager::NeedAutoSet() const { return Preferences::GetInt(kQualityKey, 0) == 0; }
bool GameQualityManager::needShowTips() const { return Preferences::GetInt(kQualityTipsKey, 0) == 0; }

void GameQualityManager::AutoSetQuality() {
    int frequency = SystemInfo::processorFrequency();
    // The frequency is only logged; the choice does not depend on it.
    m_autoQulity = GameQualityType::QUALITY_TYPE_MAX;
    Preferences::SetInt(kQualityKey, 1);
    Log::Info("AutoSetQuality : " + std::to_string(m_autoQulity));
    Log::Info("SystemInfo.processorFrequency : " + std::to_string(frequency));
    SetQuality(m_autoQulity, QualitySetType::AUTO_TYPE);
}

void GameQualityManager::AutoSetFPS() {
    int frequency = SystemInfo::processorFrequency();
    std::string type = SystemInfo::processorType();
    FPSText::robotText = text::Format("SystemInfo.processorFrequency : {0}\nSystemInfo.processorType : {1}",
                                      frequency, type);
    // Exactly 1900 still gives LOW.
    GameFpsType choice = frequency > 1900 ? GameFpsType::HIGH : GameFpsType::LOW;
    Log::Info(std::string("AutoSetFPS : ") + (choice == GameFpsType::HIGH ? "HIGH" : "LOW"));
    Log::Info("SystemInfo.processorFrequency : " + std::to_string(frequency));
    // The cast selects the int32_t overload of SetFps, not the bool one.
    SetFps(static_cast<int32_t>(choice));
}

// A mask of 6 is 4 + 2, so pixel density and shadow are limited, while 6 & 1 is 0 and the outline
// is not.
bool GameQualityManager::GetIsLimitItem(GameQualityItem item) const { return (Bit(item) & quality) > 0; }

void GameQualityManager::SetQuality(int32_t value, QualitySetType type) {
    quality = value;
    // The value passed in is saved and sent, not the mask: ApplyPreset may change level and HDR
    // bits in the mask, and the next start has to find the preset itself to match it again.
    Preferences::SetInt(kQualityValueKey, value);
    OnQualityChange(type);
    constexpr Notice notice = "GAME_QUALITY_SET_CHANGE";
    if (AppFacade* facade = AppFacade::instance()) facade->SendNotification(notice, Value(value));
    LuaFacade::SendNotification(notice, Value(value));
}

IGameQualityCommand* GameQualityManager::Command(GameQualityItem item) const {
    auto it = m_dicCommands.find(item);
    return it == m_dicCommands.end() ? nullptr : it->second.Get();
}

bool GameQualityManager::SetBit(GameQualityItem item, bool limit) {
    // Adding and subtracting only work as setting and clearing because an unchanged bit returns
    // here. Adding 8 to a mask of 8 would give 16, clearing the level bit and setting the HDR one.
    if (GetIsLimitItem(item) == limit) return false;
    quality += limit ? Bit(item) : -Bit(item);
    return true;
}

void GameQualityManager::OnQualityChange(QualitySetType) {
    // Only the outline and shadow commands override this form; for the others it does nothing.
    // ApplyPreset may follow because it touches neither of those two bits.
    for (auto& [item, command] : m_dicCommands) command->OnStateChange();
    ApplyPreset();
}

// Picks the engine level and HDR bit for a mask that equals a preset: level 2 for the maximum, 1
// for the third and 0 for the minimum. Another mask leaves both as they were.
void GameQualityManager::ApplyPreset() {
    IGameQualityCommand* level = Command(GameQualityItem::QUALITY_ITEM_QUALITY);
    IGameQualityCommand* hdr = Command(GameQualityItem::QUALITY_ITEM_LIMIT_HDR);
    // Each preset also marks its level and HDR bits, so the mask afterwards is not the preset.
    switch (quality) {
        case GameQualityType::QUALITY_TYPE_MAX:
            SetBit(GameQualityItem::QUALITY_ITEM_QUALITY, true);
            if (level) level->OnStateChange(2.0f);
            SetBit(GameQualityItem::QUALITY_ITEM_LIMIT_HDR, false);
            break;
        case GameQualityType::QUALITY_TYPE_THIRD:
            if (level) level->OnStateChange(1.0f);
            SetBit(GameQualityItem::QUALITY_ITEM_LIMIT_HDR, true);
            break;
        case GameQualityType::QUALITY_TYPE_MIN:
            if (level) level->OnStateChange(0.0f);
            SetBit(GameQualityItem::QUALITY_ITEM_LIMIT_HDR, true);
            break;
        default:
            return;
    }
    if (hdr) hdr->OnStateChange();
}

void GameQualityManager::OnQualityChange(GameQualityItem item) {
    if (IGameQualityCommand* command = Command(item)) command->OnStateChange();
}

void GameQualityManager::OnQualityChange(GameQualityItem item, float param) {
    if (IGameQualityCommand* command = Command(item)) command->OnStateChange(param);
}

void GameQualityManager::SetQualityItem(GameQualityItem item, bool limit) {
    // The command runs only if the bit really changed.
    if (SetBit(item, limit)) OnQualityChange(item);
}

void GameQualityManager::SetQualityItem(GameQualityItem item, bool limit, float param) {
    // The result is ignored on purpose of the parameter: a new level or switch value must reach
    // the command even when the bit stays the same.
    SetBit(item, limit);
    OnQualityChange(item, param);
}

// An item without a command gives 0, the same as a command that does not override GetItemParam.
float GameQualityManager::GetQualityItemParam(GameQualityItem item) {
    IGameQualityCommand* command = Command(item);
    return command ? command->GetItemParam() : 0;
}

std::string GameQualityManager::GetQualityName(int32_t type) const {
    switch (type) {
        case GameQualityType::QUALITY_TYPE_MAX:
            return LuaConfigHelp::GetUIText("UI_TEXT_SET_UI_RENDER_MAX", "");
        case GameQualityType::QUALITY_TYPE_THIRD:
            return LuaConfigHelp::GetUIText("UI_TEXT_SET_UI_RENDER_MID", "");
        case GameQualityType::QUALITY_TYPE_MIN:
            return LuaConfigHelp::GetUIText("UI_TEXT_SET_UI_RENDER_MIN", "");
        default:
            return {};
    }
}

// A type that is neither the maximum nor the third preset gets the low colour, whereas
// GetQualityName returns an empty name for an unknown one.
Color GameQualityManager::GetQualityColor(int32_t type) const {
    if (type == GameQualityType::QUALITY_TYPE_MAX) return max_color;
    if (type == GameQualityType::QUALITY_TYPE_THIRD) return mid_color;
    return low_color;
}

void GameQualityManager::SetHDRToggle(bool isOpen) {
    // Goes straight to the command with a parameter, so the limit bit in the mask is neither read
    // nor changed.
    OnQualityChange(GameQualityItem::QUALITY_ITEM_LIMIT_HDR, isOpen ? 1.0f : 0.0f);
}

void GameQualityManager::SetFps(int32_t type) {
    if (type == static_cast<int32_t>(GameFpsType::LOW)) {
        Application::SetTargetFrameRate(30);
    } else if (type == static_cast<int32_t>(GameFpsType::HIGH)) {
        Application::SetTargetFrameRate(60);
    }
    // An unknown type is stored too, though the frame rate stays as it was.
    Preferences::SetInt(kFpsKey, type);
}

void GameQualityManager::SetFps(bool isOpen) {
    Application::SetTargetFrameRate(isOpen ? 60 : 30);
    Preferences::SetInt(kFpsKey, isOpen ? 1 : 0);
}

void GameQualityManager::ShowChangeSuccess() {
    const char* key = nullptr;
    if (quality == GameQualityType::QUALITY_TYPE_MAX) key = "UI_TEXT_SET_UI_QULITY_MAX_DONE";
    if (quality == GameQualityType::QUALITY_TYPE_THIRD) key = "UI_TEXT_SET_UI_QULITY_MID_DONE";
    if (quality == GameQualityType::QUALITY_TYPE_MIN) key = "UI_TEXT_SET_UI_QULITY_MIN_DONE";
    // The mask has to equal a preset exactly; otherwise the tip is shown with empty text.
    if (!key) {
        HostHooks::ShowPopTip("");
        return;
    }
    HostHooks::ShowPopTip(text::Format(LuaConfigHelp::GetUIText(key, ""), GetQualityName(quality)));
}

}  // namespace mavo
