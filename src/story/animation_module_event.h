#pragma once
// The names the animation plot player speaks: its private bus events, and the facade and
// script notifications it handles and sends.

namespace mavo {

/// Events of the animation bus (`AnimationModuleLogic::aniEventDispatcher`).
struct AnimationModuleEvent {
    /// Body: the plot id. Raised when the mode is entered.
    static constexpr const char* ANIMATION_PLOT_START_WITH_ID = "ANIMATION_PLOT_START_WITH_ID";
    /// Body: the plot id. Raised when the mode is left, at a start from a later node and at
    /// every jump; clips, moves and shakes of the current nodes stop on it.
    static constexpr const char* ANIMATION_PLOT_STOP_WITH_ID = "ANIMATION_PLOT_STOP_WITH_ID";
};

/// Notifications between the scripts and the animation module.
struct AnimationNotice {
    static constexpr const char* START_ANIMATION_WITH_ID = "ANIMATION_MODULE_START_ANIMATION_WITH_ID";
    static constexpr const char* START_ANIMATION_WITH_ID_INDEX = "ANIMATION_MODULE_START_ANIMATION_WITH_ID_INDEX";
    static constexpr const char* NODE_JUMP_BY_NODE_ID = "ANIMATION_MODULE_NODE_JUMP_BY_NODE_ID";
    static constexpr const char* PLAYER_EQUIP_UPDATE = "ANIMATION_MODULE_PLAYER_EQUIP_UPDATE";
    static constexpr const char* STOP_ANIMATION_WITH_ID = "ANIMATION_MODULE_STOP_ANIMATION_WITH_ID";
    static constexpr const char* QUIT_ANIMATION = "ANIMATION_MODULE_QUIT_ANIMATION";
    static constexpr const char* OPERATE_ONE_OBJECT = "ANIMATION_OPERATE_ONE_OBJECT";
    /// To the scripts only: a plot character was tapped (body: its id as decimal text).
    static constexpr const char* CHARACTER_CLICKED = "ANIMATION_CHARACTER_CLICKED";
};

}  // namespace mavo
