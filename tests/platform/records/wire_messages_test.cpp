// The embedded wire schemas under the codec: the conventions every message relies on,
// shown on the messages that carry them.
#include <gtest/gtest.h>
#include <google/protobuf/descriptor.pb.h>

#include "fixtures.h"
#include "messages/wire_schemas.h"

namespace mavo::test {
namespace {

void CountMessages(const google::protobuf::DescriptorProto& m, int& messages, int& fields) {
    ++messages;
    fields += m.field_size();
    for (const auto& nested : m.nested_type()) CountMessages(nested, messages, fields);
}

TEST(WireMessages, EverySchemaIsEmbeddedAndBuilds) {
    google::protobuf::FileDescriptorSet set;
    auto bytes = WireDescriptorSet();
    ASSERT_TRUE(set.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    int messages = 0, fields = 0;
    for (const auto& file : set.file()) {
        for (const auto& m : file.message_type()) CountMessages(m, messages, fields);
        // Each namespace lives in its own file.
        EXPECT_EQ(file.name(), file.package() + ".proto");
    }
    EXPECT_EQ(set.file_size(), 44);
    EXPECT_EQ(messages, 654);
    EXPECT_EQ(fields, 2019);
    // A type of another namespace, referred to with a leading dot, resolves.
    EXPECT_NE(WireSchemas().Find("syncvar.PushItems"), nullptr);
    EXPECT_NE(WireSchemas().Find("map.Attrib"), nullptr);
}

TEST(WireMessages, ConventionsOnTheMessagesThatShowThem) {
    struct Case {
        const char* type;
        void (*fill)(Record&);
        const char* bytes;
    };
    const Case cases[] = {
        {"role.Position", [](Record&) {}, ""},
        {"role.Position", [](Record& r) { r.SetNumber("x", 0.0); }, "0D 00 00 00 00"},
        {"role.Item", [](Record&) {}, "08 00 10 00 18 00"},  // required written at 0, m_level 1 left out
        {"role.Item", [](Record& r) { r.SetInt("m_level", 0); }, "08 00 10 00 18 00 38 00"},
        {"role.Map", [](Record& r) { r.SetInt("v", -2); }, "08 00 10 FE FF FF FF FF FF FF FF FF 01"},
        {"development.surfaceInfo", [](Record& r) { r.SetInt("endTime", -1); }, "08 00 10 00"},
        {"development.surfaceInfo", [](Record& r) { r.SetInt("endTime", -2); }, "08 00 10 00 20 03"},
        {"login.LoginGS", [](Record&) {}, "09 00 00 00 00 00 00 00 00 10 00"},
        {"faction.Leave", [](Record&) {}, ""},
    };
    for (const Case& c : cases) {
        Ref<Record> r = WireSchemas().Get(c.type).New();
        c.fill(*r);
        EXPECT_EQ(ToHex(r->Encode()), ToHex(Hex(c.bytes))) << c.type;
    }
    Ref<Record> position = Record::Decode(WireSchemas().Get("role.Position"), std::string_view());
    EXPECT_EQ(position->GetNumber("x"), 9999999.0);
    EXPECT_EQ(position->GetNumber("y"), 9999999.0);

    // A role.Map with an extra tag 9 keeps it and writes it after k and v.
    Ref<Record> map = Record::Decode(WireSchemas().Get("role.Map"), Hex("48 05 08 03 10 04"));
    EXPECT_EQ(map->GetInt("k"), 3);
    EXPECT_EQ(ToHex(map->Encode()), "08 03 10 04 48 05");
}

TEST(WireMessages, ChatBodiesJoinTheirContentAndNameTheirPartner) {
    // content (tag 2) twice, then chatParams with privateID 77 (tag 5).
    Ref<Record> chat = Record::Decode(WireSchemas().Get("role.ChatSend"), Hex("12 02 01 02 12 01 03 1A 02 28 4D"));
    EXPECT_EQ(chat->GetText("content"), Hex("01 02 03"));
    EXPECT_EQ(chat->GetRecord("chatParams")->GetInt("privateID"), 77);
}

}  // namespace
}  // namespace mavo::test
