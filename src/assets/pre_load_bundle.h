#pragma once
// `PreLoadBundle`: the lists of items to pre-load, read once from the script-held table
// "preLoadBundle", and their keep-in-memory marks in the loader.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/link.h"
#include "platform/runtime/value.h"

namespace mavo {

class PreLoadBundle {
public:
    static inline std::map<int, std::vector<std::string>> preLoadDic;
    static inline bool hasLoadCommon = false;
    /// Reads a field of a script-held table ("preLoadBundle", "commonList"); the scripts'
    /// configuration access installs it.
    static inline Link<Value(const std::string& table, const std::string& field)> readDbField{
        "PreLoadBundle::readDbField"};

    static std::vector<std::string> GetCommonLoadList();
    static std::vector<std::string> GetProLoadList(int pro);
    static void AddCommonToKeep();
    static void AddProBundleToKeep(int pro);
    static void RemoveProBundleToKeep(int pro);

private:
    static std::vector<std::string> ToTexts(const Value& list);
};

}  // namespace mavo
