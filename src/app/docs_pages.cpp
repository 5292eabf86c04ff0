/*
 * Builds the generated parts of the docs as Markdown strings in memory; writing them to disk is
 * left to the caller. Numbers, class names and notice rows are taken from the tables, schemas and
 * action factories of the host, while the summaries and the prose around the tables are written by
 * hand here. GeneratedDocs pairs each text with its file and, for a hand-written page, the name of
 * the section it fills. SpliceSection then puts such a text between two marks in the page, and
 * SectionOf finds that same stretch.
 */
#include "app/docs_pages.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "app/script_reference.h"
#include "battle/action_event_kinds.h"
#include "battle/records/fight_config_schemas.h"
#include "config/records/config_schemas.h"
#include "core/notices.h"
#include "platform/records/record_schemas.h"
#include "story/ani_node_actions.h"
#include "story/plot_records.h"
#include "story/story_node_actions.h"

namespace mavo::app {

namespace {

// Turns the flag bits of a notice into words in a fixed order, whatever the order they were
// combined in: kTaken | kToScripts gives "to the scripts, taken". With no known bit set the result
// is empty and so is the table cell.
std::string Ways(uint8_t ways) {
    std::string text;
    auto add = [&](uint8_t flag, const char* word) {
        if (!(ways & flag)) return;
        // The separator goes in only once a word is there, so the list neither starts nor ends
        // with a comma.
        if (!text.empty()) text += ", ";
        text += word;
    };
    add(kToScripts, "to the scripts");
    add(kOnFacade, "on the facade");
    add(kTaken, "taken");
    return text;
}

/// What each kind of skill event does; the kinds and their payloads come from the event table.
const std::map<ActionEventKind, const char*>& EventSummaries() {
    using K = ActionEventKind;
    // Built on the first call and kept for the process. A kind added to kActionEventKinds needs an
    // entry here as well, or RecordNumbersSection throws. Each text lands in one cell of a
    // Markdown table, so it must hold no line break and no bare pipe character.
    static const std::map<ActionEventKind, const char*> summaries{
        {K::PlayAnimation, "plays an animation of the fighter"},
        {K::AddEffect, "shows an effect, on a bone or at a place"},
        {K::MoveToDestination, "moves the fighter to a point"},
        {K::ShootBullet, "shoots bullets at the targets; they hit on arrival"},
        {K::ShakeCamera, "shakes the camera"},
        {K::Shadow, "leaves after-images of the fighter for a while"},
        {K::Jump, "makes the fighter jump"},
        {K::PlaySound, "plays a sound"},
        {K::MoveBySpeed, "moves the fighter by a list of speeds"},
        {K::AnimationSpeed, "carried; reads nothing and does nothing"},
        {K::AutoGravity, "lets the fighter fall to the ground"},
        {K::MoveToTarget, "moves the fighter to its target"},
        {K::BezierMove, "moves the fighter along a curve"},
        {K::DisplayAvatarFilter, "shows or hides the other fighters for a while"},
        {K::CameraAnimator, "plays a camera animation"},
        {K::BezierMoveByArrow, "moves the fighter along a curve, facing its way"},
        {K::TimeOutHit, "carried; ends at once"},
        {K::TimeOutSplitHit, "carried; ends at once"},
        {K::PlayVideoCG, "plays a video"},
        {K::PlayAndPause, "pauses the fight for a cut-scene (FIGHT_SKILL_PLAY_CG_STATE_NOTIFY)"},
        {K::SceneCurtain, "fades a curtain over the scene and back"},
        {K::HitEffect,
         "the hits: shows each on the targets and sends FIGHT_HIT_EFFECT_START_DO_TO_LUA, then "
         "FIGHT_HIT_EFFECT_DELAY_DO_TO_LUA a hit"},
        {K::CameraBack, "moves the camera back to where it was"},
        {K::TalkDialog, "shows a talk bubble over the fighter"},
        {K::FightRoleBack, "moves the fighter back to its place"},
        {K::CreateModel, "places a character on the map (SC_ADD_PLAYER_TO_SCENE_FROM_LUA)"},
        {K::AlignLookAt, "turns the fighter to its target"},
        {K::DisplayAvatarLaunch, "shows or hides the caster for a while"},
        {K::BezierCurveBullet, "shoots a bullet along a curve"},
        {K::HideHeadImg, "hides the head pictures, and shows them after (CONTROL_UI_NOTIFY_HIDE_HEAD_IMG)"},
        {K::PlayClickAnimation, "plays the fighter's tap animation"},
    };
    return summaries;
}

// One row of the plot node table. The payload has to be spelled exactly as the schema spells the
// field, because FieldNumber looks it up by that name; the type's number is also what the two
// action factories are asked for.
struct NodeKind {
    PlotNodeType type;
    const char* payload;  // member of NodeProto
    const char* summary;
};

/// What each kind of plot node does; its payload's field and its actions come from the code.
constexpr NodeKind kNodeKinds[] = {
    {PlotNodeType::ExecuteAct, "executeAct",
     "a character (or with `executorType` 101 an effect) acts: an animation, a move, a turn"},
    {PlotNodeType::OperateObject, "operateObject",
     "creates, removes, shows or hides a plot character or effect (`operateType`)"},
    {PlotNodeType::Wait, "wait", "nothing: only `executeTime` counts (the payload is not read)"},
    {PlotNodeType::Dialog, "dialog", "a dialog line; in an animation plot it is only logged"},
    {PlotNodeType::CamareOperate, "camareOperate", "moves or turns the camera"},
    {PlotNodeType::PlayVideo, "playVideo", "opens the video window for `executeTime` ms"},
    {PlotNodeType::ShakeCamare, "shakeCamare", "shakes the camera"},
    {PlotNodeType::OperateUI, "operateUI", "opens or closes a window"},
    {PlotNodeType::OperateSound, "operateSound",
     "sound (`operateType`: 1 effects on or off, 2 a one-shot sound, 3 a sound)"},
    {PlotNodeType::OperateAnimator, "operateAnimator",
     "opens the animator window, which jumps to `jumpNodeId`"},
    {PlotNodeType::OperateNoticeConst, "operateNoticeConst", "sends STORY_OPERATE_NOTICECONST_LUA"},
};

// Names the class an action has at run time, not the INodeAction it is passed as, because typeid
// is applied to the object behind the pointer. A null action, meaning the factory has none for
// that number, becomes plain "no action" without code quotes.
std::string ClassName(const INodeAction* action) {
    if (!action) return "no action";
    int status = 0;
    // The demangler returns a buffer from malloc, so it must be released with std::free and not
    // with delete. If demangling fails, the raw type name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(*action).name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : typeid(*action).name();
    // Only the leading namespace goes, 6 being the length of "mavo::"; an inner namespace stays,
    // so mavo::a::B is shown as a::B.
    if (text.rfind("mavo::", 0) == 0) text.erase(0, 6);
    return "`" + text + "`";
}

// Reads the number from the schema at run time, so the printed field numbers follow the records.
// The type is given by its full name with the package in front, as in com.zark.proto.NodeProto.
int FieldNumber(RecordSchemas& schemas, std::string_view type, std::string_view field) {
    return schemas.Get(type).Field(field).number;
}

// Gives the line that opens or closes a generated section. The same string is used to search the
// page, character for character, so a change of wording here also has to be made in the pages that
// already carry the marks, or SectionOf no longer finds them.
std::string Mark(std::string_view section, bool end) {
    return end ? fmt::format("<!-- end of {} -->", section)
               : fmt::format("<!-- {}: written by mavo-docs from the code; edit the code, not this -->",
                             section);
}

}  // namespace

std::string NoticesPage() {
    std::string page =
        "# Notices\n\n"
        "The host's parts and the scripts talk through named notices, each with an optional body.\n"
        "There are two ways. The host hands a notice **to the scripts** by calling the one function\n"
        "they install in `LuaFacade.fnNotification` with the name and the body; `sample/base`'s\n"
        "`Base.lua` installs its dispatcher there, so a game writes\n\n"
        "```lua\n"
        "Base.OnNotice(\"SCENE_ENTERMAP_END\", function(mapId) ... end)\n"
        "```\n\n"
        "Notices **on the facade** go to the commands and mediators registered for the name: the\n"
        "host's own, and any a script registers. The scripts send on the facade with\n"
        "`SendNotice(name, body)` of Base (`AppFacade.instance:SendNotification(name, body)`); a\n"
        "notice marked **taken** is one the host acts on when it comes there. A body that is a list\n"
        "is a host list: `list.Count` items, read from 0 with `list:get_Item(i)`.\n\n"
        "Names are the system's own, spelling included: `CHANHE_MAP_TO_MAP_ID`,\n"
        "`STORY_START_STIRY_PLOT_GM`, `RES_DOWNLAOD_STATUS_CHANGE`, `ANDROID_PERMISSION_APLLY_FAILD`.\n"
        "Names the scripts use among themselves are theirs and are not listed.\n\n"
        "This page is written by `build/release/bin/mavo-docs docs` from the host's notice table;\n"
        "a test fails when it is out of date, and a host sender cannot name a notice the table lacks.\n\n"
        "| Notice | Way | Body | When |\n|---|---|---|---|\n";
    // Rows keep the order of the notice table. Only the name is put in code quotes; body and when
    // are inserted as they stand, so they may carry Markdown of their own but a bare pipe
    // character would split the row.
    for (const NoticeEntry& notice : AllNotices()) {
        page += fmt::format("| `{}` | {} | {} | {} |\n", notice.name, Ways(notice.ways), notice.body,
                            notice.when);
    }
    return page;
}

// Joins two tables with their explanations: skill events numbered from the fight schemas, then
// plot nodes numbered from the config schemas.
std::string RecordNumbersSection() {
    RecordSchemas& fight = FightConfigSchemas();
    // This prose is fixed text. Its example of a jump, type 7 with field 5, does not follow the
    // schema as the table rows below do, so it has to be kept in step by hand.
    std::string text =
        "### Numbers in skill records\n\n"
        "A skill (`PBSkillActInfo`, keyed by `skillId`) is a list of sections played one after another;\n"
        "a section lasts `totalTime` seconds, or as long as the caster's animation named in `actTime`,\n"
        "or, with neither, until every event has started and the waited-for ones have ended. Each\n"
        "event of a section starts `startTime` seconds after the section does, in list order (keep the\n"
        "list sorted: an event waits for the one before it). An event's `eventType` picks what it does,\n"
        "and it reads only its own payload member. `eventType` is **not** the payload's field number:\n"
        "a jump is `eventType: 7` with its data in `data_Jump`, field 5.\n\n"
        "| `eventType` | Event | Payload member (field) | What it does |\n|---|---|---|---|\n";
    const auto& summaries = EventSummaries();
    // The event table drives the loop, not the summaries: a summary for a kind outside the table
    // is never printed, while a kind without a summary stops the whole run.
    for (const ActionEventKindInfo& kind : kActionEventKinds) {
        auto summary = summaries.find(kind.kind);
        // The texts are all built before mavo-docs writes its first file, so this error leaves the
        // docs on disk untouched.
        if (summary == summaries.end())
            throw std::logic_error("no summary for the skill event " + std::string(kind.className));
        text += fmt::format("| {} | `{}` | `{}` ({}) | {} |\n", static_cast<int>(kind.kind), kind.className,
                            kind.payloadMember,
                            FieldNumber(fight, "PBFightConfig.PBSkillEventData", kind.payloadMember),
                            summary->second);
    }
    text +=
        "\nAn `eventType` with no kind is skipped.\n\n"
        "### Numbers in plot records\n\n"
        "A plot (`StoryPlot` rows play on the map, `AnimationPlot` rows as animations) is a list of\n"
        "nodes (`NodeProto`). A node's `nodeType` picks its action and its payload member:\n\n"
        "| `nodeType` | Payload member (field) | On the map | As an animation | What it does "
        "|\n|---|---|---|---|---|\n";
    RecordSchemas& config = ConfigSchemas();
    for (const NodeKind& kind : kNodeKinds) {
        // The number printed in the first column is the very one handed to both factories, so the
        // class names in a row belong to that nodeType.
        const auto type = static_cast<int32_t>(kind.type);
        // ClassName returns a string of its own, so nothing here holds on to the actions, which
        // are created just to be named.
        text += fmt::format("| {} | `{}` ({}) | {} | {} | {} |\n", type, kind.payload,
                            FieldNumber(config, "com.zark.proto.NodeProto", kind.payload),
                            ClassName(CreateStoryNodeAction(type).Get()),
                            ClassName(CreateAniNodeAction(type).Get()), kind.summary);
    }
    // Goes through fmt for one value, the effect type near the end. A literal brace added to this
    // text would have to be doubled.
    text += fmt::format(
        "\nAny other `nodeType` has no action and only waits. Timing is by `executeTime`, in\n"
        "milliseconds from the node's start to the next node's: above 0 the next node starts that\n"
        "much later (unscaled time); 0 starts it at once, in the same frame; below 0 a plot on the map\n"
        "goes on at once too, while an animation plot waits at the node until the scripts send\n"
        "ANIMATION_MODULE_NODE_JUMP_BY_NODE_ID (or stop it). In an animation plot `delayTime` (ms)\n"
        "delays the node's own action, and after the node `jumpNodeId` jumps to that node (never\n"
        "to the first): `loopTimes` times, or with `loopTimes` 0 for ever, which needs an\n"
        "`executeTime` above 0 (else it is logged and passed). A wait node (`nodeType` 3) waits only by its\n"
        "`executeTime`; its `waitTime` is not read.\n\n"
        "`executorType` (of an act) and `objectType` (of an operate-object node) say what the id names:\n"
        "{} is a plot effect, anything else a character. A plot on the map creates characters of\n"
        "`objectType` 1, 5, 11, 12 and 13, an animation plot those of 11, 12 and 13.\n\n"
        "`operateType` of an operate-object node: 1 creates, 2 removes; in an animation plot also\n"
        "3 creates or shows, 4 hides and 5 shows (`objectID` -1: every plot character).\n",
        kPlotEffectType);
    return text;
}

// An empty section name means that the text is the whole file and replaces it; with a name, the
// file must already exist and carry the marks for it. Each call builds the texts afresh.
std::vector<GeneratedDoc> GeneratedDocs() {
    return {
        {"script-reference.md", "", BoundTypesReference()},
        {"notices.md", "", NoticesPage()},
        {"content.md", "record numbers", RecordNumbersSection()},
    };
}

// Returns what stands between the two marks, without the marks themselves. The first occurrence of
// each mark counts, and a page that lacks one or has them in reverse order is refused with an
// exception.
std::string SectionOf(std::string_view page, std::string_view section) {
    const std::string begin = Mark(section, false);
    const std::string end = Mark(section, true);
    const size_t from = page.find(begin);
    const size_t to = page.find(end);
    if (from == std::string_view::npos || to == std::string_view::npos || to < from) {
        throw std::runtime_error("the page has no marks for \"" + std::string(section) + "\"");
    }
    // The 1 skips the line break after the opening mark, so the closing mark has to stand on a
    // later line. For "record numbers" the opening mark is 84 characters long: found at 100, the
    // section starts at 185, and a closing mark right there at 185 means an empty section.
    const size_t start = from + begin.size() + 1;  // after the mark's line
    return std::string(page.substr(start, to - start));
}

// Swaps the section's text and keeps everything else, both marks included, so the page can be
// spliced again next time. The new text should end in a line break, or the closing mark ends up on
// its last line.
std::string SpliceSection(std::string_view page, std::string_view section, std::string_view text) {
    // Comes first because it throws when a mark is missing; after it, the search on the next line
    // is sure to find the opening mark.
    const std::string old = SectionOf(page, section);
    const size_t start = page.find(Mark(section, false)) + Mark(section, false).size() + 1;
    std::string result(page.substr(0, start));
    result += text;
    // Picks up the page again right after the old text, at the closing mark: with a start of 185
    // and 40 old characters, from 225 on. The length of the new text plays no part in this.
    result += page.substr(start + old.size());
    return result;
}

}  // namespace mavo::app
