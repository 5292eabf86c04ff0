/*
 * Computes MD5 digests, translates Base64 and runs RSA with keys read from XML text. For RSA,
 * `Element` cuts out a field, `Number` decodes it to a big number, `KeyFromXml` assembles the key
 * and `RunBlocks` feeds the data through the cipher. The OpenSSL objects sit in `unique_ptr`
 * aliases, so an exception on the way frees them. The RSA steps report trouble by throwing through
 * `Fail`, whereas `Md5HexOfFile` and `Base64Decode` return null.
 */
#include "platform/runtime/crypto.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <memory>

#include "platform/runtime/object.h"

namespace mavo::crypto {

namespace {

// The free function is part of the type, so the deleter holds no state and the aliases below can
// be built from a bare pointer.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, Deleter<EVP_MD_CTX, EVP_MD_CTX_free>>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using BigNumber = std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>>;
using ParamBuilder = std::unique_ptr<OSSL_PARAM_BLD, Deleter<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free>>;
using Params = std::unique_ptr<OSSL_PARAM, Deleter<OSSL_PARAM, OSSL_PARAM_free>>;

// Reports the oldest entry of OpenSSL's per-thread error queue and empties the rest, so that
// leftovers do not turn up in the message of a later, unrelated failure. When the queue is empty
// the message is just `what`.
[[noreturn]] void Fail(const std::string& what) {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    std::string detail;
    if (code != 0) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof(buffer));
        detail = std::string(": ") + buffer;
    }
    throw ArgumentError("rsa: " + what + detail);
}

std::string Hex(const unsigned char* digest, unsigned size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(size * 2, '0');
    for (unsigned i = 0; i < size; ++i) {
        // The high half of the byte comes first: 0xAF gives 10 and 15, written as "af".
        out[i * 2] = digits[digest[i] >> 4];
        out[i * 2 + 1] = digits[digest[i] & 15];
    }
    return out;
}

// `Deleter` takes a function returning void, and `fclose` returns an int, hence this wrapper.
void CloseFile(FILE* file) {
    std::fclose(file);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The text between <tag> and </tag>, or null when the element is missing.
std::optional<std::string_view> Element(std::string_view xml, std::string_view tag) {
    // The angle brackets are part of the search, which keeps `P` from matching inside `<DP>` and
    // `D` from matching `<DP>`. A tag written with attributes or inner spaces is not found.
    std::string open = "<" + std::string(tag) + ">";
    std::string close = "</" + std::string(tag) + ">";
    size_t start = xml.find(open);
    if (start == std::string_view::npos) return std::nullopt;
    start += open.size();
    // Searching from behind the opening tag ignores a closing tag that stands before it. The view
    // returned points into `xml` and lives no longer than that text.
    size_t end = xml.find(close, start);
    if (end == std::string_view::npos) return std::nullopt;
    return xml.substr(start, end - start);
}

BigNumber Number(std::string_view xml, std::string_view tag) {
    auto text = Element(xml, tag);
    if (!text) Fail("key has no <" + std::string(tag) + ">");
    auto bytes = Base64Decode(*text);
    // An empty element decodes to no bytes without error, so it is refused separately; otherwise
    // it would count as the number zero.
    if (!bytes || bytes->empty()) Fail("key's <" + std::string(tag) + "> is not Base64");
    // The bytes are read with the highest first: "AQAB" decodes to 01 00 01, which is 65537.
    BigNumber number(BN_bin2bn(bytes->data(), static_cast<int>(bytes->size()), nullptr));
    if (!number) Fail("out of memory");
    return number;
}

// Builds an RSA key from the XML key-value form; `names` pairs each element with its parameter.
Key KeyFromXml(std::string_view xml, std::span<const std::pair<const char*, const char*>> names,
               int selection) {
    ParamBuilder builder(OSSL_PARAM_BLD_new());
    if (!builder) Fail("out of memory");
    // The builder keeps only pointers to the numbers until `OSSL_PARAM_BLD_to_param` has run, so
    // they must stay alive here until then. Growth of the vector moves the owners, not the
    // numbers.
    std::vector<BigNumber> numbers;
    for (const auto& [tag, param] : names) {
        numbers.push_back(Number(xml, tag));
        if (!OSSL_PARAM_BLD_push_BN(builder.get(), param, numbers.back().get())) Fail("bad key parameter");
    }
    Params params(OSSL_PARAM_BLD_to_param(builder.get()));
    KeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* raw = nullptr;
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) <= 0 ||
        EVP_PKEY_fromdata(context.get(), &raw, selection, params.get()) <= 0) {
        Fail("malformed key");
    }
    // From here the returned `Key` owns the raw pointer; nothing between its creation and this
    // line may throw, or it would leak.
    return Key(raw);
}

enum class Direction { Encrypt, Decrypt };

// Runs the cipher block by block: plain blocks hold at most (key size - 11) bytes under
// PKCS#1 v1.5 padding, cipher blocks exactly the key size.
std::vector<uint8_t> RunBlocks(EVP_PKEY* key, std::span<const uint8_t> data, Direction direction) {
    KeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    if (!context) Fail("out of memory");
    int init = direction == Direction::Encrypt ? EVP_PKEY_encrypt_init(context.get())
                                               : EVP_PKEY_decrypt_init(context.get());
    // The padding can only be set once the context has been initialised for an operation, so the
    // order of the two calls matters.
    if (init <= 0 || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0)
        Fail("cannot use key");
    size_t keySize = static_cast<size_t>(EVP_PKEY_get_size(key));
    if (keySize <= 11) Fail("key too small");
    // With a 2048-bit key the size is 256 bytes, so plain blocks hold up to 245. An input of 500
    // bytes splits into 245, 245 and 10 and gives three cipher blocks, 768 bytes.
    size_t block = direction == Direction::Encrypt ? keySize - 11 : keySize;
    if (direction == Direction::Decrypt && data.size() % keySize != 0) {
        Fail("cipher text is not a whole number of " + std::to_string(keySize) + "-byte blocks");
    }
    std::vector<uint8_t> out;
    size_t offset = 0;
    // The body runs at least once, so empty input still goes to the cipher as one block of length
    // 0.
    do {
        size_t take = std::min(block, data.size() - offset);
        size_t at = out.size();
        // `written` goes in as the room available and comes back as the length produced. Decrypted
        // blocks are shorter than the key size, so the buffer is trimmed after each one and the
        // next block starts right behind it.
        size_t written = keySize;
        out.resize(at + keySize);
        int ok = direction == Direction::Encrypt
                     ? EVP_PKEY_encrypt(context.get(), out.data() + at, &written, data.data() + offset, take)
                     : EVP_PKEY_decrypt(context.get(), out.data() + at, &written, data.data() + offset, take);
        if (ok <= 0) Fail(direction == Direction::Encrypt ? "encryption failed" : "decryption failed");
        out.resize(at + written);
        offset += take;
    } while (offset < data.size());
    return out;
}

}  // namespace

std::string Md5Hex(std::span<const uint8_t> data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    // `size` comes back as 16 for MD5, which `Hex` turns into 32 characters; the array is merely
    // large enough for any digest.
    if (!EVP_Digest(data.data(), data.size(), digest, &size, EVP_md5(), nullptr)) {
        throw std::runtime_error("md5: digest failed");
    }
    return Hex(digest, size);
}

std::string Md5Hex(std::string_view text) {
    return Md5Hex(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::string> Md5HexOfFile(const std::filesystem::path& path) {
    std::unique_ptr<FILE, Deleter<FILE, CloseFile>> file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    DigestContext context(EVP_MD_CTX_new());
    if (!context || !EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr)) return std::nullopt;
    // Files are read in pieces of 65536 bytes, so memory use does not grow with the file.
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        size_t n = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (n > 0 && !EVP_DigestUpdate(context.get(), buffer.data(), n)) return std::nullopt;
        // A short read means either the end or an error, and only `ferror` tells which. A file of
        // exactly 65536 bytes needs a second read, which returns 0 and ends the loop.
        if (n < buffer.size()) {
            if (std::ferror(file.get())) return std::nullopt;
            break;
        }
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!EVP_DigestFinal_ex(context.get(), digest, &size)) return std::nullopt;
    return Hex(digest, size);
}

std::string Base64Encode(std::span<const uint8_t> data) {
    // Each started group of 3 bytes becomes 4 characters: 4 bytes give (4 + 2) / 3 = 2 groups, so
    // 8 characters. The encoder also writes a closing NUL, which lands on the string's own
    // terminator.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                            static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string Base64Encode(std::string_view text) {
    return Base64Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    // Line breaks and spaces are allowed anywhere, as in keys written over several lines.
    std::string compact;
    compact.reserve(text.size());
    for (char c : text) {
        if (!IsSpace(c)) compact.push_back(c);
    }
    // Text without its `=` padding is refused here unless its length happens to be a multiple of
    // four.
    if (compact.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=') ++padding;
    // Padding only at the very end; the decoder below would also accept it in the middle.
    if (compact.find('=') < compact.size() - padding) return std::nullopt;
    std::vector<uint8_t> out(compact.size() / 4 * 3);
    // Empty text is valid and gives an empty result, not null.
    if (compact.empty()) return out;
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                            static_cast<int>(compact.size()));
    if (n < 0 || static_cast<size_t>(n) != out.size()) return std::nullopt;
    // The decoder counts padding as zero bytes: "AQ==" yields 3 bytes, and taking off 2 leaves the
    // single byte 01.
    out.resize(out.size() - padding);
    return out;
}

std::vector<uint8_t> RsaEncryptXmlKey(std::span<const uint8_t> data, std::string_view xmlKey) {
    static constexpr std::pair<const char*, const char*> names[] = {
        {"Modulus", OSSL_PKEY_PARAM_RSA_N},
        {"Exponent", OSSL_PKEY_PARAM_RSA_E},
    };
    Key key = KeyFromXml(xmlKey, names, EVP_PKEY_PUBLIC_KEY);
    return RunBlocks(key.get(), data, Direction::Encrypt);
}

std::vector<uint8_t> RsaDecryptXmlKey(std::span<const uint8_t> data, std::string_view xmlPrivateKey) {
    // All eight elements are required, because `Number` fails on a missing one; a key with only
    // the modulus and the two exponents is refused.
    static constexpr std::pair<const char*, const char*> names[] = {
        {"Modulus", OSSL_PKEY_PARAM_RSA_N},    {"Exponent", OSSL_PKEY_PARAM_RSA_E},
        {"D", OSSL_PKEY_PARAM_RSA_D},          {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},
        {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},
        {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2}, {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1},
    };
    Key key = KeyFromXml(xmlPrivateKey, names, EVP_PKEY_KEYPAIR);
    return RunBlocks(key.get(), data, Direction::Decrypt);
}

}  // namespace mavo::crypto
