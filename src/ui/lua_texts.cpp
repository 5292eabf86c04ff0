#include "ui/lua_texts.h"

#include "platform/script/lua_state.h"

namespace mavo {

std::vector<std::string> LuaArrayTexts(const LuaTableRef& table) {
    std::vector<std::string> texts;
    LuaState* state = LuaState::Main();
    if (table.IsNull() || !state) return texts;
    // `unpack` hands back the array part as values, without a raw walk of the table here.
    LuaFunctionRef unpack = state->GetFunction("unpack");
    if (unpack.IsNull()) return texts;
    Value argument(Make<LuaValueObject>(table));
    for (const Value& element : unpack.CallValues(std::span<const Value>(&argument, 1)))
        if (element.IsText()) texts.push_back(element.Text());
    return texts;
}

}  // namespace mavo
