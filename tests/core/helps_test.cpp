// Digests, the player-name check and the login data: the encrypted text is read back with
// the private half of a fresh key, as the login service does.

#include "core/helps.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>

#include "core_fixture.h"
#include "platform/graphics/texture.h"
#include "platform/runtime/crypto.h"
#include "platform/runtime/settings.h"
#include "scratch.h"

namespace mavo::testing {
namespace {

// A fresh RSA key is made for the test and written out as XML text, the form in which Helps takes
// its keys. The public half goes into the settings, where the login check finds it, and the
// private half reads the result back, so the round trip needs no fixed cipher text. The remaining
// tests compare digests, name checks and alpha checks with known results.
struct KeyPair {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t{1024});
    ~KeyPair() { EVP_PKEY_free(key); }
    // OpenSSL allocates the number because the pointer starts as null, so it is freed here. The
    // bytes are written most significant first, in a buffer of exactly the needed length, and then
    // encoded as Base64.
    std::string Param(const char* name) const {
        BIGNUM* number = nullptr;
        EVP_PKEY_get_bn_param(key, name, &number);
        std::vector<uint8_t> bytes(static_cast<size_t>(BN_num_bytes(number)));
        BN_bn2bin(number, bytes.data());
        BN_free(number);
        return crypto::Base64Encode(bytes);
    }
    std::string Public() const {
        return "<RSAKeyValue><Modulus>" + Param(OSSL_PKEY_PARAM_RSA_N) + "</Modulus><Exponent>" + Param(OSSL_PKEY_PARAM_RSA_E) +
               "</Exponent></RSAKeyValue>";
    }
    // Besides the private exponent D, this form carries both primes, D reduced for each of them,
    // and the inverse of Q modulo P.
    std::string Private() const {
        return "<RSAKeyValue><Modulus>" + Param(OSSL_PKEY_PARAM_RSA_N) + "</Modulus><Exponent>" + Param(OSSL_PKEY_PARAM_RSA_E) +
               "</Exponent><P>" + Param(OSSL_PKEY_PARAM_RSA_FACTOR1) + "</P><Q>" + Param(OSSL_PKEY_PARAM_RSA_FACTOR2) + "</Q><DP>" +
               Param(OSSL_PKEY_PARAM_RSA_EXPONENT1) + "</DP><DQ>" + Param(OSSL_PKEY_PARAM_RSA_EXPONENT2) + "</DQ><InverseQ>" +
               Param(OSSL_PKEY_PARAM_RSA_COEFFICIENT1) + "</InverseQ><D>" + Param(OSSL_PKEY_PARAM_RSA_D) + "</D></RSAKeyValue>";
    }
};

class HelpsTest : public CoreTest {};

TEST_F(HelpsTest, DigestsAreUpperCaseHexAndAMissingFileIsNull) {
    EXPECT_EQ(Helps::MD5String("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // The escapes are the UTF-8 bytes of the character, so the digest is taken over UTF-8.
    EXPECT_EQ(Helps::MD5String("中"), Helps::MD5String("\xE4\xB8\xAD"));
    const auto file = mavo::testing::ProcessScratch() / "helps_digest.bin";
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the digest is read.
    std::ofstream(file, std::ios::binary) << "abc";
    EXPECT_EQ(Helps::GetFileMD5(file.string()), "900150983CD24FB0D6963F7D28E17F72");
    std::filesystem::remove(file);
    EXPECT_EQ(Helps::GetFileMD5(file.string()), "[null]");
}

TEST_F(HelpsTest, PlayerNamesAreWeighedByTheirTwoByteUnits) {
    const std::string tooShort = "用户名长度不能少于2个汉字或4个英文字符！";
    // An ASCII letter weighs 1 and a Chinese character 2, and the total must lie from 4 to 12.
    // "abcd" and "中文" both weigh 4 and pass, as does the twelve-letter name at the upper end. "ab
    // cd" weighs 5, so only its space rejects it.
    const struct {
        const char* name;
        bool accepted;
        std::string tip;
    } cases[] = {
        {"abcd", true, ""},
        {"abc", false, tooShort},
        {"", false, tooShort},
        {"中文", true, ""},                         // two characters of weight 2
        {"中文字体测试名", false, "用户名不能超过6个汉字或12个英文字符！"},  // weight 14
        {"ab cd", false, "用户名不能使用空格！"},
        {"abcdefghijkl", true, ""},
    };
    for (const auto& c : cases) {
        tips.clear();
        EXPECT_EQ(Helps::checkNameRightful(c.name), c.accepted) << c.name;
        EXPECT_EQ(tips, c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip}) << c.name;
    }
}

TEST_F(HelpsTest, LoginDataIsCheckedThenEncryptedForTheLoginService) {
    KeyPair pair;
    // The key must be in the settings before a valid login text is checked, because the check ends
    // by encrypting with it.
    Settings::Instance().Set(Helps::kPublicKeySetting, Value(pair.Public()));
    // Joins count fields with apostrophes and replaces those at index 7 and 11, counted from 0.
    // Three fields would give f0'f1'f2.
    auto fields = [](int count, const std::string& seventh, const std::string& eleventh) {
        std::string text;
        for (int i = 0; i < count; ++i) text += (i ? "'" : "") + (i == 7 ? seventh : i == 11 ? eleventh : "f" + std::to_string(i));
        return text;
    };
    // A failed check returns a one-digit code in place of the cipher text: "0" for too few fields,
    // "1" for an overlong field 7, "2" for an overlong field 11.
    EXPECT_EQ(Helps::checkLoginData(fields(12, "a", "b")), "0");
    EXPECT_EQ(Helps::checkLoginData(fields(13, std::string(21, 'x'), "b")), "1");
    EXPECT_EQ(Helps::checkLoginData(fields(13, "a", "名字名字名字名字")), "2");  // 24 bytes in UTF-8
    // Twenty characters in field 7 is the longest length shown to pass, against the 21 refused
    // above.
    const std::string good = fields(13, std::string(20, 'x'), "玩家");
    const std::string cipher = Helps::checkLoginData(good);
    ASSERT_TRUE(crypto::Base64Decode(cipher).has_value());
    EXPECT_EQ(Helps::RSADecrypt(pair.Private(), cipher), good);

    Settings::Instance().Set(Helps::kPublicKeySetting, Value(""));
    EXPECT_THROW(Helps::RSAEncrypt("x"), std::runtime_error);
}

TEST_F(HelpsTest, TransparencyIsAnyAlphaBelowOpaque) {
    const std::vector<uint8_t> opaque = {1, 2, 3, 255, 4, 5, 6, 255};
    std::vector<uint8_t> clear = opaque;
    // Pixels take four bytes with alpha last, so index 7 is the alpha of the second pixel, and one
    // step below 255 is enough.
    clear[7] = 254;
    EXPECT_FALSE(Helps::ContainerAlpha(opaque));
    EXPECT_TRUE(Helps::ContainerAlpha(clear));
    EXPECT_FALSE(Helps::ContainerAlpha(std::span<const uint8_t>{}));
    auto texture = Make<Texture2D>(2, 1);
    // Two pixels of four bytes each match the 2 by 1 texture.
    texture->MutablePixels() = opaque;
    EXPECT_FALSE(Helps::ContainerAlpha(texture.Get()));
    texture->SetPixel(1, 0, Color(1, 1, 1, 0.5f));
    EXPECT_TRUE(Helps::ContainerAlpha(texture.Get()));
    // The cast selects the texture overload, for which null counts as not transparent.
    EXPECT_FALSE(Helps::ContainerAlpha(static_cast<const Texture2D*>(nullptr)));
}

}  // namespace
}  // namespace mavo::testing
