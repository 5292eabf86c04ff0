#include <unordered_map>

#include "platform/content/asset.h"
#include "platform/runtime/text.h"

namespace mavo {

namespace {
std::unordered_map<std::string, AssetReader>& Readers() {
    static std::unordered_map<std::string, AssetReader> readers;
    return readers;
}
}  // namespace

void AssetReaders::Register(std::string extension, AssetReader reader) {
    Readers()[text::ToLower(extension)] = std::move(reader);
}

const AssetReader* AssetReaders::Find(std::string_view path) {
    auto dot = path.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    auto it = Readers().find(text::ToLower(path.substr(dot)));
    return it == Readers().end() ? nullptr : &it->second;
}

}  // namespace mavo
