/*
 * Carries out open and close requests and disposes modules by name. A request whose bundles are
 * not cached goes to `ModuleManager`, which loads them and calls `HandlerModule` again; a request
 * that is ready goes to `PopUpCenter` for a window, to `TopUpCenter` for a top window, or is
 * handled here for a plain module.
 */
#include "core/module_util.h"

#include "core/module.h"
#include "core/module_manager.h"
#include "core/module_params.h"
#include "core/ui_top_window.h"
#include "core/ui_window.h"
#include "platform/engine/scene_object.h"
#include "ui/pop_up_center.h"
#include "ui/top_up_center.h"

namespace mavo {

ModuleUtil& ModuleUtil::instance() {
    static Ref<ModuleUtil> instance = Make<ModuleUtil>();
    return *instance;
}

void ModuleUtil::HandlerModule(ModuleParams& p) {
    // Showing or closing may send further requests, and the scripts may drop theirs.
    Ref<ModuleParams> keep(&p);
    ModuleManager& manager = ModuleManager::instance();
    const std::string name = p.moduleName;
    for (;;) {
        // Nothing is live to close, but the module may still be loading; clearing its mark cancels
        // the pending open.
        if (p.action == ModuleParams::act_Close && !manager.HasModule(name)) {
            manager.CloseLoadingModule(name);
            return;
        }
        if (!manager.IsLoadedModule(name)) {
            manager.HandlerModule(p);
            return;
        }
        // An open cancelled while its bundles loaded becomes a close.
        if (p.action == ModuleParams::act_Open && !manager.NeedOpenModule(name)) {
            // The next pass finds a close: with no live module it returns above without creating
            // one, and otherwise it closes the live one. A close never comes back to this branch,
            // so the loop ends.
            p.action = ModuleParams::act_Close;
            continue;
        }
        break;
    }

    Module& module = manager.GetModule(name);
    if (auto* window = dynamic_cast<UIWindow*>(&module)) {
        if (p.action == ModuleParams::act_Open)
            PopUpCenter::AddPopUp(*window, p.isModel, p.data);
        else if (p.action == ModuleParams::act_Close)
            PopUpCenter::RemovePopUp(name);
        return;
    }
    if (auto* window = dynamic_cast<UITopWindow*>(&module)) {
        if (p.action == ModuleParams::act_Open)
            TopUpCenter::AddTopUp(*window, p.isModel, p.data);
        else if (p.action == ModuleParams::act_Close)
            TopUpCenter::RemoveTopUp(name);
        return;
    }
    // Show and close run code that may destroy the module; the handle is tested after such calls
    // before the module is used again.
    Handle<Module> held(&module);
    if (p.action == ModuleParams::act_Open) {
        module.GetView().SetActive(true);
        if (HandlerModuleOpenFun) HandlerModuleOpenFun(module);
        if (held) held->TriggerShow(p.data);
    } else if (p.action == ModuleParams::act_Close) {
        // A cached module is only hidden: it keeps its entry and its item counts, and the next
        // open reuses it.
        if (module.isCache()) {
            module.TriggerClose();
            if (held) held->GetView().SetActive(false);
        } else {
            // Removed before the close trigger, so a request sent while closing does not find the
            // module that is going away.
            manager.DelModule(name);
            module.TriggerClose();
            if (held) held->Dispose();
        }
    }
}

// Ends the module even if it is cached. A name without a live module is ignored, since `GetModule`
// would otherwise create one just to dispose it.
void ModuleUtil::DisposeModule(const std::string& moduleName) {
    ModuleManager& manager = ModuleManager::instance();
    if (!manager.HasModule(moduleName)) return;
    Module& module = manager.GetModule(moduleName);
    if (auto* window = dynamic_cast<UIWindow*>(&module)) {
        PopUpCenter::DisposeWindow(*window);
    } else if (auto* window = dynamic_cast<UITopWindow*>(&module)) {
        TopUpCenter::DisposeWindow(*window);
    } else {
        Handle<Module> held(&module);
        manager.DelModule(moduleName);
        module.TriggerClose();
        if (held) held->Dispose();
    }
}

}  // namespace mavo
