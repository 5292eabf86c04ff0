/*
 * Runs DES over byte arrays with a provider the caller owns, and writes nested values as indented
 * text. The public cipher calls first store the key and IV they are given in the provider, so
 * these stay set for later calls, and then hand over to one shared routine that differs only in
 * direction. The dump walks maps and lists recursively into a single string.
 */
#include "net/net_work_utils.h"

#include <fmt/format.h>

#include "platform/runtime/collections.h"
#include "platform/runtime/crypto.h"

namespace mavo {

namespace {

crypto::DesMode ModeOf(const DesProvider& provider) {
    return provider.mode == DesProvider::Mode::CBC ? crypto::DesMode::CBC : crypto::DesMode::ECB;
}

crypto::DesPadding PaddingOf(const DesProvider& provider) {
    switch (provider.padding) {
        case DesProvider::Padding::PKCS7: return crypto::DesPadding::PKCS7;
        case DesProvider::Padding::Zeros: return crypto::DesPadding::Zeros;
        case DesProvider::Padding::None: break;
    }
    return crypto::DesPadding::None;
}

Bytes Run(const DesProvider& provider, const uint8_t* data, size_t size, bool encrypt) {
    return crypto::Des(std::span<const uint8_t>(data, size), provider.key, provider.iv, ModeOf(provider),
                       PaddingOf(provider), encrypt);
}

// `depth` is the number of tabs before an entry; the caller has already indented the value's own
// first line. A map holding a = [7] gives "Hashtable", then one tab and "a = Array", then two tabs
// and "[0] = 7". The recursion follows every entry, so a value must not contain itself.
void Dump(std::string& out, const Value& value, int depth) {
    auto tabs = [&](int n) { out.append(static_cast<size_t>(n), '\t'); };
    if (auto* map = value.As<MapBase>()) {
        out += "Hashtable\n";
        for (int i = 0; i < map->Count(); ++i) {
            tabs(depth);
            out += map->KeyAt(i).ToString() + " = ";
            Dump(out, map->ValueAt(i), depth + 1);
        }
    } else if (auto* list = value.As<ListBase>()) {
        out += "Array\n";
        for (int i = 0; i < list->Count(); ++i) {
            tabs(depth);
            out += fmt::format("[{}] = ", i);
            Dump(out, list->GetValue(i), depth + 1);
        }
    } else {
        out += value.IsNull() ? "null" : value.ToString();
        out += '\n';
    }
}

}  // namespace

Bytes NetWorkUtils::encryptDES(DesProvider& provider, const Bytes& data, const std::optional<Bytes>& rgbIV,
                               const std::optional<Bytes>& rgbKey) {
    // An absent key or IV keeps what the provider already holds, for instance from an earlier
    // call.
    if (rgbKey) provider.key = *rgbKey;
    if (rgbIV) provider.iv = *rgbIV;
    return Run(provider, data.data(), data.size(), true);
}

Bytes NetWorkUtils::decryptDES(DesProvider& provider, const Bytes& data, const std::optional<Bytes>& rgbIV,
                               const std::optional<Bytes>& rgbKey) {
    return decryptDES(provider, data, 0, static_cast<int>(data.size()), rgbIV, rgbKey);
}

Bytes NetWorkUtils::decryptDES(DesProvider& provider, const Bytes& data, int inputOffset, int inputCount,
                               const std::optional<Bytes>& rgbIV, const std::optional<Bytes>& rgbKey) {
    // The key is stored before the IV is checked, so a call that throws for a missing IV has still
    // changed the key.
    if (rgbKey) provider.key = *rgbKey;
    if (!rgbIV) throw ArgumentError("decryptDES: the IV is null");
    provider.iv = *rgbIV;
    // The signs are tested first and the sum is taken in size_t, so it cannot overflow an int. For
    // 16 bytes, offset 8 with count 8 passes, and count 9 throws.
    if (inputOffset < 0 || inputCount < 0 ||
        static_cast<size_t>(inputOffset) + static_cast<size_t>(inputCount) > data.size()) {
        throw ArgumentError(fmt::format("decryptDES: {} bytes from {} do not fit {} bytes", inputCount,
                                        inputOffset, data.size()));
    }
    return Run(provider, data.data() + inputOffset, static_cast<size_t>(inputCount), false);
}

std::string NetWorkUtils::dumpObj(const Value& value) {
    std::string out;
    Dump(out, value, 1);
    return out;
}

}  // namespace mavo
