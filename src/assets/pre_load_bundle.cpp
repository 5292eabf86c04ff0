/*
 * Turns script-held configuration into lists of item names and adds or removes those names as
 * keep-in-memory marks in the loader. Each list is read on first use and then served from
 * preLoadDic, where key 0 holds the common list and other keys hold the list of that pro.
 */
#include "assets/pre_load_bundle.h"

#include "assets/game_loader.h"
#include "core/game_vars.h"
#include "platform/runtime/collections.h"

namespace mavo {

std::vector<std::string> PreLoadBundle::ToTexts(const Value& list) {
    std::vector<std::string> texts;
    if (auto* items = list.As<ListBase>()) {
        for (int i = 0; i < items->Count(); ++i) texts.push_back(items->GetValue(i).ToString());
    }
    return texts;
}

std::vector<std::string> PreLoadBundle::GetCommonLoadList() {
    auto found = preLoadDic.find(0);
    if (found != preLoadDic.end()) return found->second;
    // An empty result is cached too, so readDbField has to be installed before the first call.
    Value list = readDbField ? readDbField("preLoadBundle", "commonList") : Value();
    return preLoadDic[0] = ToTexts(list);
}

std::vector<std::string> PreLoadBundle::GetProLoadList(int pro) {
    auto found = preLoadDic.find(pro);
    if (found != preLoadDic.end()) return found->second;
    Value lists = readDbField ? readDbField("preLoadBundle", "proList") : Value();
    Value list;
    if (auto* map = lists.As<MapBase>()) {
        list = map->GetByValueKey(Value(static_cast<int64_t>(pro)));
    } else if (auto* items = lists.As<ListBase>()) {
        // A Lua array read as a list starts at element 1.
        if (pro >= 1 && pro <= items->Count()) list = items->GetValue(pro - 1);
    }
    return preLoadDic[pro] = ToTexts(list);
}

void PreLoadBundle::AddCommonToKeep() {
    // Without a loader this returns before the list is read, so nothing is cached.
    GameLoader* loader = GameVars::loader.Get();
    if (!loader) return;
    for (const std::string& name : GetCommonLoadList()) loader->AddKeepMemBundleName(name);
}

void PreLoadBundle::AddProBundleToKeep(int pro) {
    GameLoader* loader = GameVars::loader.Get();
    if (!loader) return;
    for (const std::string& name : GetProLoadList(pro)) loader->AddKeepMemBundleName(name);
}

void PreLoadBundle::RemoveProBundleToKeep(int pro) {
    GameLoader* loader = GameVars::loader.Get();
    if (!loader) return;
    for (const std::string& name : GetProLoadList(pro)) loader->RemoveKeepMemBundleName(name);
}

}  // namespace mavo
