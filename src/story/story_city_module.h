#pragma once
// `StoryCityModule`: the story's scene module, opened with the modules of a module-set scene.
// It owns the plot stage (the registry of plot characters under "Things" and the camera
// shake of its view), makes and removes plot characters at the story bus's requests, and is
// the door through which the scripts start, skip and close plots: the story notifications
// work only while it exists. Entering its scene ends any running plot; disposing it closes
// the plot.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/module.h"
#include "platform/runtime/object.h"

namespace mavo {

class BaseCharacter;
class OperateObjectProto;
class SceneObject;
class StoryShakeCamera;
class StoryThingsContainer;
struct UEventData;

class StoryCityModule final : public Module {
public:
    static constexpr const char* moduleName = "StoryCityModule";
    /// The live instance, set at creation.
    static inline Handle<StoryCityModule> ins;

    Ref<StoryThingsContainer> m_things;
    /// "Story_Dialog_Cache", an empty object under the module's object.
    Handle<SceneObject> bubbleDialogCache;
    /// The shake component of the module's view.
    Handle<StoryShakeCamera> shakeCamera;
    /// Notification name to handler.
    std::map<std::string, std::function<void(const Value& body)>, std::less<>> m_dicRegHandle;

    StoryCityModule();
    ~StoryCityModule() override;

    void ModuleAwake() override;
    void EnterScene(float sceneId, float time) override;
    std::optional<std::vector<std::string>> GetListNotificationInterests() override;
    void HandleNotification(const mvc::Notification& notification) override;
    void Dispose() override;

    /// Removes every plot bullet, then every plot character.
    void ClearAll();
    BaseCharacter* GetObject(int32_t id) const;
    StoryThingsContainer* ThingsContainer() const { return m_things.Get(); }

    /// Creates a plot character from a record (null when its hero template is unknown).
    BaseCharacter* CreateHeroObject(const OperateObjectProto& record);

private:
    void OnOperateCreateOneObject(const UEventData& event);
    void OnShowBubbleDialog(const UEventData& event);
    void SubscribeBus();
    void UnsubscribeBus();

    bool disposed_ = false;
};

}  // namespace mavo
