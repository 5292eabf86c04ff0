#pragma once
// `EncryptUtil`: the script archive's cipher with the key of this build, for the archive
// and for the enciphered text files that scripts write. The key and round constant are the
// settings "cipherKey" (four 32-bit numbers) and "cipherDelta", the same ones the packing
// tool enciphers with.

#include <span>

#include "platform/content/script_archive_cipher.h"

namespace mavo {

class EncryptUtil {
public:
    /// The cipher of the current settings; a missing or malformed key is a `ContentError`.
    static ScriptArchiveCipher Cipher();
    /// Pads with zero bytes to whole blocks and enciphers in place.
    static void Encrypt(Bytes& stream);
    /// Deciphers in place from `offset`; the padding stays.
    static void Decrypt(std::span<uint8_t> stream, size_t offset = 0);
};

}  // namespace mavo
