#pragma once
// The plot records: the typed form of the blobs "StoryPlot" and "AnimationPlot" (one
// `StoryProto` each) that the story and animation players read.
//
// A blob is decoded once through the configuration reader and copied into these records.
// Required members that are missing on the wire read as their defaults; nested payloads that
// are absent stay null; members of later schema versions are kept, as raw bytes, in each
// record's `extension`. The players treat the records as read-only, with one exception kept
// on purpose: the dialog node writes the resolved speaker's name back into `content`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class Record;

/// Node kinds, the values of `NodeProto::nodeType`.
enum class PlotNodeType : int32_t {
    ExecuteAct = 1,
    OperateObject = 2,
    Wait = 3,
    Dialog = 4,
    CamareOperate = 5,
    PlayVideo = 6,
    ShakeCamare = 7,
    OperateUI = 8,
    OperateSound = 9,
    OperateAnimator = 10,
    OperateNoticeConst = 11,
};

/// The `executorType` / `objectType` of a plot effect; every other value is a character.
inline constexpr int32_t kPlotEffectType = 101;

/// Base of every plot record: the members this schema does not know, as they arrived.
class PlotRecord : public Object {
public:
    std::string extension;
};

/// x, y, z from a list of floats; nothing when the list holds fewer than three.
std::optional<Vector3> PlotXYZ(const std::vector<float>& values);

class TaskTriggerProto final : public PlotRecord {
public:
    int32_t taskID = 0;
    int32_t taskType = 0;  // 1 started, 2 submitted, 3 ended
    int32_t limitMap = 0;  // 0 any map
};

class ClickTriggerProto final : public PlotRecord {
public:
    int32_t targetID = 0;
    int32_t targetType = 0;
};

class MoveTriggerProto final : public PlotRecord {
public:
    int32_t mapID = 0;
    float posX = 0, posY = 0, posZ = 0;
    float effectDis = 0;
    int32_t effectTime = 0;  // seconds before the trigger listens again; -1 never
    int32_t copyId = 0;
};

class TriggerProto final : public PlotRecord {
public:
    int32_t triggerType = 0;
    Ref<TaskTriggerProto> taskTrigger;
    Ref<ClickTriggerProto> clickTrigger;
    Ref<MoveTriggerProto> moveTrigger;
    /// Plots that must have started in this run before the trigger fires; 0 entries are ignored.
    std::vector<int32_t> preStorys;
};

class FinishCallBackProto final : public PlotRecord {
public:
    int32_t backType = 0;
    std::vector<int32_t> monsterIds;
    std::vector<float> heroPos;
};

class ExecuteActProto final : public PlotRecord {
public:
    int32_t executorID = 0;
    int32_t executorType = 0;
    std::string actionName;
    int32_t faceDirY = 0;
    bool move = false;
    float moveSpeed = 0;
    std::vector<float> movePos;
    std::string moveAni;
    int32_t faceDirX = 0;
    int32_t faceDirZ = 0;
    std::string nextAction;
    float moveTime = 0;  // ms

    bool HasFacing() const { return faceDirX != 0 || faceDirY != 0 || faceDirZ != 0; }
    Vector3 Facing() const;
};

class OperateObjectProto final : public PlotRecord {
public:
    int32_t operateType = 0;  // 1 create, 2 remove; animation: 3 create-or-show, 4 hide, 5 show
    int32_t objectID = 0;
    int32_t objectType = 0;
    int32_t tempID = 0;
    int32_t weaponID = 0;
    std::string objectName;
    std::vector<float> bornPos;
    int32_t bornDirY = 0;
    int32_t sex = 0;
    int32_t job = 0;
    float moveSpeed = 0;
    int32_t wingID = 0;
    int32_t lifeTime = 0;  // ms
    int32_t bornDirX = 0;
    int32_t bornDirZ = 0;
    int32_t equipBodyId = 0;
    int32_t rideBodyId = 0;
    int32_t bindBodyId = 0;
    std::string bindBoneName;
    float baseScale = 0;

    bool HasBornDir() const { return bornDirX != 0 || bornDirY != 0 || bornDirZ != 0; }
    Vector3 BornDir() const;
};

class WaitAMomentProto final : public PlotRecord {
public:
    int32_t waitTime = 0;
};

class DialogProto final : public PlotRecord {
public:
    int32_t dialogType = 0;
    std::string content;
    int32_t speakerID = 0;
    int32_t speakerType = 0;
    int32_t speakeTime = 0;  // ms
    std::string dialogTitle;
    int32_t showID = 0;
    std::vector<float> iconPos;
    int32_t jumpNodeId = 0;
    std::string resPath;
    int32_t actionType = 0;
};

class CamareOperateproto final : public PlotRecord {
public:
    std::string opName;
    std::vector<float> cameraPos;
    std::vector<float> cameraEula;
    int32_t moveTime = 0;  // ms
    float filedView = 0;
    std::string postEffectName;
    float postEffectLife = 0;
};

class PlayVideoProto final : public PlotRecord {
public:
    std::string videoUrl;
};

class ShakeCamareProto final : public PlotRecord {
public:
    int32_t shakeLevel = 0;  // hundredths of a scene unit
    int32_t shakeTime = 0;   // ms
};

class OperateUIProto final : public PlotRecord {
public:
    bool openUI = false;
};

class OperateSoundProto final : public PlotRecord {
public:
    int32_t operateType = 0;  // 1 effect channel on/off, 2 one-shot, 3 pooled player
    bool openSound = false;
    std::string soundUrl;
};

class OperateAnimatorProto final : public PlotRecord {
public:
    std::string actionName;
    int32_t runTime = 0;
    int32_t jumpNodeId = 0;
    bool isCountdown = false;
};

class OperateNoticeConstProto final : public PlotRecord {
public:
    std::string msgName;
};

class NodeProto final : public PlotRecord {
public:
    int32_t nodeID = 0;
    int32_t nodeType = 0;
    int32_t executeTime = 0;  // ms to the next node
    Ref<ExecuteActProto> executeAct;
    Ref<OperateObjectProto> operateObject;
    Ref<WaitAMomentProto> wait;
    Ref<DialogProto> dialog;
    Ref<CamareOperateproto> camareOperate;
    Ref<PlayVideoProto> playVideo;
    Ref<ShakeCamareProto> shakeCamare;
    Ref<OperateUIProto> operateUI;
    Ref<OperateSoundProto> operateSound;
    std::string extrName;
    int32_t jumpNodeId = 0;
    int32_t loopTimes = 0;
    int32_t delayTime = 0;  // ms
    Ref<OperateAnimatorProto> operateAnimator;
    Ref<OperateNoticeConstProto> operateNoticeConst;
    bool jumpAllPlot = false;
    /// 1-based positions of earlier nodes whose actions are disposed before this one starts.
    std::vector<int32_t> disposeIds;

    /// Whether the payload that `nodeType` names is present (types without a payload: false).
    bool HasPayload() const;
};

class SingleStoryProto final : public PlotRecord {
public:
    int32_t storyID = 0;
    Ref<TriggerProto> trigger;
    std::vector<Ref<NodeProto>> nodeList;
    std::string storyName;
    Ref<FinishCallBackProto> callback;

    /// The node at a 0-based position, or null.
    NodeProto* NodeAt(int32_t position) const;
    /// The position of node id `id`: position id - 1 when that node has the id, else the
    /// first node with it; -1 when none has.
    int32_t FindNodePosition(int32_t id) const;
};

class StoryProto final : public PlotRecord {
public:
    std::string saveTime;
    std::vector<Ref<SingleStoryProto>> storys;

    /// Copies a decoded `com.zark.proto.StoryProto` record.
    static Ref<StoryProto> FromRecord(const Record& record);
    /// Decodes a blob's bytes; throws `RecordFormatError` on broken bytes.
    static Ref<StoryProto> Decode(std::string_view bytes);
    /// Reads the configuration blob `name` ("StoryPlot", "AnimationPlot"); a missing blob
    /// throws the reader's "db error " + name.
    static Ref<StoryProto> ReadBlob(std::string_view name);
};

/// Copies of the single records, for bus bodies that arrive as decoded records.
Ref<OperateObjectProto> OperateObjectFromRecord(const Record& record);
Ref<FinishCallBackProto> FinishCallBackFromRecord(const Record& record);

}  // namespace mavo
