#pragma once
// `Helps`: small helpers for the downloads and the scripts: MD5 digests in the upper-case
// hex form the version table uses, the check of a typed player name, the check and RSA
// encryption of the login data, a private-key decryption and a transparency test.
//
// The login public key is the setting "loginPublicKey" (an RSA key in the XML
// key-value form); it must match the login service's private key.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace mavo {

class Texture2D;

class Helps {
public:
    static constexpr const char* md5Null = "[null]";
    static constexpr const char* kPublicKeySetting = "loginPublicKey";

    /// "[null]" for a missing file; a file that exists but cannot be read is an error.
    static std::string GetFileMD5(const std::string& path);
    static std::string MD5String(std::string_view content);
    /// False after a pop tip that says why.
    static bool checkNameRightful(std::string_view name);
    /// "0", "1" or "2" for a refused text, else the encrypted text.
    static std::string checkLoginData(std::string_view content);
    /// PKCS #1 v1.5 with the login public key, in standard Base64.
    static std::string RSAEncrypt(std::string_view content);
    static std::string RSADecrypt(std::string_view privatekey, std::string_view content);
    /// Whether any pixel is not opaque; false for no texture.
    static bool ContainerAlpha(const Texture2D* texture);
    /// The same over 8-bit RGBA data.
    static bool ContainerAlpha(std::span<const uint8_t> rgba);
    static bool RealExists(std::string_view) { return true; }
};

}  // namespace mavo
