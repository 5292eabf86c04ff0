#include "platform/content/script_archive_cipher.h"

#include "platform/content/asset.h"

namespace mavo {

namespace {
constexpr int kCycles = 16;
constexpr size_t kBlock = 8;

uint32_t ReadWord(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
void WriteWord(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

}  // namespace

void ScriptArchiveCipher::EncryptBlock(uint8_t* block) const {
    uint32_t y = ReadWord(block), z = ReadWord(block + 4), sum = 0;
    for (int i = 0; i < kCycles; ++i) {
        sum += delta_;
        y += ((z << 4) + key_[0]) ^ (z + sum) ^ ((z >> 5) + key_[1]);
        z += ((y << 4) + key_[2]) ^ (y + sum) ^ ((y >> 5) + key_[3]);
    }
    WriteWord(block, y);
    WriteWord(block + 4, z);
}

void ScriptArchiveCipher::DecryptBlock(uint8_t* block) const {
    uint32_t y = ReadWord(block), z = ReadWord(block + 4), sum = delta_ * kCycles;
    for (int i = 0; i < kCycles; ++i) {
        z -= ((y << 4) + key_[2]) ^ (y + sum) ^ ((y >> 5) + key_[3]);
        y -= ((z << 4) + key_[0]) ^ (z + sum) ^ ((z >> 5) + key_[1]);
        sum -= delta_;
    }
    WriteWord(block, y);
    WriteWord(block + 4, z);
}

void ScriptArchiveCipher::Encrypt(Bytes& data) const {
    data.resize((data.size() + kBlock - 1) / kBlock * kBlock, 0);
    for (size_t at = 0; at < data.size(); at += kBlock) EncryptBlock(data.data() + at);
}

void ScriptArchiveCipher::Decrypt(std::span<uint8_t> data, size_t offset) const {
    size_t at = offset;
    while (data.size() > at + 1) {
        if (data.size() - at < kBlock) {
            throw ContentError("enciphered data ends in a partial block of " + std::to_string(data.size() - at) + " bytes");
        }
        DecryptBlock(data.data() + at);
        at += kBlock;
    }
}

}  // namespace mavo
