// The helpers beside the connection: the two-stream buffer, DES with a caller's settings
// (checked against the openssl command's output) and the table dump.
#include <gtest/gtest.h>

#include "net/net_stream_buffer.h"
#include "net/net_work_utils.h"
#include "platform/runtime/collections.h"

namespace mavo {
namespace {

TEST(NetStreamBuffer, DroppingReadBytesMovesTheRestToTheOtherStream) {
    NetStreamBuffer buffer;
    auto& first = buffer.currentStream();
    for (uint8_t b : {1, 2, 3, 4, 5}) first.WriteByte(b);
    first.SetPosition(2);
    buffer.ResetByte();
    EXPECT_EQ(buffer.index, 1);
    EXPECT_EQ(buffer.currentStream().ToArray(), (Bytes{3, 4, 5}));
    EXPECT_EQ(buffer.currentStream().Position(), 0);
    EXPECT_EQ(first.Length(), 0);

    buffer.ClearBytes(0);
    EXPECT_EQ(buffer.index, 1);
    buffer.ClearBytes(3);  // everything: the current stream is only cleared
    EXPECT_EQ(buffer.index, 1);
    EXPECT_EQ(buffer.currentStream().Length(), 0);
    buffer.Dispose();
    EXPECT_THROW(buffer.currentStream(), ByteUtil::StreamError);
}

TEST(NetWorkUtils, DesAgreesWithOpenSslAndRoundTrips) {
    DesProvider provider;
    const Bytes key = {1, 2, 3, 4, 5, 6, 7, 8};
    // echo hi | openssl enc -des-cbc -K 0102030405060708 -iv 0000000000000000
    Bytes sealed = NetWorkUtils::encryptDES(provider, Bytes{'h', 'i', '\n'}, std::nullopt, key);
    EXPECT_EQ(sealed, (Bytes{0x30, 0x4a, 0x34, 0xac, 0x41, 0x87, 0xe1, 0x67}));
    EXPECT_EQ(NetWorkUtils::decryptDES(provider, sealed, Bytes(8, 0), std::nullopt), (Bytes{'h', 'i', '\n'}));

    Bytes framed(2 + sealed.size(), 9);
    std::copy(sealed.begin(), sealed.end(), framed.begin() + 2);
    EXPECT_EQ(NetWorkUtils::decryptDES(provider, framed, 2, 8, Bytes(8, 0), std::nullopt),
              (Bytes{'h', 'i', '\n'}));
    EXPECT_THROW(NetWorkUtils::decryptDES(provider, framed, 3, 8, Bytes(8, 0), std::nullopt), ArgumentError);
    EXPECT_THROW(NetWorkUtils::decryptDES(provider, sealed, std::nullopt, std::nullopt), ArgumentError);
    // A wrong key shows as a padding failure, never as garbage handed back.
    EXPECT_THROW(NetWorkUtils::decryptDES(provider, sealed, Bytes(8, 0), Bytes(8, 7)), std::runtime_error);
    DesProvider shortKey;
    EXPECT_THROW(NetWorkUtils::encryptDES(shortKey, Bytes{1}, std::nullopt, Bytes{1, 2}), ArgumentError);
}

TEST(NetWorkUtils, DumpsNestedTables) {
    auto map = Make<Map<std::string, Value>>();
    auto list = Make<List<int>>();
    list->Add(4);
    list->Add(5);
    map->Set("a", Value(1));
    map->Set("list", Value(list));
    map->Set("none", Value());
    EXPECT_EQ(NetWorkUtils::dumpObj(Value(map)),
              "Hashtable\n\ta = 1\n\tlist = Array\n\t\t[0] = 4\n\t\t[1] = 5\n\tnone = null\n");
}

}  // namespace
}  // namespace mavo
