// Node type 4: a dialog opens the screen its type names, with that screen's data.

#include "character/base_character.h"
#include "character/character_info.h"
#include "story/plot_records.h"
#include "story/story_bus.h"
#include "story/story_city_module.h"
#include "story/story_event_const.h"
#include "story/story_node_actions.h"
#include "story/story_screen_requests.h"

namespace mavo {

namespace {

constexpr std::string_view kSpeakerMarker = "#SpeakName#";

// The search resumes behind the inserted text, so a name that itself contains the marker is not
// expanded again. The marker must not be empty, or the loop would never end.
std::string ReplaceAll(std::string text, std::string_view marker, const std::string& with) {
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + with.size()))
        text.replace(at, marker.size(), with);
    return text;
}

// The marker becomes the speaker's name; the resolved text is kept in the record, so later
// plays of the plot show the name resolved the first time.
std::string ResolveSpeaker(DialogProto& dialog) {
    // With the name "Guard", "#SpeakName#Halt" becomes "Guard : Halt". If the module, the speaker
    // or its info is absent, the text keeps its marker and the record stays unchanged, so a later
    // play can still resolve it.
    if (dialog.content.find(kSpeakerMarker) == std::string::npos) return dialog.content;
    StoryCityModule* module = StoryCityModule::ins.Get();
    BaseCharacter* speaker = module ? module->GetObject(dialog.speakerID) : nullptr;
    if (!speaker || !speaker->info) return dialog.content;
    dialog.content = ReplaceAll(dialog.content, kSpeakerMarker, speaker->info->name + " : ");
    return dialog.content;
}

// No positions give an empty Value rather than an empty list; otherwise the numbers keep their
// order.
Value IconPositions(const std::vector<float>& iconPos) {
    if (iconPos.empty()) return Value();
    Ref<ValueList> list = Make<ValueList>();
    for (float value : iconPos) list->Add(Value(value));
    return Value(list);
}

}  // namespace

// The node must carry a dialog record, which is dereferenced untested. Times are stored in
// milliseconds and passed on in seconds, so 2500 becomes 2.5.
void DialogNode::SetNodeAndStart(NodeProto& node) {
    DialogProto& dialog = *node.dialog;
    const std::string text = ResolveSpeaker(dialog);
    const float seconds = static_cast<float>(dialog.speakeTime) / 1000.0f;
    const bool jumpAll = node.jumpAllPlot;
    using R = StoryScreenRequests;
    // The values are positional and their order differs from screen to screen, so each list must
    // match what its screen reads. An unlisted type shows nothing.
    switch (dialog.dialogType) {
        case 1:
            R::Open("StoryHalfBodyDialogUI",
                    Value(R::Data(dialog.resPath, dialog.dialogTitle, text, seconds, IconPositions(dialog.iconPos),
                                  dialog.jumpNodeId, dialog.speakerID, dialog.actionType, jumpAll)));
            break;
        case 2: R::Open("StoryMuBuDialogUI", Value(R::Data(seconds, text, dialog.jumpNodeId, jumpAll))); break;
        // The bubble gets the whole record instead of separate values; it still carries the
        // resolved name, because ResolveSpeaker wrote that back.
        case 3: StoryBus::Raise(StoryEventConst::STORY_SHOW_BUBBLE_DIALOG, Value(node.dialog)); break;
        case 4: R::Open("StoryEyesBlinkUI", Value(R::Data(dialog.dialogTitle, text, seconds, jumpAll))); break;
        case 5:
            R::Open("StoryBlackScreenUI", Value(R::Data(seconds, 1, text, dialog.actionType, jumpAll)));
            break;
        case 6:
            R::Open("StoryBlackScreenUI", Value(R::Data(seconds, 0, text, dialog.actionType, jumpAll)));
            break;
        case 7: R::Open("StoryEyesBlinkUI", Value()); break;
        case 8:
            R::Open("StoryDialogEffectUI", Value(R::Data(dialog.showID, seconds, dialog.jumpNodeId, jumpAll)));
            break;
        default: break;
    }
}

// The start does not note which screen it opened, so these are closed whatever the dialog's type
// was, even if another node opened them.
void DialogNode::Dispose() {
    for (const char* screen :
         {"StoryDialogEffectUI", "StoryHalfBodyDialogUI", "StoryBlackScreenUI", "StoryMuBuDialogUI", "StoryAlertBoxUI"})
        StoryScreenRequests::Close(screen);
}

}  // namespace mavo
