#pragma once
// The 64-bit block cipher of the script archive and of the enciphered text files that
// scripts write: sixteen cycles of the TEA round per 8-byte block, no chaining, no header,
// no length. The packing tool enciphers with the same code the game deciphers with; the key
// and the round constant come from settings.json ("cipherKey": four 32-bit numbers,
// "cipherDelta": one).

#include <array>
#include <cstdint>
#include <span>

#include "platform/runtime/files.h"

namespace mavo {

class ScriptArchiveCipher {
public:
    ScriptArchiveCipher(std::array<uint32_t, 4> key, uint32_t delta) : key_(key), delta_(delta) {}
    /// Pads `data` with zero bytes to a whole number of blocks, then enciphers it in place.
    void Encrypt(Bytes& data) const;
    /// Deciphers in place from `offset`; the padding stays. A single trailing byte is left
    /// as it is; a partial block of 2 to 7 bytes is an error (`ContentError`).
    void Decrypt(std::span<uint8_t> data, size_t offset = 0) const;

    void EncryptBlock(uint8_t* block) const;
    void DecryptBlock(uint8_t* block) const;

private:
    std::array<uint32_t, 4> key_;
    uint32_t delta_;
};

}  // namespace mavo
