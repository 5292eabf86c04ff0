/*
 * Checks the digests, Base64 and RSA helpers against published vectors and against OpenSSL as an
 * independent peer. For RSA, a fresh OpenSSL key is written out as XML, the code under test
 * encrypts with that XML, and OpenSSL decrypts the result with the original key. The XML numbers
 * are written with the Base64 encoder tested here, so a fault in that encoder shows up in the RSA
 * tests too. Bad files and bad Base64 are expected to give null, while bad keys and cipher text
 * throw ArgumentError.
 */
#include <gtest/gtest.h>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <unistd.h>

#include "platform/runtime/crypto.h"
#include "platform/runtime/files.h"
#include "platform/runtime/object.h"
#include "scratch.h"

namespace mavo {
namespace {

using crypto::Base64Decode;
using crypto::Base64Encode;

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// The last text is 80 bytes long, more than one 64-byte MD5 block, so the state carried between
// blocks is covered as well as the padding.
TEST(Md5, MatchesTheReferenceVectors) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(crypto::Md5Hex(std::string_view(c.text)), c.digest) << c.text;
}

TEST(Md5, StreamsAFileAndGivesNullWhenItCannotBeRead) {
    auto folder = mavo::testing::ScratchFolder("md5");
    std::string big;
    // 26 divides no power of two, so read buffers of such a size begin at different letters and a
    // lost or repeated one changes the digest.
    for (int i = 0; i < 200000; ++i) big += static_cast<char>('a' + i % 26);  // several read buffers
    ASSERT_TRUE(files::Replace(folder / "big.bin", big));
    EXPECT_EQ(crypto::Md5HexOfFile(folder / "big.bin"), crypto::Md5Hex(std::string_view(big)));
    EXPECT_EQ(crypto::Md5HexOfFile(folder / "missing"), std::nullopt);
    // On Linux a folder can be opened for reading and fails only at the read itself, so checking
    // the open alone would not give null here.
    EXPECT_EQ(crypto::Md5HexOfFile(folder), std::nullopt);  // a folder
    std::filesystem::remove_all(folder);
}

// The lengths cover each remainder modulo 3, and with it no, one and two padding signs.
TEST(Base64, EncodesAndDecodesTheReferenceVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(std::string_view(plain)), encoded);
        // Empty text decodes to an empty vector, which is a value and differs from the null given
        // for bad input.
        EXPECT_EQ(Base64Decode(encoded), Bytes(plain));
    }
    // Line breaks and blanks between or after the groups are skipped.
    EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy "), Bytes("foobar"));
    // The first three bytes split into the 6-bit values 0, 15, 62, 0, which reach "+", a sign
    // outside the letters and digits.
    const uint8_t binary[] = {0, 255, 128, 10};
    EXPECT_EQ(Base64Encode(binary), "AP+ACg==");
}

TEST(Base64, RefusesWhatIsNotBase64) {
    // In turn: a group without its padding, a foreign sign, data after padding, a lone character
    // with only 6 bits, two padded texts run together, and padding at the front.
    for (const char* bad : {"Zm9", "Zm9v!", "Zg=a", "Z===", "Zg==Zg==", "=Zg="}) {
        EXPECT_EQ(Base64Decode(bad), std::nullopt) << bad;
    }
}

// A fresh key pair from OpenSSL, and its public and private halves in the XML key form.
struct KeyPair {
    // Owned by the struct and freed in the destructor.
    EVP_PKEY* key = nullptr;
    std::string publicXml, privateXml;

    explicit KeyPair(unsigned bits) {
        // The bit count goes through a variadic call, which converts nothing to size_t by itself,
        // so the cast is required.
        key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(bits));
        std::string n = Param(OSSL_PKEY_PARAM_RSA_N), e = Param(OSSL_PKEY_PARAM_RSA_E);
        // The public form has line breaks between its elements and the private form has none, so
        // the key reader meets both layouts.
        publicXml =
            "<RSAKeyValue>\n<Modulus>" + n + "</Modulus>\n<Exponent>" + e + "</Exponent>\n</RSAKeyValue>";
        privateXml = "<RSAKeyValue><Modulus>" + n + "</Modulus><Exponent>" + e + "</Exponent><P>" +
                     Param(OSSL_PKEY_PARAM_RSA_FACTOR1) + "</P><Q>" + Param(OSSL_PKEY_PARAM_RSA_FACTOR2) +
                     "</Q><DP>" + Param(OSSL_PKEY_PARAM_RSA_EXPONENT1) + "</DP><DQ>" +
                     Param(OSSL_PKEY_PARAM_RSA_EXPONENT2) + "</DQ><InverseQ>" +
                     Param(OSSL_PKEY_PARAM_RSA_COEFFICIENT1) + "</InverseQ><D>" +
                     Param(OSSL_PKEY_PARAM_RSA_D) + "</D></RSAKeyValue>";
    }
    ~KeyPair() { EVP_PKEY_free(key); }

    // OpenSSL allocates the number because the pointer starts as null, and the caller must free
    // it. The bytes are big-endian without leading zeros, so a value may be shorter than its
    // nominal width; an exponent of 65537 is 01 00 01, or "AQAB".
    std::string Param(const char* name) const {
        BIGNUM* number = nullptr;
        EVP_PKEY_get_bn_param(key, name, &number);
        std::vector<uint8_t> bytes(static_cast<size_t>(BN_num_bytes(number)));
        BN_bn2bin(number, bytes.data());
        BN_free(number);
        return Base64Encode(bytes);
    }

    // OpenSSL's own decryption of one block, as the peer holding the private key does it.
    std::vector<uint8_t> Decrypt(std::span<const uint8_t> block) const {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr);
        EVP_PKEY_decrypt_init(context);
        EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING);
        std::vector<uint8_t> out(block.size());
        // Goes in as the room available and comes back as the plain length, to which the buffer is
        // then cut.
        size_t size = out.size();
        int ok = EVP_PKEY_decrypt(context, out.data(), &size, block.data(), block.size());
        // Freed before the result is tested, so the throw below leaks nothing.
        EVP_PKEY_CTX_free(context);
        if (ok <= 0) throw std::runtime_error("decrypt failed");
        out.resize(size);
        return out;
    }
};

TEST(Rsa, EncryptsForThePrivateKeyHolderBlockByBlock) {
    KeyPair pair(1024);  // 128-byte blocks, 117 plain bytes each
    const std::vector<uint8_t> shortText = Bytes("name'pass'1'2'3'4'5'6'7'8'9'10'11");
    auto cipher = crypto::RsaEncryptXmlKey(shortText, pair.publicXml);
    ASSERT_EQ(cipher.size(), 128u);
    EXPECT_EQ(pair.Decrypt(cipher), shortText);
    // PKCS#1 v1.5 pads with random bytes: the same text never encrypts the same way twice.
    EXPECT_NE(crypto::RsaEncryptXmlKey(shortText, pair.publicXml), cipher);

    std::vector<uint8_t> longText(300);
    // Since 7 is odd the pattern repeats only after 256 bytes, and the three blocks start with 0,
    // 51 and 102, so swapped blocks would show.
    for (size_t i = 0; i < longText.size(); ++i) longText[i] = static_cast<uint8_t>(i * 7);
    auto blocks = crypto::RsaEncryptXmlKey(longText, pair.publicXml);
    ASSERT_EQ(blocks.size(), 3 * 128u);  // 117 + 117 + 66
    std::vector<uint8_t> joined;
    for (size_t at = 0; at < blocks.size(); at += 128) {
        auto part = pair.Decrypt(std::span(blocks).subspan(at, 128));
        joined.insert(joined.end(), part.begin(), part.end());
    }
    EXPECT_EQ(joined, longText);
    EXPECT_EQ(crypto::RsaDecryptXmlKey(blocks, pair.privateXml), longText);
    // Empty input still has to produce a block, one that decrypts to nothing.
    EXPECT_EQ(pair.Decrypt(crypto::RsaEncryptXmlKey({}, pair.publicXml)), std::vector<uint8_t>());
}

TEST(Rsa, RefusesMalformedKeysAndCipherText) {
    KeyPair pair(1024);
    const auto text = Bytes("x");
    // A key without any numbers, one whose modulus is not Base64, and one without an exponent.
    for (const std::string& key :
         {std::string("<RSAKeyValue></RSAKeyValue>"),
          std::string("<RSAKeyValue><Modulus>!!</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>"),
          std::string("<RSAKeyValue><Modulus>AQAB</Modulus></RSAKeyValue>")}) {
        EXPECT_THROW(crypto::RsaEncryptXmlKey(text, key), ArgumentError) << key;
    }
    auto cipher = crypto::RsaEncryptXmlKey(text, pair.publicXml);
    EXPECT_THROW(crypto::RsaDecryptXmlKey(cipher, pair.publicXml), ArgumentError);  // no private half
    // 127 bytes are no longer a whole number of 128-byte blocks.
    cipher.pop_back();
    EXPECT_THROW(crypto::RsaDecryptXmlKey(cipher, pair.privateXml), ArgumentError);
}

}  // namespace
}  // namespace mavo
