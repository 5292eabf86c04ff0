#include "core/behaviour_mediator.h"

#include "core/app_facade.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace mavo {

std::vector<std::string> BehaviourMediator::ListNotificationInterests() const {
    return listNoticeName.value_or(std::vector<std::string>{});
}

void BehaviourMediator::SendNotification(std::string_view name, const Value& body, std::string_view type) {
    // Any name: the scripts' modules send their own notices through here.
    AppFacade::instance()->mvc::Facade::SendNotification(name, body, type);
}

std::string BehaviourMediator::MediatorName() const {
    throw std::logic_error("Mediator Method is not implemented");
}

void BehaviourMediator::RegisterMediator() {
    auto interests = GetListNotificationInterests();
    const std::string name = MediatorName();
    // Kept only when registered, so that clearing an unregistered component cannot remove
    // another mediator of the same name.
    if (!interests || interests->empty() || name.empty()) return;
    listNoticeName = std::move(interests);
    AppFacade::instance()->RegisterMediator(static_cast<Object*>(this));
}

void BehaviourMediator::ClearMediator() {
    if (!listNoticeName) return;
    const std::string name = MediatorName();
    if (name.empty()) return;
    AppFacade::instance()->RemoveMediator(name);
    listNoticeName.reset();
}

void BehaviourMediator::Dispose() {
    isDispose = true;
    ClearMediator();
    if (SceneObject* object = SceneObjectOrNull()) Destroy(object);
}

void BehaviourMediator::OnDestroy() { ClearMediator(); }

}  // namespace mavo
