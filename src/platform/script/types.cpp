// The classes this folder binds for scripts: host lists and maps, their enumerators,
// routines, the debug log and the lookup of classes by name.

#include "platform/script/types.h"
#include "platform/runtime/async_operation.h"
#include "platform/runtime/log.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/type_info.h"
#include "platform/script/enumerators.h"

namespace mavo {

void RegisterScriptTypes(Types& types) {
    // Lists index from 0, as the host does: list[0] is the first item.
    types.Class<ListBase>("List")
        .Property("Count", &ListBase::Count)
        .Method("get_Item", &ListBase::GetValue)
        .Method("set_Item", &ListBase::SetValue)
        .Method("Add", &ListBase::AddValue)
        .Method("RemoveAt", &ListBase::RemoveAt)
        .Method("Clear", &ListBase::Clear)
        .Method(
            "GetEnumerator",
            +[](ListBase& list) { return Ref<Enumerator>(Make<ListEnumerator>(Ref<ListBase>(&list))); });
    types.Class<MapBase>("Map")
        .Property("Count", &MapBase::Count)
        .Method("get_Item", &MapBase::GetByValueKey)
        .Method("set_Item", &MapBase::SetByValueKey)
        .Method("ContainsKey", &MapBase::ContainsValueKey)
        .Method("Remove", &MapBase::RemoveByValueKey)
        .Method("Clear", &MapBase::Clear)
        .Method(
            "GetEnumerator",
            +[](MapBase& map) { return Ref<Enumerator>(Make<MapEnumerator>(Ref<MapBase>(&map))); });
    types.Class<Enumerator>("Enumerator")
        .Method("MoveNext", &Enumerator::MoveNext)
        .Property("Current", &Enumerator::Current);
    types.Class<MapEnumerator, Enumerator>("MapEnumerator")
        .Property("Key", &MapEnumerator::CurrentKey)
        .Property("Value", &MapEnumerator::CurrentValue);
    // The scripts' own log lines, through the host's log.
    types.Statics("Debugger")
        .Static(
            "Log", +[](const std::string& text) { Log::Info(text); })
        .Static(
            "LogWarning", +[](const std::string& text) { Log::Warning(text); })
        .Static(
            "LogError", +[](const std::string& text) { Log::Error(text); });
    // The classes of the running program by name, for the checks that take a class.
    types.Statics("Runtime.Assembly")
        .Static(
            "GetType", +[](const std::string& name) { return TypeRegistry::Instance().FindByName(name); });
    types.Class<RoutineState>("Routine")
        .Property("IsDone", &RoutineState::IsDone)
        .Method("Stop", &RoutineState::Stop);
}

}  // namespace mavo
