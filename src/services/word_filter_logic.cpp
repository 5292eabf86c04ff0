/*
 * Gives scripts one service over the shared word filter and a way to sign tables of pairs. The
 * first `ins()` fills the filter from configuration, so checks made through the service run after
 * that build. Texts come in as UTF-8, are scanned as UTF-16 and go back as UTF-8. Words added
 * later go into the same static trie that the build made.
 */
#include "services/word_filter_logic.h"

#include <map>

#include "config/config_manager.h"
#include "config/records/config_schemas.h"
#include "platform/runtime/crypto.h"
#include "platform/runtime/log.h"
#include "platform/runtime/text.h"
#include "platform/script/lua_state.h"
#include "services/chat_util.h"
#include "services/word_filter.h"

namespace mavo {

namespace {

std::vector<std::string> Texts(const RecordList& list) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) texts.push_back(list.Text(i));
    return texts;
}

std::vector<std::string> Texts(const LuaTableRef& array) {
    std::vector<std::string> texts;
    if (!array) return texts;
    // Lua arrays count from 1, so the last index is `n` itself.
    for (int i = 1, n = array.Length(); i <= n; ++i) texts.push_back(array.GetAt<std::string>(i));
    return texts;
}

/// Megabytes of the script heap, for the build log.
double ScriptHeapMegabytes() {
    LuaState* lua = LuaState::Main();
    return lua ? lua->MemoryKB() / 1024.0 : 0.0;
}

}  // namespace

Ref<StringFilterLogic>& StringFilterLogic::Instance() {
    static Ref<StringFilterLogic> instance;
    return instance;
}

StringFilterLogic& StringFilterLogic::ins() {
    Ref<StringFilterLogic>& instance = Instance();
    if (!instance) {
        instance = Make<StringFilterLogic>();
        instance->CreateFilterWords(0);
    }
    return *instance;
}

// The trie and break-in set are static, so dropping the service alone would leave the old words in
// force.
void StringFilterLogic::ResetInstance() {
    Instance().Reset();
    StringFilter::treeNode.reset();
    StringFilter::breakInDic.clear();
}

Ref<Record> StringFilterLogic::CreateFilterWords(int) {
    // Returning early also protects words added by `insertFilterWords`, because `regFilterWords`
    // would start a new trie without them.
    if (filterWords) return filterWords;
    double before = ScriptHeapMegabytes();
    filterWords = ConfigManager::ReadDBData("com.zark.proto.DB_FilterWords", "FilterWords");
    stringFilter = Make<StringFilter>();
    StringFilter::regFilterWords(Texts(filterWords->GetList("dataList")), Texts(filterWords->GetList("filterList")));
    // The collection runs before the second heap reading, so the log leaves out garbage made while
    // the lists were read.
    if (LuaState* lua = LuaState::Main()) lua->FullGC();
    Log::Error(text::Format("Debug gc StringFilterLogic old: {0:F2}m, new: {1:F2}m, NodeCount: {2}", before,
                            ScriptHeapMegabytes(), FilterNode::NODE_COUNT));
    return filterWords;
}

bool StringFilterLogic::containsFilterWords(const std::string& filterStr, bool filterRich) {
    if (filterStr.empty()) return false;
    std::u16string text = text::ToUtf16(filterStr);
    return StringFilter::containsFilterWords(text, filterRich ? &ChatUtil::GetRichTagIndexs(text) : nullptr);
}

std::string StringFilterLogic::replaceFilterWords(const std::string& filterStr, bool filterRich) {
    if (filterStr.empty()) return filterStr;
    std::u16string text = text::ToUtf16(filterStr);
    // Spans are computed on the UTF-16 text because `Scan` looks them up by its indexes. They stay
    // correct during masking, since replacements keep the length.
    const TagSpans* spans = filterRich ? &ChatUtil::GetRichTagIndexs(text) : nullptr;
    if (!StringFilter::containsFilterWords(text, spans)) return filterStr;  // untouched, byte for byte
    return text::ToUtf8(StringFilter::replaceFilterWords(std::move(text), spans));
}

void StringFilterLogic::insertFilterWords(LuaTableRef words, LuaTableRef breakInWords) {
    StringFilter::insertFilterWords(Texts(words), Texts(breakInWords));
}

std::string StringFilterLogic::GenSignature(const std::string& secretKey, LuaTableRef table) {
    // Sorting makes the signature independent of the table's order: the pairs b=2 and a=1 with the
    // secret "k" hash "a1b2k". UTF-16 order differs from UTF-8 byte order for characters above
    // U+FFFF, so the key type matters.
    std::map<std::u16string, std::string> pairs;  // ordinal: by UTF-16 units
    // A null table counts as empty, and the hash then covers the secret alone.
    for (int i = 1, n = table ? table.Length() : 0; i <= n; ++i) {
        LuaTableRef pair = table.GetAt<LuaTableRef>(i);
        std::string key = pair.GetAt<std::string>(1);
        // `emplace` keeps the first value of a repeated key, so its result is tested to report the
        // second.
        if (!pairs.emplace(text::ToUtf16(key), pair.GetAt<std::string>(2)).second) {
            throw ArgumentError("GenSignature: the key \"" + key + "\" is given twice");
        }
    }
    std::string signed_;
    for (const auto& [key, value] : pairs) signed_ += text::ToUtf8(key) + value;
    signed_ += secretKey;
    return crypto::Md5Hex(signed_);
}

}  // namespace mavo
