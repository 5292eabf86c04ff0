#pragma once
// Opening and closing screens by name from the story: "HANDLE_MODULE" requests that are not
// modal, have modal click on, no callback and no mask effect.

#include <string>

#include "platform/runtime/collections.h"
#include "platform/runtime/value.h"

namespace mavo {

class StoryScreenRequests {
public:
    static void Open(const std::string& moduleName, const Value& data);
    static void Close(const std::string& moduleName, const Value& data = {});
    /// A data array for a screen, item after item.
    template <class... Items>
    static Ref<ValueList> Data(Items... items) {
        Ref<ValueList> list = Make<ValueList>();
        (list->Add(Value(items)), ...);
        return list;
    }
};

}  // namespace mavo
