/*
 * Builds the script cipher from the settings and applies it to byte buffers in place. `Encrypt`
 * and `Decrypt` each go through `Cipher`, which reads and checks the settings on every call, so no
 * key is kept here and either call can throw `ContentError`.
 */
#include "lua_host/encrypt_util.h"

#include "platform/content/asset.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/settings.h"

namespace mavo {

namespace {
uint32_t Word(const Value& value, const char* what) {
    if (!value.IsNumber()) throw ContentError(std::string("settings: \"") + what + "\" must hold 32-bit numbers");
    double number = value.ToDouble();
    // The range test comes first because converting a double outside the integer's range is
    // undefined. The round trip then rejects fractions: 1.5 becomes 1, which differs.
    if (number < 0 || number > 4294967295.0 || number != static_cast<double>(static_cast<uint64_t>(number))) {
        throw ContentError(std::string("settings: \"") + what + "\" must hold 32-bit numbers");
    }
    return static_cast<uint32_t>(number);
}
}  // namespace

ScriptArchiveCipher EncryptUtil::Cipher() {
    const Settings& settings = Settings::Instance();
    Value key = settings.Get("cipherKey");
    auto* words = key.As<ListBase>();
    // The null test must lead: `words` is null when the setting is not a list.
    if (!words || words->Count() != 4 || !settings.Has("cipherDelta")) {
        throw ContentError("settings: \"cipherKey\" (four numbers) and \"cipherDelta\" are needed for the script archive");
    }
    std::array<uint32_t, 4> k{};
    for (int i = 0; i < 4; ++i) k[i] = Word(words->GetValue(i), "cipherKey");
    return ScriptArchiveCipher(k, Word(settings.Get("cipherDelta"), "cipherDelta"));
}

void EncryptUtil::Encrypt(Bytes& stream) {
    Cipher().Encrypt(stream);
}

void EncryptUtil::Decrypt(std::span<uint8_t> stream, size_t offset) {
    Cipher().Decrypt(stream, offset);
}

}  // namespace mavo
