#pragma once
// Digests and ciphers over OpenSSL: MD5, Base64, RSA with a public key in XML form, single DES.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::crypto {

/// Lower-case hex MD5 of the bytes.
std::string Md5Hex(std::span<const uint8_t> data);
std::string Md5Hex(std::string_view text);
/// MD5 of a file streamed from disk, or null when it cannot be read. Safe off the main thread.
std::optional<std::string> Md5HexOfFile(const std::filesystem::path& path);

std::string Base64Encode(std::span<const uint8_t> data);
std::string Base64Encode(std::string_view text);
/// Null when the text is not Base64; spaces and line breaks are skipped.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

/// RSA encryption with PKCS#1 v1.5 padding, the key given as
/// "<RSAKeyValue><Modulus>…</Modulus><Exponent>…</Exponent></RSAKeyValue>" (Base64 numbers).
/// Long input is split into blocks of (key size - 11) bytes. Throws on a malformed key.
std::vector<uint8_t> RsaEncryptXmlKey(std::span<const uint8_t> data, std::string_view xmlKey);
/// The reverse, with a private key in the same form (Modulus, Exponent, P, Q, DP, DQ,
/// InverseQ, D). Throws on a malformed key or cipher text.
std::vector<uint8_t> RsaDecryptXmlKey(std::span<const uint8_t> data, std::string_view xmlPrivateKey);

enum class DesMode { CBC, ECB };
enum class DesPadding { PKCS7, Zeros, None };
/// Single DES with an 8-byte key (and, for CBC, an 8-byte IV; ignored for ECB); zero padding
/// fills the last block on encryption and is kept on decryption. Throws `ArgumentError` on a
/// key or IV of another size and `std::runtime_error` on data the settings cannot take.
std::vector<uint8_t> Des(std::span<const uint8_t> data, std::span<const uint8_t> key, std::span<const uint8_t> iv,
                         DesMode mode, DesPadding padding, bool encrypt);

}  // namespace mavo::crypto
