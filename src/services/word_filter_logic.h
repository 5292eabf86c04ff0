#pragma once
// `StringFilterLogic`: the scripts' front of the forbidden-word filter. Its first use reads
// the table "FilterWords" of the configuration archive and builds the filter once; the
// scripts may add words later. It also signs key-value tables for the scripts' requests.

#include <string>

#include "platform/runtime/object.h"
#include "platform/script/lua_ref.h"

namespace mavo {

class Record;
class StringFilter;

class StringFilterLogic final : public Object {
public:
    /// The service; the first read builds the filter.
    static StringFilterLogic& ins();
    /// Forgets the service and the filter (tests).
    static void ResetInstance();

    Ref<Record> filterWords;
    Ref<StringFilter> stringFilter;

    /// Builds the filter from "FilterWords" once and returns that table; the language is not
    /// used.
    Ref<Record> CreateFilterWords(int languageType);
    /// False for an empty text. With `filterRich` the text's markup tags are skipped.
    bool containsFilterWords(const std::string& filterStr, bool filterRich);
    /// The text with forbidden words starred; an empty text comes back as it is.
    std::string replaceFilterWords(const std::string& filterStr, bool filterRich);
    /// Adds words and filler texts (arrays of texts) to the filter.
    void insertFilterWords(LuaTableRef words, LuaTableRef breakInWords);

    /// The MD5 (lower-case hex) of the pairs [key, value] of `table` in ordinal key order,
    /// each key followed by its value, then `secretKey`. A repeated key is an error.
    static std::string GenSignature(const std::string& secretKey, LuaTableRef table);

private:
    static Ref<StringFilterLogic>& Instance();
};

}  // namespace mavo
