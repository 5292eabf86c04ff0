/*
 * Gives host code one spelling of each notice and module name, so that a sender and a listener
 * compare the same text. Nearly all are `constexpr` literals that can be used while compiling; two
 * are `std::string` objects defined in notice_const.cpp. `ModuleWorkMediator` lists and matches
 * two of the names. The table in notices.h writes its texts out again without including this
 * header, so a changed text has to be changed in both places and in the scripts that use it.
 */
#pragma once
// The notification names of the facade and the scripts, and the module names host code uses.
// Each text equals its member name except where written otherwise.

#include <string>

namespace mavo {

// A constant here is not enough to make a `Notice`: its text must also be a row of `kNoticeTable`.
// `TESTLONG` and `LUA_INITLOADED`, for example, have no row, so passing them to a sender that
// takes a `Notice` does not compile. The other way round, the row "LocalFileSave_allDone" has no
// constant here.
class NoticeConst {
public:
    static constexpr const char* CS_TEST_MESSAGE = "CS_TEST_MESSAGE";
    static constexpr const char* SC_TEST_MESSAGE = "SC_TEST_MESSAGE";
    static constexpr const char* TESTLONG = "TESTLONG";
    static constexpr const char* Test = "Test";
    static constexpr const char* TEST_NOTICE_CONST1 = "TEST_NOTICE_CONST1";
    static constexpr const char* START_UP = "START_UP";
    // The body is a plain module name, which `ModuleWorkMediator` hands to
    // `ModuleUtil::DisposeModule`.
    static constexpr const char* DISPOSE_MODULE = "DISPOSE_MODULE";
    // Sending this creates no module: by the notice table the main view listens for it and does
    // nothing. `HANDLE_MODULE` is the request that opens one.
    static constexpr const char* CREATE_MODULE = "CREATE_MODULE";
    // The body must be a `ModuleParams`; with anything else `ModuleWorkMediator` throws an
    // `ArgumentError`.
    static constexpr const char* HANDLE_MODULE = "HANDLE_MODULE";
    // This and `CLOSE_MODULE` report to the scripts that a module has been shown or has closed.
    // They are not requests.
    static constexpr const char* OPEN_MODULE = "OPEN_MODULE";
    static constexpr const char* CLOSE_MODULE = "CLOSE_MODULE";
    static constexpr const char* INIT_LOADUICOMPLETE = "INIT_LOADUICOMPLETE";
    static constexpr const char* INIT_LOADUI = "INIT_LOADUI";
    static constexpr const char* ENTER_GAME = "ENTER_GAME";
    // A scene load sends this first, then `GAMESCENE_LOADING` as it goes on, then either the
    // complete or the error notice. The loading notice carries a progress from 0 to 1, while the
    // other three carry the scene id.
    static constexpr const char* GAMESCENE_STARTLOAD = "GAMESCENE_STARTLOAD";
    static constexpr const char* GAMESCENE_LOADING = "GAMESCENE_LOADING";
    static constexpr const char* GAMESCENE_LOADCOMPLETE = "GAMESCENE_LOADCOMPLETE";
    static constexpr const char* GAMESCENE_LOADERROR = "GAMESCENE_LOADERROR";
    // The two OUTSCENE notices carry the id of the scene left, the two ENTERSCENE ones the id of
    // the scene entered, so one handler for both must not treat the ids alike.
    static constexpr const char* GAMESCENE_BEGIN_EFFECT_OUTSCENE = "GAMESCENE_BEGIN_EFFECT_OUTSCENE";
    static constexpr const char* GAMESCENE_END_EFFECT_OUTSCENE = "GAMESCENE_END_EFFECT_OUTSCENE";
    static constexpr const char* GAMESCENE_BEGIN_EFFECT_ENTERSCENE = "GAMESCENE_BEGIN_EFFECT_ENTERSCENE";
    static constexpr const char* GAMESCENE_END_EFFECT_ENTERSCENE = "GAMESCENE_END_EFFECT_ENTERSCENE";
    static constexpr const char* LUA_INITLOADED = "LUA_INITLOADED";
    static constexpr const char* CS_CHECK_AND_SHOW_MODULE = "CS_CHECK_AND_SHOW_MODULE";
    // Set when the class is first used.
    static const std::string CS_TO_LUA_UPDATE_ASSET_CHECK_END;
    // Being a run-time string, this cannot be passed to the compile-time constructors of `Notice`;
    // a sender has to give the literal text, which is in the table.
    static const std::string GAME_QUALITY_SET_CHANGE;
    // The scripts send this text and the table repeats it letter for letter, so respelling it on
    // one side alone would lose the message.
    static constexpr const char* CHANHE_MAP_TO_MAP_ID = "CHANHE_MAP_TO_MAP_ID";
    // Loads a map inside the game scene already entered, whereas `CHANHE_MAP_TO_MAP_ID` loads the
    // map's game scene first and then leads to this one.
    static constexpr const char* MAIN_CITY_LOADMAP = "MAIN_CITY_LOADMAP";
    // One map change can send this twice. Going from map 3 to map 5 in the same scene gives a
    // start with 3, then a start with 5, then `SCENE_ENTERMAP_END` with 5.
    static constexpr const char* SCENE_ENTERMAP_START = "SCENE_ENTERMAP_START";
    static constexpr const char* SCENE_ENTERMAP_END = "SCENE_ENTERMAP_END";
    static constexpr const char* SCENE_ACTIVE_MAP_END = "SCENE_ACTIVE_MAP_END";
    static constexpr const char* SCENE_CHANGE = "SCENE_CHANGE";
    static constexpr const char* MAP_SCENE_ENTER_STORY_MODULE = "MAP_SCENE_ENTER_STORY_MODULE";
    static constexpr const char* STORY_CLICK_TRIGGER_ITEM = "STORY_CLICK_TRIGGER_ITEM";
    static constexpr const char* STORY_START_STIRY_PLOT_GM = "STORY_START_STIRY_PLOT_GM";
    static constexpr const char* STORY_MODULE_WANT_REFRESH_MONSTER = "STORY_MODULE_WANT_REFRESH_MONSTER";
    static constexpr const char* STORY_PLAY_START_WITH_STORYID = "STORY_PLAY_START_WITH_STORYID";
    static constexpr const char* STORY_PLAY_END_WITH_STORYID = "STORY_PLAY_END_WITH_STORYID";
    // Skips just the running node of a plot; `STORY_SKIP_CURR_STORY_TO_CS` skips the whole plot to
    // its end, and `STORY_MODULE_CLOSE_TO_CS` closes it.
    static constexpr const char* STORY_SKIP_SINGLE_STORY = "STORY_SKIP_SINGLE_STORY";
    static constexpr const char* STORY_SKIP_CURR_STORY_TO_CS = "STORY_SKIP_CURR_STORY_TO_CS";
    static constexpr const char* STORY_MODULE_CLOSE_TO_CS = "STORY_MODULE_CLOSE_TO_CS";
    static constexpr const char* STORY_OPERATE_NOTICECONST_LUA = "STORY_OPERATE_NOTICECONST_LUA";
    static constexpr const char* SERVER_INFO_FLUSH_TO_SERVER = "SERVER_INFO_FLUSH_TO_SERVER";
    static constexpr const char* ANIMATION_MODULE_START_ANIMATION_WITH_ID = "ANIMATION_MODULE_START_ANIMATION_WITH_ID";
    // The body is a list of the plot id and the node id to start at, unlike the bare id that the
    // notice above takes.
    static constexpr const char* ANIMATION_MODULE_START_ANIMATION_WITH_ID_INDEX = "ANIMATION_MODULE_START_ANIMATION_WITH_ID_INDEX";
    static constexpr const char* ANIMATION_MODULE_NODE_JUMP_BY_NODE_ID = "ANIMATION_MODULE_NODE_JUMP_BY_NODE_ID";
    static constexpr const char* ANIMATION_MODULE_PLAYER_EQUIP_UPDATE = "ANIMATION_MODULE_PLAYER_EQUIP_UPDATE";
    // Both a request from the scripts and the host's report that a plot has ended, so a listener
    // cannot tell from the name alone which of the two it got.
    static constexpr const char* ANIMATION_MODULE_STOP_ANIMATION_WITH_ID = "ANIMATION_MODULE_STOP_ANIMATION_WITH_ID";
    static constexpr const char* ANIMATION_MODULE_QUIT_ANIMATION = "ANIMATION_MODULE_QUIT_ANIMATION";
    static constexpr const char* ANIMATION_OPERATE_ONE_OBJECT = "ANIMATION_OPERATE_ONE_OBJECT";
    static constexpr const char* ANIMATION_CHARACTER_CLICKED = "ANIMATION_CHARACTER_CLICKED";
    static constexpr const char* SHOW_LOADING_UI_FOR_LOAD_SCENE = "SHOW_LOADING_UI_FOR_LOAD_SCENE";
    static constexpr const char* HIDE_LOADING_UI = "HIDE_LOADING_UI";
    // The text differs from the member name, so code that writes out "OPEN_LOADING_PANEL" does not
    // match it. `UPDATE_FINISH` below is the same kind of case.
    static constexpr const char* OPEN_LOADING_PANEL = "openLoadingPanel";
    static constexpr const char* OPEN_LOADING_BG_PANEL = "OPEN_LOADING_BG_PANEL";
    static constexpr const char* UPDATE_FINISH = "updateFinish";
    static constexpr const char* LOADING_UPDATE_SCENE_PROGRESS = "LOADING_UPDATE_SCENE_PROGRESS";
    static constexpr const char* LOADING_UI_CLOSE_SIGN = "LOADING_UI_CLOSE_SIGN";
    static constexpr const char* NET_MSG_CONNECT_SUCC = "NET_MSG_CONNECT_SUCC";
    static constexpr const char* NET_MSG_DISCONNECT_SUCC = "NET_MSG_DISCONNECT_SUCC";
    static constexpr const char* RECONNECT_MODULE_RECONNECT_SUC = "RECONNECT_MODULE_RECONNECT_SUC";
    static constexpr const char* RES_DOWNLAOD_STATUS_CHANGE = "RES_DOWNLAOD_STATUS_CHANGE";
    static constexpr const char* LOGIN_GAME_RETURN_TO_LOGIN_GAME = "LOGIN_GAME_RETURN_TO_LOGIN_GAME";
    static constexpr const char* ROLE_SELECT_RE_SELECT_ROLE = "ROLE_SELECT_RE_SELECT_ROLE";
    // The body is a list, and an empty one hides the tip; `SHOW_NEW_POP_TIP` works the same way.
    static constexpr const char* SHOW_NEW_SYS_TIP = "SHOW_NEW_SYS_TIP";
    static constexpr const char* SHOW_NEW_POP_TIP = "SHOW_NEW_POP_TIP";
    static constexpr const char* SHOW_NEW_ATTR_TIP = "SHOW_NEW_ATTR_TIP";
    static constexpr const char* SHOW_DEBUG_LOG_TIP = "SHOW_DEBUG_LOG_TIP";
    static constexpr const char* CHARACTER_CLICKED = "CHARACTER_CLICKED";
    static constexpr const char* UISCENEBOX_CLICKED = "UISCENEBOX_CLICKED";
    static constexpr const char* NEW_CHARACTER_ENTER_VIEW = "NEW_CHARACTER_ENTER_VIEW";
    static constexpr const char* SC_ADD_PLAYER_TO_SCENE = "SC_ADD_PLAYER_TO_SCENE";
    // This is the name with a row in the notice table; `SC_ADD_PLAYER_TO_SCENE` above has none and
    // cannot become a `Notice`.
    static constexpr const char* SC_ADD_PLAYER_TO_SCENE_FROM_LUA = "SC_ADD_PLAYER_TO_SCENE_FROM_LUA";
    // Asks for a character to be taken off the map; `REMOVE_CHARACTER_FROM_SCENE` tells the
    // scripts that it has been done.
    static constexpr const char* SC_REMOVE_PLAYER_TO_SCENE = "SC_REMOVE_PLAYER_TO_SCENE";
    static constexpr const char* REMOVE_CHARACTER_FROM_SCENE = "REMOVE_CHARACTER_FROM_SCENE";
    static constexpr const char* CLEAR_MAP = "CLEAR_MAP";
    static constexpr const char* CONTROL_CHANGE_JGGOLE_POINT_POS = "CONTROL_CHANGE_JGGOLE_POINT_POS";
    static constexpr const char* PLAYER_CLEAR_ALL_GAME_DATA = "PLAYER_CLEAR_ALL_GAME_DATA";
    static constexpr const char* PLAYER_EXECUTE_HAND_CONTROL = "PLAYER_EXECUTE_HAND_CONTROL";
    static constexpr const char* LUA_LOAD_SCENE_MANUAL = "LUA_LOAD_SCENE_MANUAL";
    static constexpr const char* LUA_LOAD_SCENE_MANUAL_END = "LUA_LOAD_SCENE_MANUAL_END";
    static constexpr const char* ROLE_SELECT_SWITCH_ROLE_SUCCESS = "ROLE_SELECT_SWITCH_ROLE_SUCCESS";
    static constexpr const char* MSG_VOICE_UPLOAD_SUCC = "MSG_VOICE_UPLOAD_SUCC";
    static constexpr const char* MSG_RECORD_START = "MSG_RECORD_START";
    static constexpr const char* MSG_VOICE_PLAY = "MSG_VOICE_PLAY";
    static constexpr const char* MSG_VOICE_PLAY_FINISH = "MSG_VOICE_PLAY_FINISH";
    static constexpr const char* MSG_VOICE_RECORD_TIME_OUT = "MSG_VOICE_RECORD_TIME_OUT";
    static constexpr const char* MSG_VOICE_TRANSLATE_TEXT = "MSG_VOICE_TRANSLATE_TEXT";
    static constexpr const char* SCENE_TORVAK_START_TEST = "SCENE_TORVAK_START_TEST";
    static constexpr const char* ANI_2_HIT_PACKET_SKILL_HIT = "ANI_2_HIT_PACKET_SKILL_HIT";
    // Sent at each hit, and this is where the scripts apply damage. A hit event with three hits
    // sends it three times, so damage applied on the START notice instead would not follow the
    // hits.
    static constexpr const char* FIGHT_HIT_EFFECT_DELAY_DO_TO_LUA = "FIGHT_HIT_EFFECT_DELAY_DO_TO_LUA";
    static constexpr const char* FIGHT_HIT_EFFECT_START_DO_TO_LUA = "FIGHT_HIT_EFFECT_START_DO_TO_LUA";
    // Sent when a skill plays to its end; one stopped early sends `FIGHT_SKILL_PLAY_STOP_NOTIFY`.
    // Code that waits for a skill to be over needs both.
    static constexpr const char* FIGHT_SKILL_PLAY_END_NOTIFY = "FIGHT_SKILL_PLAY_END_NOTIFY";
    static constexpr const char* FIGHT_SKILL_PLAY_STOP_NOTIFY = "FIGHT_SKILL_PLAY_STOP_NOTIFY";
    static constexpr const char* FIGHT_SKILL_PLAY_CG_STATE_NOTIFY = "FIGHT_SKILL_PLAY_CG_STATE_NOTIFY";
    static constexpr const char* CONTROL_UI_NOTIFY_GAME_START = "CONTROL_UI_NOTIFY_GAME_START";
    static constexpr const char* CONTROL_UI_NOTIFY_HIDE_HEAD_IMG = "CONTROL_UI_NOTIFY_HIDE_HEAD_IMG";
    static constexpr const char* GM_CMD_OPEN_GM_UI = "GM_CMD_OPEN_GM_UI";
    static constexpr const char* BATTLE_FIELD_GM_CMD_OPEN_UI = "BATTLE_FIELD_GM_CMD_OPEN_UI";
    static constexpr const char* EM_BATTLE_DRAG_CHARACTER_END = "EM_BATTLE_DRAG_CHARACTER_END";
    static constexpr const char* VIDEO_PLAYER_START = "VIDEO_PLAYER_START";
    static constexpr const char* VIDEO_PLAYER_END = "VIDEO_PLAYER_END";
    static constexpr const char* LOAD_EFFECT_PREFAB_FINISH = "LOAD_EFFECT_PREFAB_FINISH";
    static constexpr const char* HTTP_DOWNLOAD_FILE_FAILED = "HTTP_DOWNLOAD_FILE_FAILED";
    // The body names the permission, so a listener waiting for one permission has to compare it;
    // the refusal notice below works alike.
    static constexpr const char* ANDROID_PERMISSION_APLLY_SUCCESS = "ANDROID_PERMISSION_APLLY_SUCCESS";
    static constexpr const char* ANDROID_PERMISSION_APLLY_FAILD = "ANDROID_PERMISSION_APLLY_FAILD";
};

// These texts are not notice names. They travel inside a body, as the string of `DISPOSE_MODULE`
// or the module name in a `ModuleParams`.
class ModuleName {
public:
    static constexpr const char* TestMonoModule = "TestMonoModule";
    static constexpr const char* MainCityModule = "MainCityModule";
    static constexpr const char* RaceMirrorFightModule = "RaceMirrorFightModule";
    // The one member of this class whose text differs from its name: the module is addressed as
    // "GmUI".
    static constexpr const char* GmUIModule = "GmUI";
    static constexpr const char* GMBloomUI = "GMBloomUI";
    static constexpr const char* SystemTip = "SystemTip";
    static constexpr const char* SystemGotTip = "SystemGotTip";
    static constexpr const char* SystemAttrTip = "SystemAttrTip";
    static constexpr const char* GuideTipUI = "GuideTipUI";
    static constexpr const char* StoryHalfBodyDialogUI = "StoryHalfBodyDialogUI";
    static constexpr const char* StoryMuBuDialogUI = "StoryMuBuDialogUI";
    static constexpr const char* StoryVideoPlayerUI = "StoryVideoPlayerUI";
    static constexpr const char* StoryBlackScreenUI = "StoryBlackScreenUI";
    static constexpr const char* StoryEyesBlinkUI = "StoryEyesBlinkUI";
    static constexpr const char* StoryDialogEffectUI = "StoryDialogEffectUI";
    static constexpr const char* StoryOperateAnimatorUI = "StoryOperateAnimatorUI";
    static constexpr const char* StoryAlertBoxUI = "StoryAlertBoxUI";
    static constexpr const char* GameQualityQuickSetUI = "GameQualityQuickSetUI";
    static constexpr const char* GameQualitySetUI = "GameQualitySetUI";
    static constexpr const char* GameNoticeUI = "GameNoticeUI";
    static constexpr const char* GameLockScreenUI = "GameLockScreenUI";
    static constexpr const char* SkillVideoPlayerUI = "SkillVideoPlayerUI";
    static constexpr const char* TalkDialogUI = "TalkDialogUI";
};

}  // namespace mavo
