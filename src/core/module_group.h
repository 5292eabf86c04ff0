#pragma once
// `ModuleGroup`: one feature's registration unit. `Init` registers the feature's commands
// and proxies with the facade at start-up; `Dispose` removes them.

#include "platform/runtime/object.h"

namespace mavo {

class ModuleGroup : public Object {
public:
    virtual void Init() {}
    virtual void Dispose() {}
};

}  // namespace mavo
