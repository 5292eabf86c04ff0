#pragma once
// `StoryModuleLogic`: the story player's manager. It owns the plot list (one
// `SingleStoryLogic` per plot of the blob "StoryPlot", in file order), the story bus, the
// set of running plots and the plots started in this run. Around every play it switches the
// scene, its cameras and the UI into story mode and back, and tells the facade and the
// scripts that a plot started and ended. At most one plot runs at a time.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

class SingleStoryLogic;
class StoryProto;
class UEventDispatcher;
struct UEventData;

class StoryModuleLogic final : public Object {
public:
    /// The preference key of the last ended plot.
    static constexpr const char* finStoryKey = "_finishStoryId";
    /// The pop tip of a start request while a plot runs.
    static constexpr const char* kBusyTip = "当前有剧情在运行，无法执行新剧情";

    /// The manager, made on first use.
    static StoryModuleLogic& ins();
    /// The story bus, made when the class is first used.
    static UEventDispatcher& stroyEventDispatcher();

    Ref<StoryProto> m_proto;
    std::vector<Ref<SingleStoryLogic>> storyList;
    bool isInit = false;
    std::vector<int32_t> runningStorys;
    int32_t oldStoryId = 0;
    std::vector<int32_t> oldStoryList;
    int32_t finStoryId = 0;
    bool IsUpdateCameraInBindTrans = false;
    Vector3 cameraLocalPosition;
    Quaternion cameraRotation;
    bool isLogin = true;

    StoryModuleLogic();
    ~StoryModuleLogic() override;

    bool isRuning() const { return !runningStorys.empty(); }

    /// Builds the plot list once per run.
    void InitConfig();
    void onStartWithPlot(int32_t id);
    void SkipCurrStory();
    int32_t GetOldStoryId() const { return oldStoryId; }
    bool GetStoryHasTrigger(const std::vector<int32_t>* ids) const;
    bool GetStoryHasTrigger(int32_t id) const;
    void ReadOldStorys();
    void OnLoginTest();

private:
    void OnPlayStart(const UEventData& event);
    void OnPlayEnd(const UEventData& event);
    void EnterStoryMode();
    void LeaveStoryMode();
};

}  // namespace mavo
