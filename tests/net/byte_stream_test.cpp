// Byte streams: big-endian numbers by default, little-endian with the switch, counted UTF
// texts, and what happens at the end of the data.
#include <gtest/gtest.h>

#include "net/byte_stream.h"

namespace mavo {
namespace {

using ByteUtil::ByteStream;
using ByteUtil::StreamError;

// Runs one write against a fresh stream and returns the bytes it left. The switch is set before
// the write runs, so the whole output has one order. The writer is a plain function pointer, which
// means that the lambdas passed in can't capture anything.
Bytes Written(bool littleEndian, void (*write)(ByteStream&)) {
    ByteStream stream;
    // True selects little-endian, the opposite of what the field's name suggests.
    stream.isBigerEndian = littleEndian;
    write(stream);
    return stream.ToArray();
}

TEST(ByteStream, NumbersAreBigEndianUnlessTheSwitchIsSet) {
    struct Case {
        const char* what;
        void (*write)(ByteStream&);
        Bytes big;
    } cases[] = {
        {"int 257", [](ByteStream& s) { s.WriteInt(257); }, {0, 0, 1, 1}},
        {"ushort 258", [](ByteStream& s) { s.WriteUShort(258); }, {1, 2}},
        {"short -2", [](ByteStream& s) { s.WriteShort(-2); }, {0xFF, 0xFE}},
        {"uint max", [](ByteStream& s) { s.WriteUInt(0xFFFFFFFEu); }, {0xFF, 0xFF, 0xFF, 0xFE}},
        {"long", [](ByteStream& s) { s.WriteLong(0x0102030405060708); }, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"ulong",
         [](ByteStream& s) { s.WriteUlong(0xF1F2F3F4F5F6F7F8u); },
         {0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8}},
        {"float 1.5", [](ByteStream& s) { s.WriteFloat(1.5f); }, {0x3F, 0xC0, 0, 0}},
        {"double -2", [](ByteStream& s) { s.WriteDouble(-2.0); }, {0xC0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Written(false, c.write), c.big) << c.what;
        // One table row serves both orders, because each row writes a single number: int 257 is 0,
        // 0, 1, 1 by default and 1, 1, 0, 0 with the switch.
        Bytes little(c.big.rbegin(), c.big.rend());
        EXPECT_EQ(Written(true, c.write), little) << c.what;
    }
}

// The values show a wrong width or sign: 65000 doesn't fit a short, 4000000000 an int, or
// 18000000000000000000 a signed 64-bit number. The bytes carry no types, so the reads must follow
// the order of the writes.
TEST(ByteStream, ReadsBackWhatItWroteInEitherOrder) {
    for (bool little : {false, true}) {
        ByteStream stream;
        stream.isBigerEndian = little;
        stream.WriteBoolean(true);
        stream.WriteByte(200);
        stream.WriteShort(-12345);
        stream.WriteUShort(65000);
        stream.WriteInt(-7);
        stream.WriteUInt(4000000000u);
        stream.WriteLong(-9000000000000000000);
        stream.WriteUlong(18000000000000000000u);
        stream.WriteFloat(0.1f);
        stream.WriteDouble(1e300);
        stream.SetPosition(0);
        EXPECT_TRUE(stream.ReadBoolean());
        EXPECT_EQ(stream.ReadByte(), 200);
        EXPECT_EQ(stream.ReadShort(), -12345);
        EXPECT_EQ(stream.ReadUShort(), 65000);
        EXPECT_EQ(stream.ReadInt(), -7);
        EXPECT_EQ(stream.ReadUInt(), 4000000000u);
        EXPECT_EQ(stream.ReadLong(), -9000000000000000000);
        EXPECT_EQ(stream.ReadUlong(), 18000000000000000000u);
        EXPECT_EQ(stream.ReadFloat(), 0.1f);
        EXPECT_EQ(stream.ReadDouble(), 1e300);
        // Nothing left over means the reads together took exactly as many bytes as the writes put
        // down.
        EXPECT_EQ(stream.bytesAvailable(), 0);
    }
}

TEST(ByteStream, ReadsOverAGivenArray) {
    const uint8_t bytes[] = {1, 2};
    ByteStream big(bytes);
    EXPECT_EQ(big.ReadUShort(), 258);
    ByteStream little(bytes);
    little.isBigerEndian = true;
    // 1 + 2 * 256 = 513, where the default order above gave 1 * 256 + 2 = 258.
    EXPECT_EQ(little.ReadUShort(), 513);
    // A stream over an array is fixed: it neither grows nor exposes its buffer.
    EXPECT_THROW(big.WriteByte(1), StreamError);
    EXPECT_THROW(big.GetBuffer(), StreamError);
}

TEST(ByteStream, UtfTextsCarryABigEndianByteCount) {
    for (bool little : {false, true}) {
        ByteStream stream;
        stream.isBigerEndian = little;
        stream.WriteUTF("héllo");  // five letters, one of two bytes
        Bytes expected = {0, 6, 'h', 0xC3, 0xA9, 'l', 'l', 'o'};
        // Both passes of the loop expect the same bytes, since the count ahead of the text ignores
        // the switch.
        EXPECT_EQ(stream.ToArray(), expected);
        std::string longer = "a text of more than twenty bytes, with ünïcode";
        stream.WriteUTF(longer);
        stream.WriteUTF("");
        stream.SetPosition(0);
        EXPECT_EQ(stream.ReadUTF(), "héllo");
        EXPECT_EQ(stream.ReadUTF(), longer);
        EXPECT_EQ(stream.ReadUTF(), "");
    }
    ByteStream stream;
    // The count has two bytes, so 65535 is the longest text that fits. The refused text leaves
    // nothing behind: the length after the next write is 2 + 65535 = 65537.
    EXPECT_THROW(stream.WriteUTF(std::string(65536, 'x')), ArgumentError);
    stream.WriteUTF(std::string(65535, 'x'));
    EXPECT_EQ(stream.Length(), 65537);
    // This form puts no count in front, so an empty text adds no bytes at all.
    stream.WriteUTFBytes("");
    EXPECT_EQ(stream.Length(), 65537);
}

TEST(ByteStream, MultiByteTextsUseTheNamedEncoding) {
    ByteStream stream;
    stream.WriteMultiByte("中文", "GBK");
    EXPECT_EQ(stream.ToArray(), (Bytes{0xD6, 0xD0, 0xCE, 0xC4}));
    stream.SetPosition(0);
    // The 4 counts bytes, not characters: each of the two characters takes two bytes in GBK.
    EXPECT_EQ(stream.ReadMultiByte(4, "GBK"), "中文");
    EXPECT_THROW(stream.WriteMultiByte("x", "no-such-encoding"), ArgumentError);
}

TEST(ByteStream, TheEndOfTheData) {
    const uint8_t three[] = {1, 2, 3};
    ByteStream stream(three);
    try {
        stream.ReadInt();
        FAIL() << "a short read must raise";
    } catch (const StreamError& e) {
        EXPECT_STREQ(e.what(), "Stream is End");
    }
    // What the short read consumed stays consumed.
    EXPECT_EQ(stream.bytesAvailable(), 0);
    // At the end a single byte reads as 255 instead of raising, and a boolean as true. A caller
    // that must tell this from real data has to look at bytesAvailable first.
    EXPECT_EQ(stream.ReadByte(), 255);
    EXPECT_TRUE(stream.ReadBoolean());

    ByteStream partial(three);
    uint8_t target[5] = {9, 9, 9, 9, 9};
    partial.ReadByte();
    // Offset 1, count 4: two bytes are left after the ReadByte, so only target[1] and target[2]
    // change and the result is 2.
    EXPECT_EQ(partial.ReadBytes(target, 1, 4), 2);
    EXPECT_EQ(Bytes(target, target + 5), (Bytes{9, 2, 3, 9, 9}));
    // 3 + 4 runs past the five bytes of the target. That is refused even though the stream has
    // nothing left to copy.
    EXPECT_THROW(partial.ReadBytes(target, 3, 4), ArgumentError);
    EXPECT_THROW(partial.ReadUTFBytes(1), StreamError);
}

TEST(ByteStream, ClearDisposeAndBuffers) {
    ByteStream stream;
    stream.WriteInt(1);
    // At least 4 and not exactly 4, as the buffer may be larger than the data in it.
    EXPECT_GE(stream.GetBuffer().size(), 4u);
    stream.Clear();
    EXPECT_EQ(stream.Length(), 0);
    EXPECT_EQ(stream.Position(), 0);
    stream.Dispose();
    try {
        stream.ReadInt();
        FAIL() << "a disposed stream must raise";
    } catch (const StreamError& e) {
        // The text differs from the one at the end of the data, so the two states can be told
        // apart.
        EXPECT_STREQ(e.what(), "Stream is invalid");
    }
    EXPECT_THROW(stream.WriteByte(1), StreamError);
}

TEST(ByteStream, ByteOrderHelpers) {
    using ByteUtil::BigerEndianUtil;
    EXPECT_EQ(BigerEndianUtil::ReadBigEndianToUShort(0x0102), 0x0201);
    EXPECT_EQ(BigerEndianUtil::ReadBigEndianToInt(0x01020304), 0x04030201);
    EXPECT_EQ(BigerEndianUtil::ReadBigEndianToULong(0x0102030405060708u), 0x0807060504030201u);
    // A float with its bytes reversed is no useful number to compare with, so the helper is
    // applied twice and must give back the value it began with.
    EXPECT_EQ(BigerEndianUtil::ReadBigEndianToFloat(BigerEndianUtil::ReadBigEndianToFloat(2.5f)), 2.5f);
    Bytes bytes = {1, 2, 3};
    BigerEndianUtil::ReverseBytes(bytes);
    EXPECT_EQ(bytes, (Bytes{3, 2, 1}));
    EXPECT_EQ(BigerEndianUtil::GetBigEndianBytes(int32_t{0x01020304}), (Bytes{4, 3, 2, 1}));
    ByteStream stream;
    // The array was reversed in place above and is {3, 2, 1} here; writing it reverses it once
    // more.
    stream.ioWrite->WriteBigEndian(bytes);
    EXPECT_EQ(stream.ToArray(), (Bytes{1, 2, 3}));
    ByteUtil::ByteIOReader orphan(nullptr);
    EXPECT_THROW(orphan.ReadByte(), StreamError);
}

}  // namespace
}  // namespace mavo
