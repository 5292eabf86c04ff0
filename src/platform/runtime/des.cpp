/*
 * Runs single DES over a whole buffer in one call. `Des` gets its cipher from `DesCipher`, checks
 * the sizes, pads if asked and then takes a fresh context through start, update and finish. The
 * ciphers are created at the first call and shared by later ones, while each call has its own
 * context and buffers.
 */
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "platform/runtime/crypto.h"
#include "platform/runtime/object.h"

namespace mavo::crypto {

namespace {

/// Single DES lives in OpenSSL's legacy provider. It is loaded once into a library context
/// of its own, so that the process's default context stays as it was, and let go at exit.
class DesCiphers {
public:
    // Failures do not throw here; they leave null members, and `Get` reports them when a cipher is
    // asked for.
    DesCiphers() {
        context_ = OSSL_LIB_CTX_new();
        legacy_ = context_ ? OSSL_PROVIDER_load(context_, "legacy") : nullptr;
        // Loading a provider by name turns off OpenSSL's automatic fallback to the default one, so
        // that one is loaded explicitly too.
        base_ = context_ ? OSSL_PROVIDER_load(context_, "default") : nullptr;
        if (legacy_) {
            cbc_ = EVP_CIPHER_fetch(context_, "DES-CBC", nullptr);
            ecb_ = EVP_CIPHER_fetch(context_, "DES-ECB", nullptr);
        }
    }
    ~DesCiphers() {
        // Released in reverse order of creation: ciphers, then the providers they came from, then
        // the context holding those.
        EVP_CIPHER_free(cbc_);
        EVP_CIPHER_free(ecb_);
        if (base_) OSSL_PROVIDER_unload(base_);
        if (legacy_) OSSL_PROVIDER_unload(legacy_);
        OSSL_LIB_CTX_free(context_);
    }
    DesCiphers(const DesCiphers&) = delete;
    DesCiphers& operator=(const DesCiphers&) = delete;

    const EVP_CIPHER& Get(DesMode mode) const {
        const EVP_CIPHER* cipher = mode == DesMode::CBC ? cbc_ : ecb_;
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

const EVP_CIPHER& DesCipher(DesMode mode) {
    // Initialisation of a local static is thread-safe, so simultaneous first calls still load the
    // providers once.
    static const DesCiphers ciphers;
    return ciphers.Get(mode);
}

}  // namespace

std::vector<uint8_t> Des(std::span<const uint8_t> data, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                         DesMode mode, DesPadding padding, bool encrypt) {
    const EVP_CIPHER* cipher = &DesCipher(mode);
    if (key.size() != 8) throw ArgumentError(fmt::format("a DES key is 8 bytes, not {}", key.size()));
    if (mode == DesMode::CBC && iv.size() != 8) throw ArgumentError(fmt::format("a DES IV is 8 bytes, not {}", iv.size()));
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    std::vector<uint8_t> input(data.begin(), data.end());
    if (encrypt && padding == DesPadding::Zeros && input.size() % 8 != 0) {
        // 10 bytes grow to (10 / 8 + 1) * 8 = 16. Whole blocks and empty input get nothing added.
        input.resize((input.size() / 8 + 1) * 8, 0);
    }
    if (!context || EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(),
                                      mode == DesMode::CBC ? iv.data() : nullptr, encrypt ? 1 : 0) != 1) {
        throw std::runtime_error("the DES cipher did not start");
    }
    // With padding off, for `Zeros` and `None` alike, the total length must be a multiple of 8 or
    // the final step fails.
    EVP_CIPHER_CTX_set_padding(context.get(), padding == DesPadding::PKCS7 ? 1 : 0);
    // Leaves room for two extra 8-byte blocks; PKCS7 adds a full block when the input already ends
    // on a boundary, so 8 bytes encrypt to 16.
    std::vector<uint8_t> out(input.size() + 16);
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

}  // namespace mavo::crypto
