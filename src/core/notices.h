/*
 * Looks each name up while compiling and leaves a `Notice` that holds only a pointer to the
 * matching row, so sending costs no search at run time. The rows are constants with static
 * lifetime, which keeps those pointers and the views read through them valid for the whole run.
 * `NoticeNames` goes the other way and turns checked names into owned strings for lists such as a
 * mediator's interests. The ways, body and timing of a row are descriptions: nothing in this
 * header compares a notice being sent with them.
 */
#pragma once
// The notices the host sends and takes: one table of every name, with its way, its body and
// when it comes. The host's senders take a `Notice`, which can only be made from a name in
// the table, so a name that is not written here does not compile; the notices page of the
// docs is written from the same table.
//
// The scripts send and receive notices too. They receive the host's through the one
// function they install in `LuaFacade.fnNotification`, and send on the facade with
// `AppFacade.instance:SendNotification(name, body)`, where the host's commands and mediators
// listen. Names of the scripts' own between themselves are theirs and are not listed here.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mavo {

/// The ways a notice travels, as flags.
enum NoticeWay : uint8_t {
    /// The host hands it to the scripts' notice function.
    kToScripts = 1,
    /// The host sends it on the facade, where host parts (and script mediators) listen.
    kOnFacade = 2,
    /// The host acts on it when it comes on the facade, from the scripts or from itself.
    kTaken = 4,
};

// Rows are filled by position: name, ways, body, when. The last two have the same type, so
// swapping them still compiles and only shows in the text. The views own nothing; they point at
// string literals, and a row built from a temporary string would be left dangling.
struct NoticeEntry {
    // Has to be unique in the table. `Find` returns the first row that matches, so a second row
    // with the same name could never be reached through a `Notice`, though `AllNotices` would
    // still list it.
    std::string_view name;
    // An OR of `NoticeWay` flags, to be tested with `&` and not with `==`. START_UP has all three,
    // 1 + 2 + 4 = 7, and HANDLE_MODULE has 2 + 4 = 6. `kTaken` alone, as for CLEAR_MAP, marks a
    // notice that the host acts on but does not send itself.
    uint8_t ways;
    // Prose for the reader, not a type the code checks. When a sender changes what it passes, this
    // text has to be changed by hand, because the compiler cannot see the difference.
    std::string_view body;
    // A long text may be written as several adjacent literals, which the compiler joins with
    // nothing between them. The first piece for START_UP therefore ends in a space, without which
    // two sentences would run together.
    std::string_view when;
};

// clang-format off
inline constexpr NoticeEntry kNoticeTable[] = {
    // Start-up and the loading screen.
    {"openLoadingPanel", kOnFacade | kTaken, "the loading screen's bundle, or none",
     "At start, once the loading screen's bundle is read: the loading screen opens and the update check begins."},
    {"LOADING_UPDATE_SCENE_PROGRESS", kToScripts | kOnFacade | kTaken, "number, 0 to 1",
     "While the start loads (0.9 and 0.95 while the scripts are read) and while a map loads; the loading screen shows it."},
    {"CS_TO_LUA_UPDATE_ASSET_CHECK_END", kToScripts, "none",
     "When the update check has compared the server's list with the local one, before any download."},
    {"START_UP", kToScripts | kOnFacade | kTaken, "none",
     "Once, when start-up is done: the update is over, the tables and scripts are loaded and `Main.Start` has run. "
     "The host's start-up command takes it first (it builds the host's module groups), then the scripts get it; from here the scripts drive."},
    {"updateFinish", kOnFacade | kTaken, "none",
     "The scripts send it to close the loading screen (the sample does so on START_UP); the host sends it when start-up stops on an error."},
    {"OPEN_LOADING_BG_PANEL", kOnFacade | kTaken, "boolean: show or hide",
     "Shows or hides the start-up background; the host shows it when the loading screen switches to it, the scripts hide it."},
    {"SHOW_LOADING_UI_FOR_LOAD_SCENE", kOnFacade | kTaken, "the map load's loading info (old and new map ids), or none",
     "When a map starts to load: the loading screen shows for it."},
    {"HIDE_LOADING_UI", kToScripts | kOnFacade | kTaken, "none",
     "When a map's scene has loaded, or after a reconnect re-entered the map: the loading screen hides."},
    {"LOADING_UI_CLOSE_SIGN", kToScripts, "true",
     "When the loading view's `closeSign` is called; nothing in the host calls it."},
    {"ANDROID_PERMISSION_APLLY_SUCCESS", kToScripts | kOnFacade | kTaken, "string: the permission's name",
     "When the native bridge grants a permission the game asked for."},
    {"ANDROID_PERMISSION_APLLY_FAILD", kToScripts | kOnFacade | kTaken, "string: the permission's name",
     "When the native bridge refuses a permission the game asked for."},
    {"HTTP_DOWNLOAD_FILE_FAILED", kToScripts | kOnFacade, "the failed download's record",
     "When an on-demand download fails for good."},
    {"LocalFileSave_allDone", kOnFacade, "none",
     "When the queue of cache files to write has emptied."},

    // Modules.
    {"HANDLE_MODULE", kOnFacade | kTaken, "`ModuleParams`: module name, action, data, modal",
     "The scripts (`OpenModule`, `CloseModule` of Base) or the host send it to open or close a window; the module manager acts on it."},
    {"DISPOSE_MODULE", kTaken, "string: a module name",
     "The scripts send it to close a module and let go of its view."},
    {"OPEN_MODULE", kToScripts, "string: the module's name",
     "When a module has been shown: its view is built and its `Show` has run."},
    {"CLOSE_MODULE", kToScripts, "string: the module's name",
     "When a module has closed."},
    {"CREATE_MODULE", kTaken, "any",
     "The main view listens for it and does nothing."},
    {"ENTER_GAME", kTaken, "any",
     "The main view listens for it and does nothing."},

    // Game scenes and maps.
    {"GAMESCENE_STARTLOAD", kToScripts | kOnFacade, "integer: the scene id",
     "When a game scene starts to load."},
    {"GAMESCENE_LOADING", kOnFacade, "number: progress, 0 to 1",
     "While a game scene loads."},
    {"GAMESCENE_LOADCOMPLETE", kOnFacade, "integer: the scene id",
     "When a game scene has loaded."},
    {"GAMESCENE_LOADERROR", kOnFacade, "integer: the scene id",
     "When a game scene failed to load."},
    {"GAMESCENE_BEGIN_EFFECT_OUTSCENE", kOnFacade, "integer: the scene left",
     "When the way out of a game scene begins."},
    {"GAMESCENE_END_EFFECT_OUTSCENE", kToScripts | kOnFacade, "integer: the scene left",
     "When the way out of a game scene has ended."},
    {"GAMESCENE_BEGIN_EFFECT_ENTERSCENE", kOnFacade, "integer: the scene entered",
     "When the way into a game scene begins."},
    {"GAMESCENE_END_EFFECT_ENTERSCENE", kOnFacade, "integer: the scene entered",
     "When the way into a game scene has ended."},
    {"SCENE_CHANGE", kToScripts | kOnFacade | kTaken, "integer: the scene entered",
     "After GAMESCENE_END_EFFECT_ENTERSCENE, when the new game scene is current."},
    {"CHANHE_MAP_TO_MAP_ID", kOnFacade | kTaken, "integer: a map id",
     "The scripts send it to enter a map of the `SceneData` table (the first map after login too); the map's game scene loads, then MAIN_CITY_LOADMAP."},
    {"MAIN_CITY_LOADMAP", kOnFacade | kTaken, "integer: a map id",
     "When the map's game scene is entered: the scene host loads the map (the scripts may send it to change map within the scene)."},
    {"SCENE_ENTERMAP_START", kToScripts | kOnFacade | kTaken, "integer: a map id",
     "When a map starts to load: with the map being left first, when it shares its scene with the new one, then with the map entered."},
    {"SCENE_ENTERMAP_END", kToScripts | kOnFacade | kTaken, "integer: the map id",
     "When the map is entered and its characters may be placed."},
    {"SCENE_ACTIVE_MAP_END", kToScripts | kOnFacade, "none",
     "When a map made of several parts has switched the part it shows."},
    {"RECONNECT_MODULE_RECONNECT_SUC", kTaken, "any",
     "The scripts send it after a reconnect: the scene host clears the map's characters and enters the map again."},
    {"RES_DOWNLAOD_STATUS_CHANGE", kTaken, "boolean: on or off",
     "The scripts send it to switch the background download of outdated files on or off."},
    {"MAP_SCENE_ENTER_STORY_MODULE", kOnFacade | kTaken, "boolean: entering (true) or leaving the story mode",
     "When a plot takes the map over and when it gives it back."},
    {"CLEAR_MAP", kTaken, "none",
     "The scripts send it to clear the map's characters."},
    {"CONTROL_UI_NOTIFY_GAME_START", kTaken, "boolean: pause",
     "The scripts send it to pause (true) or resume the map's damage tips, bullets and effects."},

    // Characters.
    {"SC_ADD_PLAYER_TO_SCENE_FROM_LUA", kOnFacade | kTaken, "the character's info record",
     "The scripts (or a skill's create-model event) send it to place a character on the map."},
    {"SC_REMOVE_PLAYER_TO_SCENE", kTaken, "integer: a character id",
     "The scripts send it to take a character off the map."},
    {"NEW_CHARACTER_ENTER_VIEW", kToScripts | kOnFacade, "integer: the character id",
     "When a character has been placed on the map or a fighter's record was replaced."},
    {"REMOVE_CHARACTER_FROM_SCENE", kToScripts, "integer: the character id",
     "When a character has been taken off the map."},
    {"CHARACTER_CLICKED", kToScripts | kOnFacade, "integer: the character id",
     "When the player taps a character on the map or in a line-up."},
    {"UISCENEBOX_CLICKED", kToScripts | kOnFacade, "string: the tapped object's name",
     "When the player taps a tap box in the scene."},
    {"EM_BATTLE_DRAG_CHARACTER_END", kToScripts, "integer: the character id",
     "When the player lets go of a character dragged in a line-up."},

    // Fights.
    {"FIGHT_HIT_EFFECT_START_DO_TO_LUA", kToScripts | kOnFacade, "`HitPacketData`: the hit's fighters, skill and damage",
     "When a skill's hit event starts, and when a bullet has reached its target (then also on the facade)."},
    {"FIGHT_HIT_EFFECT_DELAY_DO_TO_LUA", kToScripts | kTaken, "`HitPacketData`",
     "At each hit of a hit event, after the host has shown it; the scripts apply the damage here. The skill panel of the skill preview listens too."},
    {"FIGHT_SKILL_PLAY_END_NOTIFY", kToScripts, "integer: the caster's id",
     "When a skill's timeline has played to its end."},
    {"FIGHT_SKILL_PLAY_STOP_NOTIFY", kToScripts, "integer: the caster's id",
     "When a playing skill was stopped before its end."},
    {"FIGHT_SKILL_PLAY_CG_STATE_NOTIFY", kToScripts, "boolean: the cut-scene plays (true) or ends",
     "When a skill's play-and-pause event starts or ends its cut-scene."},
    {"CONTROL_UI_NOTIFY_HIDE_HEAD_IMG", kToScripts | kOnFacade, "list: shown (boolean), the caster's id, nil",
     "When a skill hides the fighters' head pictures, and when it shows them again."},

    // Plots and animations.
    {"STORY_START_STIRY_PLOT_GM", kTaken, "integer: a plot id",
     "The scripts send it to play a plot of the `StoryPlot` table at once."},
    {"STORY_PLAY_START_WITH_STORYID", kToScripts | kOnFacade, "integer: the plot id",
     "When a plot starts."},
    {"STORY_PLAY_END_WITH_STORYID", kToScripts | kOnFacade, "integer: the plot id",
     "When a plot has ended; the id is kept as the last finished plot."},
    {"STORY_SKIP_SINGLE_STORY", kOnFacade | kTaken, "none",
     "The scripts send it (and the plot's video window on close) to skip the running plot node."},
    {"STORY_SKIP_CURR_STORY_TO_CS", kTaken, "none",
     "The scripts send it to skip the running plot to its end."},
    {"STORY_MODULE_CLOSE_TO_CS", kTaken, "none",
     "The scripts send it to close the running plot."},
    {"STORY_MODULE_WANT_REFRESH_MONSTER", kTaken, "the plot's finish record",
     "The scripts send it when a plot's end asks for its monsters again."},
    {"STORY_OPERATE_NOTICECONST_LUA", kToScripts | kOnFacade, "none",
     "When a plot's notice node runs."},
    {"ANIMATION_MODULE_START_ANIMATION_WITH_ID", kTaken, "integer: an animation plot id",
     "The scripts send it to play an animation plot of the `AnimationPlot` table."},
    {"ANIMATION_MODULE_START_ANIMATION_WITH_ID_INDEX", kTaken, "list: the plot id and the node id to start at",
     "The scripts send it to play an animation plot from one of its nodes."},
    {"ANIMATION_MODULE_NODE_JUMP_BY_NODE_ID", kTaken, "list: a node id, and whether its delayed start is cancelled",
     "The scripts send it to jump the playing animation plot to a node (one waiting at an `executeTime` below 0 goes on)."},
    {"ANIMATION_MODULE_PLAYER_EQUIP_UPDATE", kTaken, "the player's appearance record",
     "The scripts send it with a player's looks, which the next animation plot dresses that player in."},
    {"ANIMATION_MODULE_STOP_ANIMATION_WITH_ID", kToScripts | kOnFacade | kTaken, "integer: the animation plot id",
     "The scripts send it to stop an animation plot; the host sends it when one has ended."},
    {"ANIMATION_MODULE_QUIT_ANIMATION", kTaken, "none",
     "The scripts send it to stop every animation plot."},
    {"ANIMATION_OPERATE_ONE_OBJECT", kOnFacade | kTaken, "the node's operate-object record",
     "When an animation plot's operate-object node runs."},
    {"ANIMATION_CHARACTER_CLICKED", kToScripts, "string: the character id in decimal",
     "When the player taps a character of an animation plot."},
    {"VIDEO_PLAYER_START", kToScripts, "none",
     "When a video window's video is ready and starts."},
    {"VIDEO_PLAYER_END", kToScripts | kOnFacade | kTaken, "none",
     "When a video window's video has ended; the plot and skill video windows close on it."},

    // Effects, quality, tips, voice and the debug keys.
    {"LOAD_EFFECT_PREFAB_FINISH", kToScripts | kOnFacade, "none",
     "When a scene effect's template has been built."},
    {"GAME_QUALITY_SET_CHANGE", kToScripts | kOnFacade | kTaken, "integer: the quality bits",
     "When the graphics quality is set; the settings window listens."},
    {"ROLE_SELECT_RE_SELECT_ROLE", kToScripts, "true",
     "When the player presses the settings window's change-player button."},
    {"SHOW_NEW_SYS_TIP", kOnFacade | kTaken, "list: the text and the tip type, or empty to hide",
     "The scripts or the host send it to show a system tip."},
    {"SHOW_NEW_POP_TIP", kOnFacade | kTaken, "list: the text, or an item's type id and count, or empty to hide",
     "The scripts (`ShowPopTip` of Base) or the host send it to show a pop tip."},
    {"SHOW_NEW_ATTR_TIP", kOnFacade | kTaken, "list: the text and the screen position",
     "The scripts or the host send it to show an attribute tip."},
    {"SHOW_DEBUG_LOG_TIP", kToScripts, "string: the log line and its stack, marked up",
     "When a line is logged while `GameVars.isLogNotification` is on (warnings excepted)."},
    {"MSG_RECORD_START", kToScripts | kOnFacade, "none",
     "When a voice message's recording starts."},
    {"MSG_VOICE_UPLOAD_SUCC", kToScripts | kOnFacade, "list: the file id, the length in seconds, the chat channel",
     "When a recorded voice message has been uploaded."},
    {"MSG_VOICE_TRANSLATE_TEXT", kToScripts | kOnFacade, "list: the file id and the text (\"...\" while none)",
     "After an upload, and when the speech-to-text answer comes."},
    {"MSG_VOICE_PLAY", kToScripts | kOnFacade, "list: the file id, twice",
     "When a voice message has been downloaded and starts to play."},
    {"MSG_VOICE_PLAY_FINISH", kToScripts | kOnFacade, "none",
     "When a voice message has played to its end or was stopped."},
    {"PLAYER_EXECUTE_HAND_CONTROL", kToScripts | kOnFacade, "none",
     "In a debug build, when the player moves with the keyboard."},
    {"GM_CMD_OPEN_GM_UI", kToScripts, "none",
     "In a debug build, on the space key."},
    {"BATTLE_FIELD_GM_CMD_OPEN_UI", kToScripts, "none",
     "In a debug build, on the J key."},
    {"TEST_NOTICE_CONST1", kTaken, "any",
     "The game-data command listens for it and does nothing."},
    {"PLAYER_CLEAR_ALL_GAME_DATA", kTaken, "none",
     "The scripts send it at logout: the player's data is cleared."},
    {"CS_TEST_MESSAGE", kOnFacade | kTaken, "string",
     "The test module's button sends it; its command answers with SC_TEST_MESSAGE."},
    {"SC_TEST_MESSAGE", kOnFacade | kTaken, "string",
     "The test module's answer, which the test module logs."},
};
// clang-format on

/// Every notice of the table, in its order.
inline constexpr std::span<const NoticeEntry> AllNotices() {
    // The span refers to the table itself and copies nothing, so it can be kept for as long as the
    // program runs. The order is that of the groups in the source, not alphabetical, so a reader
    // that needs sorted names has to sort a copy.
    return kNoticeTable;
}

namespace notice_detail {
// Not constexpr: reaching it while compiling is the error that names a notice missing from
// the table.
inline void NoticeIsNotInTheTable() {}

// Returns the row whose name equals the given text in full, case included. "updateFinish" finds
// its row, while "UPDATE_FINISH", the member name of that constant in `NoticeConst`, finds none.
// Being `consteval`, it cannot be called with a string known only at run time; code that needs
// such a search has to walk `AllNotices` itself.
consteval const NoticeEntry* Find(std::string_view name) {
    // A plain walk over the rows is enough, since it runs in the compiler and adds nothing to the
    // running program. The loop variable must stay a reference: with a copy, the address returned
    // below would point at a local that is gone.
    for (const NoticeEntry& entry : kNoticeTable) {
        // The table is an inline variable, so there is one array for the whole program and a name
        // gives the same row address in each source file that uses it.
        if (entry.name == name) return &entry;
    }
    // Reached only when no row matched. For "OPEN_MODUL" the loop passes every row without a
    // match, and this call, which cannot be evaluated while compiling, stops the build. Without it
    // the function would return null as a valid constant, the bad name would compile, and
    // `Notice::Name` would read through a null pointer at run time.
    NoticeIsNotInTheTable();
    // Only gives the function a return value on this path; a compilation that gets this far has
    // already failed at the call above.
    return nullptr;
}
}  // namespace notice_detail

/// A notice name the host may send: made while compiling from a name in the table, so an
/// unknown or misspelt name is a compile error. It reads as its text.
class Notice {
public:
    // Not explicit: a sender is handed the name itself, as a literal or a constant.
    consteval Notice(const char* name) : entry_(notice_detail::Find(name)) {}
    // Takes names already held as views, such as the `name` of a row or a `constexpr
    // std::string_view`. A literal still picks the overload above, because turning an array into a
    // pointer ranks better than a conversion to a view, so the two are not ambiguous.
    consteval Notice(std::string_view name) : entry_(notice_detail::Find(name)) {}

    // Needs no null check, because a `Notice` is built only from a row that was found. The view
    // points at the literal in the table and not into this object, so it stays valid after the
    // `Notice` is gone.
    constexpr std::string_view Name() const { return entry_->name; }
    // Gives the whole row, for a caller that wants more than the name. For example, `Entry().ways
    // & kToScripts` tells whether the notice is one that goes to the scripts.
    constexpr const NoticeEntry& Entry() const { return *entry_; }
    // Implicit, so that a `Notice` can be handed straight to a function that takes a string view.
    // Unlike `Name`, it is not `constexpr`; a constant expression has to call `Name` instead.
    operator std::string_view() const { return entry_->name; }
    // Builds a new string on each call, for callers that must own the text. To compare or pass a
    // name on, `Name` does the same without the copy.
    std::string Text() const { return std::string(entry_->name); }

private:
    // Points into `kNoticeTable`, is not owned and is never null after construction. It is the
    // only state, so a `Notice` is as cheap to pass by value as a pointer, and two made from the
    // same name hold the same address.
    const NoticeEntry* entry_;
};

/// Names of notices for an interest or command list, each checked against the table.
inline std::vector<std::string> NoticeNames(std::initializer_list<Notice> notices) {
    // The result has one string per argument, in the order given; repeated names are kept and an
    // empty list gives an empty vector. `NoticeNames({"HANDLE_MODULE", "DISPOSE_MODULE"})` gives
    // the same two strings as `ModuleWorkMediator::ListNotificationInterests`.
    std::vector<std::string> names;
    // The final size is known, so the vector allocates its storage once and does not move strings
    // while it fills.
    names.reserve(notices.size());
    // No name can fail here: each argument became a `Notice` at the call site while compiling, so
    // a misspelt one stops the build there. The loop only copies text out of the rows.
    for (const Notice& notice : notices) names.push_back(notice.Text());
    return names;
}

}  // namespace mavo
