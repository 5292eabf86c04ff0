/*
 * Turns decoded configuration records into the typed plot records and answers small questions
 * about them. `Decode` and `ReadBlob` each obtain one decoded record and hand it to `FromRecord`,
 * which descends through plots and nodes to the payloads, one read function per record type. Each
 * read function wraps its record in a `Reader`, starts the output with `Start` and then copies
 * member by member, so the result keeps nothing of the decoded record. Which payload of a node
 * counts is not decided while reading but later, by `HasPayload`.
 */
#include "story/plot_records.h"

#include "config/config_manager.h"
#include "config/records/config_schemas.h"
#include "platform/records/record.h"

namespace mavo {

namespace {

// The schema key for both `Decode` and `ReadBlob`; it has to match the name under which the schema
// is registered.
constexpr const char* kStoryProtoType = "com.zark.proto.StoryProto";

// Typed reads of one decoded record. Every member the schema declares is read, present or
// not, so a missing required member comes out as its default.
class Reader {
public:
    // Keeps only a reference, so the record must outlive the reader. The read functions meet this
    // by making the reader a local.
    explicit Reader(const Record& record) : record_(record) {}

    // Cast to the 32 bits of the plot fields; a number outside that range would not keep its
    // value.
    int32_t Int(std::string_view name) const { return static_cast<int32_t>(record_.GetInt(name)); }
    float Float(std::string_view name) const { return static_cast<float>(record_.GetNumber(name)); }
    bool Bool(std::string_view name) const { return record_.GetBool(name); }
    std::string Text(std::string_view name) const { return record_.GetText(name); }

    // Sized once from the count, then filled by index, so wire order is kept and an empty list
    // gives an empty vector.
    std::vector<int32_t> Ints(std::string_view name) const {
        const RecordList& list = record_.GetList(name);
        std::vector<int32_t> out(static_cast<size_t>(list.Count()));
        for (int i = 0; i < list.Count(); ++i) out[static_cast<size_t>(i)] = static_cast<int32_t>(list.Int(i));
        return out;
    }
    // Keeps order and length as they arrive, without checking for three values; `PlotXYZ` does
    // that when a position is needed.
    std::vector<float> Floats(std::string_view name) const {
        const RecordList& list = record_.GetList(name);
        std::vector<float> out(static_cast<size_t>(list.Count()));
        for (int i = 0; i < list.Count(); ++i) out[static_cast<size_t>(i)] = static_cast<float>(list.Number(i));
        return out;
    }
    // `fill` runs only when the nested record is present. The null reference returned otherwise is
    // what `HasPayload` later tests, so an absent payload must not be replaced by an empty object.
    template <class T, class Fill>
    Ref<T> Sub(std::string_view name, Fill fill) const {
        const Record* nested = record_.GetRecord(name);
        return nested ? fill(*nested) : Ref<T>();
    }
    // First step of each read function: creates the output and saves the members unknown to the
    // schema, so a new read function that starts here keeps them too.
    template <class T>
    Ref<T> Start() const {
        Ref<T> out = Make<T>();
        out->extension = record_.UnknownFields();
        return out;
    }

private:
    const Record& record_;
};

Ref<TaskTriggerProto> ReadTaskTrigger(const Record& record) {
    Reader r(record);
    auto out = r.Start<TaskTriggerProto>();
    out->taskID = r.Int("taskID");
    out->taskType = r.Int("taskType");
    out->limitMap = r.Int("limitMap");
    return out;
}

Ref<ClickTriggerProto> ReadClickTrigger(const Record& record) {
    Reader r(record);
    auto out = r.Start<ClickTriggerProto>();
    out->targetID = r.Int("targetID");
    out->targetType = r.Int("targetType");
    return out;
}

// The position comes as three separate floats, not as a list, so a missing coordinate reads as its
// default and the others still count.
Ref<MoveTriggerProto> ReadMoveTrigger(const Record& record) {
    Reader r(record);
    auto out = r.Start<MoveTriggerProto>();
    out->mapID = r.Int("mapID");
    out->posX = r.Float("posX");
    out->posY = r.Float("posY");
    out->posZ = r.Float("posZ");
    out->effectDis = r.Float("effectDis");
    out->effectTime = r.Int("effectTime");
    out->copyId = r.Int("copyId");
    return out;
}

// All three trigger kinds are read whatever `triggerType` says, so a trigger may hold several or
// none; code using one must check it for null.
Ref<TriggerProto> ReadTrigger(const Record& record) {
    Reader r(record);
    auto out = r.Start<TriggerProto>();
    out->triggerType = r.Int("triggerType");
    out->taskTrigger = r.Sub<TaskTriggerProto>("taskTrigger", ReadTaskTrigger);
    out->clickTrigger = r.Sub<ClickTriggerProto>("clickTrigger", ReadClickTrigger);
    out->moveTrigger = r.Sub<MoveTriggerProto>("moveTrigger", ReadMoveTrigger);
    out->preStorys = r.Ints("preStorys");
    return out;
}

// Serves both the `callback` nested in a plot and single records passed to
// `FinishCallBackFromRecord`; a change here affects both.
Ref<FinishCallBackProto> ReadFinishCallBack(const Record& record) {
    Reader r(record);
    auto out = r.Start<FinishCallBackProto>();
    out->backType = r.Int("backType");
    out->monsterIds = r.Ints("monsterIds");
    out->heroPos = r.Floats("heroPos");
    return out;
}

// Absent facing members and explicit zeros look alike after this: with x, y and z all 0,
// `HasFacing` reports no facing.
Ref<ExecuteActProto> ReadExecuteAct(const Record& record) {
    Reader r(record);
    auto out = r.Start<ExecuteActProto>();
    out->executorID = r.Int("executorID");
    out->executorType = r.Int("executorType");
    out->actionName = r.Text("actionName");
    out->faceDirY = r.Int("faceDirY");
    out->move = r.Bool("move");
    out->moveSpeed = r.Float("moveSpeed");
    out->movePos = r.Floats("movePos");
    out->moveAni = r.Text("moveAni");
    out->faceDirX = r.Int("faceDirX");
    out->faceDirZ = r.Int("faceDirZ");
    out->nextAction = r.Text("nextAction");
    out->moveTime = r.Float("moveTime");
    return out;
}

// Absent numbers become defaults that the effect node takes as "leave as it is": a `baseScale` or
// `lifeTime` of 0 and three zero `bornDir` members change nothing on the new effect. The same
// function serves nodes and `OperateObjectFromRecord`.
Ref<OperateObjectProto> ReadOperateObject(const Record& record) {
    Reader r(record);
    auto out = r.Start<OperateObjectProto>();
    out->operateType = r.Int("operateType");
    out->objectID = r.Int("objectID");
    out->objectType = r.Int("objectType");
    out->tempID = r.Int("tempID");
    out->weaponID = r.Int("weaponID");
    out->objectName = r.Text("objectName");
    out->bornPos = r.Floats("bornPos");
    out->bornDirY = r.Int("bornDirY");
    out->sex = r.Int("sex");
    out->job = r.Int("job");
    out->moveSpeed = r.Float("moveSpeed");
    out->wingID = r.Int("wingID");
    out->lifeTime = r.Int("lifeTime");
    out->bornDirX = r.Int("bornDirX");
    out->bornDirZ = r.Int("bornDirZ");
    out->equipBodyId = r.Int("equipBodyId");
    out->rideBodyId = r.Int("rideBodyId");
    out->bindBodyId = r.Int("bindBodyId");
    out->bindBoneName = r.Text("bindBoneName");
    out->baseScale = r.Float("baseScale");
    return out;
}

Ref<WaitAMomentProto> ReadWait(const Record& record) {
    Reader r(record);
    auto out = r.Start<WaitAMomentProto>();
    out->waitTime = r.Int("waitTime");
    return out;
}

// `content` is the record's own copy of the text, so writing to it later does not touch the
// decoded source.
Ref<DialogProto> ReadDialog(const Record& record) {
    Reader r(record);
    auto out = r.Start<DialogProto>();
    out->dialogType = r.Int("dialogType");
    out->content = r.Text("content");
    out->speakerID = r.Int("speakerID");
    out->speakerType = r.Int("speakerType");
    out->speakeTime = r.Int("speakeTime");
    out->dialogTitle = r.Text("dialogTitle");
    out->showID = r.Int("showID");
    out->iconPos = r.Floats("iconPos");
    out->jumpNodeId = r.Int("jumpNodeId");
    out->resPath = r.Text("resPath");
    out->actionType = r.Int("actionType");
    return out;
}

Ref<CamareOperateproto> ReadCamareOperate(const Record& record) {
    Reader r(record);
    auto out = r.Start<CamareOperateproto>();
    out->opName = r.Text("opName");
    out->cameraPos = r.Floats("cameraPos");
    out->cameraEula = r.Floats("cameraEula");
    out->moveTime = r.Int("moveTime");
    out->filedView = r.Float("filedView");
    out->postEffectName = r.Text("postEffectName");
    out->postEffectLife = r.Float("postEffectLife");
    return out;
}

Ref<PlayVideoProto> ReadPlayVideo(const Record& record) {
    Reader r(record);
    auto out = r.Start<PlayVideoProto>();
    out->videoUrl = r.Text("videoUrl");
    return out;
}

Ref<ShakeCamareProto> ReadShakeCamare(const Record& record) {
    Reader r(record);
    auto out = r.Start<ShakeCamareProto>();
    out->shakeLevel = r.Int("shakeLevel");
    out->shakeTime = r.Int("shakeTime");
    return out;
}

Ref<OperateUIProto> ReadOperateUI(const Record& record) {
    Reader r(record);
    auto out = r.Start<OperateUIProto>();
    out->openUI = r.Bool("openUI");
    return out;
}

Ref<OperateSoundProto> ReadOperateSound(const Record& record) {
    Reader r(record);
    auto out = r.Start<OperateSoundProto>();
    out->operateType = r.Int("operateType");
    out->openSound = r.Bool("openSound");
    out->soundUrl = r.Text("soundUrl");
    return out;
}

Ref<OperateAnimatorProto> ReadOperateAnimator(const Record& record) {
    Reader r(record);
    auto out = r.Start<OperateAnimatorProto>();
    out->actionName = r.Text("actionName");
    out->runTime = r.Int("runTime");
    out->jumpNodeId = r.Int("jumpNodeId");
    out->isCountdown = r.Bool("isCountdown");
    return out;
}

Ref<OperateNoticeConstProto> ReadOperateNoticeConst(const Record& record) {
    Reader r(record);
    auto out = r.Start<OperateNoticeConstProto>();
    out->msgName = r.Text("msgName");
    return out;
}

// Reads every payload the node carries, whatever `nodeType` says; a mismatch between the two shows
// up only when `HasPayload` is asked. A new payload type needs a line here, a read function and a
// case in `HasPayload`, or its nodes are skipped as empty.
Ref<NodeProto> ReadNode(const Record& record) {
    Reader r(record);
    auto out = r.Start<NodeProto>();
    out->nodeID = r.Int("nodeID");
    out->nodeType = r.Int("nodeType");
    out->executeTime = r.Int("executeTime");
    out->executeAct = r.Sub<ExecuteActProto>("executeAct", ReadExecuteAct);
    out->operateObject = r.Sub<OperateObjectProto>("operateObject", ReadOperateObject);
    out->wait = r.Sub<WaitAMomentProto>("wait", ReadWait);
    out->dialog = r.Sub<DialogProto>("dialog", ReadDialog);
    out->camareOperate = r.Sub<CamareOperateproto>("camareOperate", ReadCamareOperate);
    out->playVideo = r.Sub<PlayVideoProto>("playVideo", ReadPlayVideo);
    out->shakeCamare = r.Sub<ShakeCamareProto>("shakeCamare", ReadShakeCamare);
    out->operateUI = r.Sub<OperateUIProto>("operateUI", ReadOperateUI);
    out->operateSound = r.Sub<OperateSoundProto>("operateSound", ReadOperateSound);
    out->extrName = r.Text("extrName");
    out->jumpNodeId = r.Int("jumpNodeId");
    out->loopTimes = r.Int("loopTimes");
    out->delayTime = r.Int("delayTime");
    out->operateAnimator = r.Sub<OperateAnimatorProto>("operateAnimator", ReadOperateAnimator);
    out->operateNoticeConst = r.Sub<OperateNoticeConstProto>("operateNoticeConst", ReadOperateNoticeConst);
    out->jumpAllPlot = r.Bool("jumpAllPlot");
    // Kept 1-based as on the wire; the player subtracts 1 when it looks up the action.
    out->disposeIds = r.Ints("disposeIds");
    return out;
}

Ref<SingleStoryProto> ReadSingleStory(const Record& record) {
    Reader r(record);
    auto out = r.Start<SingleStoryProto>();
    out->storyID = r.Int("storyID");
    out->trigger = r.Sub<TriggerProto>("trigger", ReadTrigger);
    // Nodes keep their wire order, and that order is the play order: the player walks positions in
    // this list, not node ids.
    const RecordList& nodes = record.GetList("nodeList");
    out->nodeList.reserve(static_cast<size_t>(nodes.Count()));
    for (int i = 0; i < nodes.Count(); ++i) out->nodeList.push_back(ReadNode(nodes.At(i)));
    out->storyName = r.Text("storyName");
    // Stays null when the plot has no callback.
    out->callback = r.Sub<FinishCallBackProto>("callback", ReadFinishCallBack);
    return out;
}

}  // namespace

// Values after the third are ignored: {1, 2, 3, 9} gives (1, 2, 3), while {1, 2} gives nothing, so
// a short list never becomes a half-filled position.
std::optional<Vector3> PlotXYZ(const std::vector<float>& values) {
    if (values.size() < 3) return std::nullopt;
    return Vector3(values[0], values[1], values[2]);
}

// Gives x, y, z order although the fields are declared with y first. A zero vector may simply mean
// that no facing was set, so ask `HasFacing` first.
Vector3 ExecuteActProto::Facing() const {
    return Vector3(static_cast<float>(faceDirX), static_cast<float>(faceDirY), static_cast<float>(faceDirZ));
}

// `CreateEffect` applies this as local Euler angles, and only after `HasBornDir`, since a zero
// vector would otherwise reset the effect's own rotation.
Vector3 OperateObjectProto::BornDir() const {
    return Vector3(static_cast<float>(bornDirX), static_cast<float>(bornDirY), static_cast<float>(bornDirZ));
}

// The switch looks only at the payload that belongs to `nodeType`: a node of type 4 that carries
// `wait` but no `dialog` gives false. Players rely on a true result before they dereference the
// payload.
bool NodeProto::HasPayload() const {
    switch (static_cast<PlotNodeType>(nodeType)) {
        case PlotNodeType::ExecuteAct: return static_cast<bool>(executeAct);
        case PlotNodeType::OperateObject: return static_cast<bool>(operateObject);
        case PlotNodeType::Wait: return static_cast<bool>(wait);
        case PlotNodeType::Dialog: return static_cast<bool>(dialog);
        case PlotNodeType::CamareOperate: return static_cast<bool>(camareOperate);
        case PlotNodeType::PlayVideo: return static_cast<bool>(playVideo);
        case PlotNodeType::ShakeCamare: return static_cast<bool>(shakeCamare);
        case PlotNodeType::OperateUI: return static_cast<bool>(operateUI);
        case PlotNodeType::OperateSound: return static_cast<bool>(operateSound);
        case PlotNodeType::OperateAnimator: return static_cast<bool>(operateAnimator);
        case PlotNodeType::OperateNoticeConst: return static_cast<bool>(operateNoticeConst);
    }
    // Reached by values outside the enumeration, such as 0 or 12; the cast itself is valid for any
    // `int32_t` because the enumeration has a fixed underlying type.
    return false;
}

// Null is how the player detects the end of a plot: with three nodes, positions 0 to 2 give a node
// and 3 gives null. The pointer is borrowed from `nodeList`.
NodeProto* SingleStoryProto::NodeAt(int32_t position) const {
    if (position < 0 || static_cast<size_t>(position) >= nodeList.size()) return nullptr;
    return nodeList[static_cast<size_t>(position)].Get();
}

int32_t SingleStoryProto::FindNodePosition(int32_t id) const {
    // Shortcut for plots numbered 1, 2, 3 in order. With duplicates it can win over an earlier
    // node: for ids {2, 2}, id 2 gives position 1, not 0.
    if (NodeProto* guess = NodeAt(id - 1); guess && guess->nodeID == id) return id - 1;
    // Needed when ids and positions differ: for ids {5, 7}, id 5 tries position 4, finds nothing
    // there, and the scan returns 0.
    for (size_t i = 0; i < nodeList.size(); ++i)
        if (nodeList[i] && nodeList[i]->nodeID == id) return static_cast<int32_t>(i);
    return -1;
}

// Plots keep their wire order, and a record without plots gives an empty list, not null.
Ref<StoryProto> StoryProto::FromRecord(const Record& record) {
    Reader r(record);
    auto out = r.Start<StoryProto>();
    out->saveTime = r.Text("saveTime");
    const RecordList& storys = record.GetList("storys");
    out->storys.reserve(static_cast<size_t>(storys.Count()));
    for (int i = 0; i < storys.Count(); ++i) out->storys.push_back(ReadSingleStory(storys.At(i)));
    return out;
}

// The decoded record is needed only during this call, because `FromRecord` copies what it reads.
Ref<StoryProto> StoryProto::Decode(std::string_view bytes) {
    return FromRecord(*Record::Decode(ConfigSchemas().Get(kStoryProtoType), bytes));
}

// Differs from `Decode` only in where the record comes from; both end in `FromRecord`, so both
// give the same typed form.
Ref<StoryProto> StoryProto::ReadBlob(std::string_view name) {
    return FromRecord(*ConfigManager::ReadDBData(kStoryProtoType, name));
}

// Makes the file-local read function reachable from outside, so a record from the bus follows the
// same rules as one nested in a node.
Ref<OperateObjectProto> OperateObjectFromRecord(const Record& record) { return ReadOperateObject(record); }

Ref<FinishCallBackProto> FinishCallBackFromRecord(const Record& record) { return ReadFinishCallBack(record); }

}  // namespace mavo
