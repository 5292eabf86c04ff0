#include "net/net_work_utils.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "platform/runtime/collections.h"

namespace mavo {

namespace {

/// Single DES lives in OpenSSL's legacy provider; it is loaded once, beside the default one.
void LoadLegacyProvider() {
    static const bool loaded = [] {
        bool ok = OSSL_PROVIDER_load(nullptr, "legacy") != nullptr;
        OSSL_PROVIDER_load(nullptr, "default");
        return ok;
    }();
    if (!loaded) throw std::runtime_error("DES is not available: the legacy cipher provider did not load");
}

void CheckSizes(const DesProvider& provider) {
    if (provider.key.size() != 8) throw ArgumentError(fmt::format("a DES key is 8 bytes, not {}", provider.key.size()));
    if (provider.mode == DesProvider::Mode::CBC && provider.iv.size() != 8) {
        throw ArgumentError(fmt::format("a DES IV is 8 bytes, not {}", provider.iv.size()));
    }
}

Bytes Run(const DesProvider& provider, const uint8_t* data, size_t size, bool encrypt) {
    LoadLegacyProvider();
    CheckSizes(provider);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const EVP_CIPHER* cipher = provider.mode == DesProvider::Mode::CBC ? EVP_des_cbc() : EVP_des_ecb();
    Bytes input(data, data + size);
    if (encrypt && provider.padding == DesProvider::Padding::Zeros && input.size() % 8 != 0) {
        input.resize((input.size() / 8 + 1) * 8, 0);
    }
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, provider.key.data(),
                                      provider.mode == DesProvider::Mode::CBC ? provider.iv.data() : nullptr, encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("the DES cipher did not start");
    }
    EVP_CIPHER_CTX_set_padding(context.get(), provider.padding == DesProvider::Padding::PKCS7 ? 1 : 0);
    Bytes out(input.size() + 16);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) {
        throw std::runtime_error(encrypt ? "the data do not encrypt with these DES settings"
                                         : "the data do not decrypt with these DES settings");
    }
    out.resize(static_cast<size_t>(written + last));
    return out;
}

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
    if (rgbKey) provider.key = *rgbKey;
    if (!rgbIV) throw ArgumentError("decryptDES: the IV is null");
    provider.iv = *rgbIV;
    if (inputOffset < 0 || inputCount < 0 || static_cast<size_t>(inputOffset) + static_cast<size_t>(inputCount) > data.size()) {
        throw ArgumentError(fmt::format("decryptDES: {} bytes from {} do not fit {} bytes", inputCount, inputOffset, data.size()));
    }
    return Run(provider, data.data() + inputOffset, static_cast<size_t>(inputCount), false);
}

std::string NetWorkUtils::dumpObj(const Value& value) {
    std::string out;
    Dump(out, value, 1);
    return out;
}

}  // namespace mavo
