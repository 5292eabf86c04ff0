#pragma once
// The small records of the loading screen: the kinds of map load and dialog, the body of a
// map-load notification and what a dialog shows.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace mavo {

enum class LoadingType : int32_t { Normal = 0, EnterGame = 1 };
enum class LoadingTipType : int32_t { SINGLE_BTN = 0, DOUBLE_BTN = 1 };

/// Body of "SHOW_LOADING_UI_FOR_LOAD_SCENE".
class LoadingMapnInfo final : public Object {
public:
    LoadingType loadingType = LoadingType::Normal;
    int oldMapId = 0;
    int newMapId = 0;
};

/// What the loading dialog shows. The dialog's actions are passed to it separately; the
/// cancel and ok fields are carried for the scripts only.
class LoadingTipData final : public Object {
public:
    LoadingTipType tipType = LoadingTipType::SINGLE_BTN;
    std::string label;
    /// The confirm button's text; the default text when null.
    std::optional<std::string> okLabel;
    std::string cancelLabel;
    Value cancelFun;
    Value okFun;
};

/// Notification names of the loading screen.
struct LoadingNotice {
    static constexpr const char* SHOW_LOADING_UI_FOR_LOAD_SCENE = "SHOW_LOADING_UI_FOR_LOAD_SCENE";
    static constexpr const char* HIDE_LOADING_UI = "HIDE_LOADING_UI";
    static constexpr const char* LOADING_UPDATE_SCENE_PROGRESS = "LOADING_UPDATE_SCENE_PROGRESS";
    static constexpr const char* OPEN_LOADING_PANEL = "openLoadingPanel";
    static constexpr const char* UPDATE_FINISH = "updateFinish";
    static constexpr const char* OPEN_LOADING_BG_PANEL = "OPEN_LOADING_BG_PANEL";
    static constexpr const char* SCENE_CHANGE = "SCENE_CHANGE";
    static constexpr const char* PERMISSION_SUCCESS = "ANDROID_PERMISSION_APLLY_SUCCESS";
    static constexpr const char* PERMISSION_FAILD = "ANDROID_PERMISSION_APLLY_FAILD";
    static constexpr const char* LOADING_UI_CLOSE_SIGN = "LOADING_UI_CLOSE_SIGN";
    static constexpr const char* CS_TO_LUA_UPDATE_ASSET_CHECK_END = "CS_TO_LUA_UPDATE_ASSET_CHECK_END";
};

}  // namespace mavo
