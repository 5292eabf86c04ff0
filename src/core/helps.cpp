/*
 * Stateless helpers that hash files and text, check player names and login data, and encrypt or
 * decrypt with RSA. Login data passes its field checks first and is then encrypted with the public
 * key from the settings. Refusals come back as return values, while unreadable files, a missing
 * key and bad Base64 throw.
 */
#include "core/helps.h"

#include <filesystem>
#include <stdexcept>

#include "core/host_hooks.h"
#include "platform/runtime/crypto.h"
#include "platform/runtime/settings.h"
#include "platform/runtime/text.h"

namespace mavo {
namespace {

constexpr const char* kTooShort = "用户名长度不能少于2个汉字或4个英文字符！";
constexpr const char* kTooLong = "用户名不能超过6个汉字或12个英文字符！";
constexpr const char* kHasSpace = "用户名不能使用空格！";

bool Refuse(const char* tip) {
    HostHooks::ShowPopTip(tip);
    return false;
}

std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Read at each call, so a changed setting takes effect at the next encryption.
std::string LoginPublicKey() {
    std::string key = Settings::Instance().GetString(Helps::kPublicKeySetting);
    if (key.empty()) throw std::runtime_error(std::string("no login public key: the setting ") + Helps::kPublicKeySetting + " is empty");
    return key;
}

}  // namespace

std::string Helps::GetFileMD5(const std::string& path) {
    std::error_code error;
    // A folder or a path whose status cannot be read also counts as missing; the error code keeps
    // this test from throwing.
    if (!std::filesystem::is_regular_file(path, error)) return md5Null;
    auto digest = crypto::Md5HexOfFile(path);
    if (!digest) throw std::runtime_error("cannot read " + path);
    return text::ToUpper(*digest);
}

std::string Helps::MD5String(std::string_view content) { return text::ToUpper(crypto::Md5Hex(content)); }

bool Helps::checkNameRightful(std::string_view name) {
    // The weight is what the name costs in UTF-16 bytes that are not zero: an ASCII letter
    // weighs 1, most CJK characters 2.
    const std::u16string utf16 = text::ToUtf16(name);
    int weight = 0;
    // Each unit adds 1 for a non-zero low byte and 1 for a non-zero high byte. "abc" weighs 3 and
    // is too short; "中国" (4E2D, 56FD) weighs 4 and passes.
    for (char16_t unit : utf16) weight += ((unit & 0xFF) != 0) + ((unit >> 8) != 0);
    if (utf16.empty() || weight < 4) return Refuse(kTooShort);
    if (weight > 12) return Refuse(kTooLong);
    if (name.find(' ') != std::string_view::npos) return Refuse(kHasSpace);
    return true;
}

std::string Helps::checkLoginData(std::string_view content) {
    // Thirteen fields need at least 12 apostrophes; that check also makes indexes 7 and 11 valid.
    // The limits of 20 count bytes, not characters.
    const std::vector<std::string> fields = text::Split(content, '\'');
    if (fields.size() < 13) return "0";
    if (fields[7].size() > 20) return "1";
    if (fields[11].size() > 20) return "2";
    return RSAEncrypt(content);
}

std::string Helps::RSAEncrypt(std::string_view content) {
    return crypto::Base64Encode(crypto::RsaEncryptXmlKey(Bytes(content), LoginPublicKey()));
}

std::string Helps::RSADecrypt(std::string_view privatekey, std::string_view content) {
    auto data = crypto::Base64Decode(content);
    if (!data) throw std::runtime_error("RSADecrypt: the text is not Base64");
    auto plain = crypto::RsaDecryptXmlKey(*data, privatekey);
    return std::string(plain.begin(), plain.end());
}

bool Helps::ContainerAlpha(std::span<const uint8_t> rgba) {
    // Alpha is the fourth byte of each pixel: indexes 3, 7, 11 and so on. Empty data gives false.
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return true;
    }
    return false;
}

}  // namespace mavo
