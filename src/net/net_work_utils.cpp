#include "net/net_work_utils.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "platform/runtime/collections.h"

namespace mavo {

namespace {

/// Single DES lives in OpenSSL's legacy provider. It is loaded once into a library context
/// of its own, so that the process's default context stays as it was, and let go at exit.
class DesCiphers {
public:
    DesCiphers() {
        context_ = OSSL_LIB_CTX_new();
        legacy_ = context_ ? OSSL_PROVIDER_load(context_, "legacy") : nullptr;
        base_ = context_ ? OSSL_PROVIDER_load(context_, "default") : nullptr;
        if (legacy_) {
            cbc_ = EVP_CIPHER_fetch(context_, "DES-CBC", nullptr);
            ecb_ = EVP_CIPHER_fetch(context_, "DES-ECB", nullptr);
        }
    }
    ~DesCiphers() {
        EVP_CIPHER_free(cbc_);
        EVP_CIPHER_free(ecb_);
        if (base_) OSSL_PROVIDER_unload(base_);
        if (legacy_) OSSL_PROVIDER_unload(legacy_);
        OSSL_LIB_CTX_free(context_);
    }
    DesCiphers(const DesCiphers&) = delete;
    DesCiphers& operator=(const DesCiphers&) = delete;

    const EVP_CIPHER& Get(DesProvider::Mode mode) const {
        const EVP_CIPHER* cipher = mode == DesProvider::Mode::CBC ? cbc_ : ecb_;
        if (!cipher)
            throw std::runtime_error("DES is not available: the legacy cipher provider did not load");
        return *cipher;
    }

private:
    OSSL_LIB_CTX* context_ = nullptr;
    OSSL_PROVIDER* legacy_ = nullptr;
    OSSL_PROVIDER* base_ = nullptr;
    EVP_CIPHER* cbc_ = nullptr;
    EVP_CIPHER* ecb_ = nullptr;
};

const EVP_CIPHER& DesCipher(DesProvider::Mode mode) {
    static const DesCiphers ciphers;
    return ciphers.Get(mode);
}

void CheckSizes(const DesProvider& provider) {
    if (provider.key.size() != 8)
        throw ArgumentError(fmt::format("a DES key is 8 bytes, not {}", provider.key.size()));
    if (provider.mode == DesProvider::Mode::CBC && provider.iv.size() != 8) {
        throw ArgumentError(fmt::format("a DES IV is 8 bytes, not {}", provider.iv.size()));
    }
}

Bytes Run(const DesProvider& provider, const uint8_t* data, size_t size, bool encrypt) {
    const EVP_CIPHER* cipher = &DesCipher(provider.mode);
    CheckSizes(provider);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    Bytes input(data, data + size);
    if (encrypt && provider.padding == DesProvider::Padding::Zeros && input.size() % 8 != 0) {
        input.resize((input.size() / 8 + 1) * 8, 0);
    }
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, provider.key.data(),
                                      provider.mode == DesProvider::Mode::CBC ? provider.iv.data() : nullptr,
                                      encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("the DES cipher did not start");
    }
    EVP_CIPHER_CTX_set_padding(context.get(), provider.padding == DesProvider::Padding::PKCS7 ? 1 : 0);
    Bytes out(input.size() + 16);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) !=
            1 ||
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
