#pragma once
// `ModuleUtil`: carries out open and close requests: loads the module's bundles when they
// are missing, creates it on first use, and shows or closes it through the window centres
// or directly under its layer container.

#include <functional>
#include <string>

#include "platform/runtime/link.h"
#include "platform/runtime/object.h"

namespace mavo {

class Module;
class ModuleParams;

class ModuleUtil : public Object {
public:
    static ModuleUtil& instance();
    /// Places an opening plain module; installed by the layer containers while registered.
    static inline Link<void(Module&)> HandlerModuleOpenFun{"ModuleUtil::HandlerModuleOpenFun"};

    void HandlerModule(ModuleParams& moduleParams);
    /// Closes and destroys a module whether it is cached or not.
    void DisposeModule(const std::string& moduleName);
};

}  // namespace mavo
