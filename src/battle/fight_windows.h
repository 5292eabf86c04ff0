#pragma once
// Opening and closing the fight's windows through "HANDLE_MODULE", as the battle's events and
// the skill video window do it: never modal, modal click on, no click callback, no mask
// effect. Fire and forget: nothing waits for the window.

#include <string>

#include "platform/runtime/value.h"

namespace mavo {

struct FightWindows {
    static void Open(const std::string& moduleName, const Value& data);
    static void Close(const std::string& moduleName);
};

}  // namespace mavo
