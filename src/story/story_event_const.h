#pragma once
// Event names of the story's private bus and of the animation bus (the facade's story
// notifications are in `NoticeConst`), and the helper that reads their bodies.

#include <cstdint>
#include <optional>

#include "platform/runtime/value.h"

namespace mavo {

class StoryEventConst {
public:
    static constexpr const char* TRIGGER_TASK_START = "TRIGGER_TASK_START";
    static constexpr const char* TRIGGER_TASK_END = "TRIGGER_TASK_END";
    static constexpr const char* TRIGGER_TASK_SUBMIT = "TRIGGER_TASK_SUBMIT";
    static constexpr const char* STORY_PLAY_START = "STORY_PLAY_START";
    static constexpr const char* STORY_PLAY_END = "STORY_PLAY_END";
    static constexpr const char* TRIGGER_CLICK_OBJECT = "TRIGGER_CLICK_OBJECT";
    static constexpr const char* TRIGGER_PLYAER_MOVE = "TRIGGER_PLYAER_MOVE";
    static constexpr const char* OPERATE_CREATE_ONE_OBJECT = "OPERATE_CREATE_ONE_OBJECT";
    static constexpr const char* STORY_SHOW_BUBBLE_DIALOG = "STORY_SHOW_BUBBLE_DIALOG";
    static constexpr const char* SKIP_ALL_RUNNING_STORY_PLOT = "SKIP_ALL_RUNNING_STORY_PLOT";
    static constexpr const char* SKIP_SINGLE_RUNNING_STORY_PLOT = "SKIP_SINGLE_RUNNING_STORY_PLOT";
    static constexpr const char* CLOSE_STORY_PLOT = "CLOSE_STORY_PLOT";
};

class AnimationModuleEvent {
public:
    static constexpr const char* ANIMATION_PLOT_START_WITH_ID = "ANIMATION_PLOT_START_WITH_ID";
    static constexpr const char* ANIMATION_PLOT_STOP_WITH_ID = "ANIMATION_PLOT_STOP_WITH_ID";
};

/// A body whose text is a whole number ("12", 12, 12.0); nothing for any other body.
std::optional<int32_t> StoryBodyInt(const Value& body);

}  // namespace mavo
