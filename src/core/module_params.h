#pragma once
// `ModuleParams`: the body of a "HANDLE_MODULE" request: which module, open or close, the
// data handed to its show, and the modal-mask flags a pop-up or top window reads.

#include <string>

#include "platform/runtime/callback.h"
#include "platform/runtime/object.h"
#include "platform/runtime/value.h"

namespace mavo {

class ModuleParams : public Object {
public:
    static inline int act_Open = 0;
    static inline int act_Close = 1;

    explicit ModuleParams(std::string moduleName = {}, int action = 0, Value data = {}, bool isModel = false,
                          bool isModelClick = true, Callback<void()> modelClickFunc = nullptr,
                          bool isMaskEff = false)
        : moduleName(std::move(moduleName)),
          action(action),
          data(std::move(data)),
          isModel(isModel),
          isModelClick(isModelClick),
          modelClickFunc(std::move(modelClickFunc)),
          isMaskEff(isMaskEff) {}

    std::string moduleName;
    int action = 0;
    Value data;
    bool isModel = false;
    // Carried for the scripts; the host does not read these three.
    bool isModelClick = true;
    Callback<void()> modelClickFunc;
    bool isMaskEff = false;

    std::string Describe() const override { return "ModuleParams " + moduleName; }
};

}  // namespace mavo
