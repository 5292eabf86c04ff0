/*
 * Carries a tip from the caller to its module in two hops: `TipCenter` sends a notification whose
 * body is a positional list, and `SysTipModuleCommand` looks the name up and passes the same body
 * on as the show data of an open request. The layout of that list is therefore an agreement
 * between the senders here and the modules' `Show` methods. `SysTipModuleGroup::Init` has to run
 * before tips can reach a module.
 */
#include "ui/tip_center.h"
#include "ui/ui_storage.h"

#include "core/app_facade.h"
#include "core/module_params.h"
#include "net/net_work.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/log.h"
#include "services/sound_manager.h"

namespace mavo {

namespace {

void Send(Notice name, std::vector<Value> body) {
    AppFacade::instance()->SendNotification(name, Value(Ref<Object>(Make<ValueList>(std::move(body)))));
}

void OpenTipModule(const char* module, const Value& body) {
    auto params = Make<ModuleParams>(module, ModuleParams::act_Open, body, false, true, nullptr, false);
    AppFacade::instance()->SendNotification("HANDLE_MODULE", Value(Ref<Object>(params)));
}

// Searches depth first: a child's whole subtree is tried before its next sibling, so the first
// match in that order wins when names repeat. The root itself is not tested.
SceneObject* FindDescendant(Transform& root, const std::string& name) {
    for (int i = 0; i < root.childCount(); ++i) {
        Transform& child = root.GetChild(i);
        if (child.SceneObjectOrNull() && child.SceneObjectOrNull()->name() == name) return child.SceneObjectOrNull();
        if (SceneObject* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// A storage that lacks the key does not end the search; the lookup by name still follows.
SceneObject* TipLinks::FindStored(SceneObject& view, const std::string& key) {
    // A view with a storage names its parts there; older views are found by object name.
    if (UIStorage* storage = view.GetComponent<UIStorage>())
        if (SceneObject* stored = storage->GetSceneObject(key)) return stored;
    return FindDescendant(view.transform(), key);
}

// ---- TipCenter -----------------------------------------------------------------------

void TipCenter::ShowSysTip(const std::string& text, int tipType) {
    Send(SHOW_NEW_SYS_TIP, {Value(text), Value(int64_t{tipType})});
}

void TipCenter::ClearSysTip() {
    // The empty list is the clear request; an empty text would be an ordinary tip.
    Send(SHOW_NEW_SYS_TIP, {});
}

void TipCenter::ShowPopTip(const std::string& text) {
    // Host code raises pop tips on its way to an answer (a refused name, a quality switch), so a
    // tip module that cannot open is the content's fault, logged, and never the caller's.
    try {
        // The guard covers whatever is thrown while the notification is being sent; the other
        // senders let such exceptions through.
        Send(SHOW_NEW_POP_TIP, {Value(text)});
    } catch (const std::exception& e) {
        Log::Exception(std::string("pop tip \"") + text + "\" not shown: " + e.what());
    }
}

void TipCenter::ClearPopTip() {
    Send(SHOW_NEW_POP_TIP, {});
}

void TipCenter::ShowItemPopTip(int typeID, int count) {
    if (SoundManager* sound = SoundManager::ins()) sound->PlayOneShot2D(ITEM_POP_SOUND, 1);
    // Two entries mark this as an item tip, since the pop tip module reads a single entry as text.
    Send(SHOW_NEW_POP_TIP, {Value(int64_t{typeID}), Value(int64_t{count})});
}

void TipCenter::ShowAttrTip(const std::string& text, const Vector3& position) {
    Send(SHOW_NEW_ATTR_TIP, {Value(text), ToValue(position)});
}

// ---- The group, its proxy and command ---------------------------------------------------

SysTipModuleProxy::SysTipModuleProxy() : mvc::Proxy(NAME) {
    // The tips send nothing, but the proxy opens the ordinary connection as its peers do.
    GameNetWork::GetInstance("SOCKET_NORMAL");
}

SysTipModuleCommand::SysTipModuleCommand() {
    handlers_[TipCenter::SHOW_NEW_SYS_TIP] = [](const Value& body) {
        // The link may be unset, so it is tested before the call. The check looks at no body, so a
        // clear request is dropped during a story as well.
        if (TipLinks::isStoryPlaying && TipLinks::isStoryPlaying()) return;
        OpenTipModule("SystemTip", body);
    };
    handlers_[TipCenter::SHOW_NEW_POP_TIP] = [](const Value& body) { OpenTipModule("SystemGotTip", body); };
    handlers_[TipCenter::SHOW_NEW_ATTR_TIP] = [](const Value& body) { OpenTipModule("SystemAttrTip", body); };
}

void SysTipModuleCommand::Execute(const mvc::Notification& notification) {
    // Names without a handler are ignored.
    if (auto it = handlers_.find(notification.Name()); it != handlers_.end()) it->second(notification.Body());
}

SysTipModuleProxy* SysTipModuleCommand::Proxy() {
    // A null result is not kept as final: the next call asks the facade again.
    if (!proxy_) proxy_ = AppFacade::instance()->GetProxy<SysTipModuleProxy>(SysTipModuleProxy::NAME);
    return proxy_;
}

// `Init` and `Dispose` share this list, so what is registered and what is removed cannot drift
// apart. A new notice needs an entry here and a handler in the command.
const std::vector<std::string>& SysTipModuleGroup::NoticeNames() {
    static const std::vector<std::string> names{TipCenter::SHOW_NEW_SYS_TIP, TipCenter::SHOW_NEW_POP_TIP,
                                                TipCenter::SHOW_NEW_ATTR_TIP};
    return names;
}

void SysTipModuleGroup::Init() {
    AppFacade& facade = *AppFacade::instance();
    facade.RegisterProxy(Make<SysTipModuleProxy>());
    facade.RegisterMultiCommand<SysTipModuleCommand>(NoticeNames());
}

void SysTipModuleGroup::Dispose() {
    AppFacade& facade = *AppFacade::instance();
    facade.RemoveProxy(SysTipModuleProxy::NAME);
    facade.RemoveMultiCommand(NoticeNames());
}

}  // namespace mavo
