// The encoding rules of records: construction values, when a field is written, what a
// reader accepts, what it keeps, and what it refuses.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.pb.h>

#include "fixtures.h"
#include "platform/records/wire_format.h"

namespace mavo::test {
namespace {

const RecordType& Everything() { return Fixtures().Get("sample.Everything"); }
const RecordType& Pair() { return Fixtures().Get(".sample.Pair"); }

// A new record writes only its required scalars: id (tag 1) and flag (tag 20).
const std::string kBare = "08 00 A0 01 00";

TEST(RecordEncoding, ConstructionValuesAndAnEmptyBody) {
    for (const Ref<Record>& r : {Everything().New(), Record::Decode(Everything(), std::string_view())}) {
        EXPECT_EQ(r->GetInt("level"), 1);
        EXPECT_EQ(r->GetInt("delta"), -1);
        EXPECT_EQ(r->GetNumber("x"), 9999999.0);
        EXPECT_TRUE(r->GetBool("active"));
        EXPECT_EQ(r->Get("note"), Value(""));   // an optional string starts as the empty text
        EXPECT_EQ(r->Get("title"), Value("none"));
        EXPECT_TRUE(r->Get("name").IsNull());   // a required string starts as nothing
        EXPECT_TRUE(r->Get("blob").IsNull());
        EXPECT_EQ(r->GetRecord("best"), nullptr);
        EXPECT_EQ(r->GetList("items").Count(), 0);
        EXPECT_EQ(ToHex(r->Encode()), kBare);
    }
    EXPECT_EQ(Fixtures().Get("sample.Empty").New()->Encode(), "");
}

TEST(RecordEncoding, WhenAFieldIsWritten) {
    struct Case {
        const char* field;
        Value value;
        const char* bytes;  // the whole body
    };
    const Case cases[] = {
        {"level", 1, kBare.c_str()},                         // optional at its default: left out
        {"level", 0, "08 00 18 00 A0 01 00"},                // away from a non-zero default
        {"delta", -1, kBare.c_str()},
        {"delta", -2, "08 00 20 03 A0 01 00"},               // sint32: ZigZag, one byte
        {"offset", -2, "08 00 28 FE FF FF FF FF FF FF FF FF 01 A0 01 00"},  // int32: ten bytes
        {"x", 0.0f, "08 00 45 00 00 00 00 A0 01 00"},
        {"x", -0.0f, "08 00 45 00 00 00 80 A0 01 00"},       // compared bit for bit
        {"seed", 0.5, "08 00 49 00 00 00 00 00 00 E0 3F A0 01 00"},
        {"active", false, "08 00 50 00 A0 01 00"},
        {"note", "", kBare.c_str()},                         // optional empty text: left out
        {"note", "a", "08 00 5A 01 61 A0 01 00"},
        {"title", "", "08 00 A0 01 00 A2 07 00"},            // away from its default text
        {"name", "", "08 00 12 00 A0 01 00"},                // required empty text: written
        {"blob", "", "08 00 62 00 A0 01 00"},                // bytes: an empty value is a value
        {"flag", true, "08 00 A0 01 01"},
        {"id", 300, "08 AC 02 A0 01 00"},
    };
    for (const Case& c : cases) {
        Ref<Record> r = Everything().New();
        r->Set(c.field, c.value);
        EXPECT_EQ(ToHex(r->Encode()), ToHex(Hex(c.bytes))) << c.field << " = " << c.value.ToString();
    }
}

TEST(RecordEncoding, ListsAndNestedRecordsInTagOrder) {
    Ref<Record> r = Everything().New();
    r->GetList("counts").AddInt(1);
    r->GetList("counts").AddInt(2);
    r->MutableRecord("best");  // an empty record is a value: tag and length 0
    r->GetList("items").AddRecord().GetList("gems").AddRecord().SetInt("slot", 4);
    EXPECT_EQ(ToHex(r->Encode()), ToHex(Hex("08 00 68 01 68 02 7A 06 08 00 42 02 08 04 82 01 02 08 00 A0 01 00")));
    r->Set("best", Value());
    EXPECT_EQ(r->Encode().find(Hex("82 01")), std::string::npos);
}

TEST(RecordDecoding, RepeatsMergesPackedListsAndJoinedBytes) {
    struct Case {
        const char* body;
        void (*check)(const Record&);
    };
    const Case cases[] = {
        {"18 05 18 07", [](const Record& r) { EXPECT_EQ(r.GetInt("level"), 7); }},
        {"5A 01 61 5A 01 62", [](const Record& r) { EXPECT_EQ(r.GetText("note"), "b"); }},
        {"62 02 01 02 62 01 03", [](const Record& r) { EXPECT_EQ(r.GetText("blob"), Hex("01 02 03")); }},
        {"62 00", [](const Record& r) { EXPECT_EQ(r.Get("blob"), Value("")); }},
        {"82 01 02 08 05 82 01 02 38 03",
         [](const Record& r) {
             EXPECT_EQ(r.GetRecord("best")->GetInt("m_id"), 5);
             EXPECT_EQ(r.GetRecord("best")->GetInt("m_level"), 3);
         }},
        {"68 01 6A 02 02 03 68 04",  // one per element and packed, mixed
         [](const Record& r) {
             const RecordList& counts = r.GetList("counts");
             ASSERT_EQ(counts.Count(), 4);
             for (int i = 0; i < 4; ++i) EXPECT_EQ(counts.Int(i), i + 1);
         }},
        {"AD 01 00 00 00 3F AA 01 04 00 00 80 3F",
         [](const Record& r) {
             ASSERT_EQ(r.GetList("weights").Count(), 2);
             EXPECT_EQ(r.GetList("weights").Number(1), 1.0);
         }},
        {"B2 01 00 B2 01 01 41", [](const Record& r) { EXPECT_EQ(r.GetList("chunks").Text(1), "A"); }},
        {"30 FF FF FF FF FF FF FF FF FF 01 38 80 80 80 80 80 80 80 80 80 01",
         [](const Record& r) {
             EXPECT_EQ(r.GetUInt("bigId"), UINT64_MAX);
             EXPECT_EQ(r.GetInt("balance"), INT64_MIN);
         }},
        {"28 FE FF FF FF 0F", [](const Record& r) { EXPECT_EQ(r.GetInt("offset"), -2); }},  // five-byte int32
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        c.check(*Record::Decode(Everything(), Hex(c.body)));
    }
}

TEST(RecordDecoding, UnknownFieldsAndWrongWireTypesAreKeptAndWrittenBack) {
    struct Case {
        const char* body;
        const char* written;
        int64_t k, v;
    };
    const Case cases[] = {
        // An unknown tag 9 after k and v.
        {"08 01 10 FE FF FF FF FF FF FF FF FF 01 48 07", "08 01 10 FE FF FF FF FF FF FF FF FF 01 48 07", 1, -2},
        // A known tag in another wire type is unknown; known fields still go first.
        {"0D 01 00 00 00 10 05", "10 05 0D 01 00 00 00", 0, 5},
        // Unknown fields of every wire type, a group among them, stay in arrival order.
        {"59 01 02 03 04 05 06 07 08 10 01 6A 01 7A 7B 08 01 7C 75 AA BB CC DD",
         "10 01 59 01 02 03 04 05 06 07 08 6A 01 7A 7B 08 01 7C 75 AA BB CC DD", 0, 1},
    };
    for (const Case& c : cases) {
        Ref<Record> r = Record::Decode(Pair(), Hex(c.body));
        EXPECT_EQ(r->GetInt("k"), c.k) << c.body;
        EXPECT_EQ(r->GetInt("v"), c.v) << c.body;
        EXPECT_EQ(ToHex(r->Encode()), ToHex(Hex(c.written))) << c.body;
    }
    // Unknown fields of a nested record travel with it.
    Ref<Record> outer = Record::Decode(Everything(), Hex("82 01 04 08 01 48 02"));
    EXPECT_EQ(outer->GetRecord("best")->UnknownFields(), Hex("48 02"));
    EXPECT_NE(outer->Encode().find(Hex("82 01 04 08 01 48 02")), std::string::npos);
}

TEST(RecordDecoding, BrokenBodiesAreRefused) {
    const char* bodies[] = {
        "08",                                   // varint past the end
        "08 FF FF FF FF FF FF FF FF FF 7F",     // varint wider than 64 bits
        "08 FF FF FF FF FF FF FF FF FF FF 01",  // varint of eleven bytes
        "45 00 00",                             // 32-bit value past the end
        "49 00 00 00 00",                       // 64-bit value past the end
        "12 05 61",                             // length past the end
        "12 FF FF FF FF 0F 61",                 // a 4 GiB length in a seven-byte body
        "12 FF FF FF FF FF FF FF FF 7F",        // a length near 2^63
        "82 01 FF FF FF FF 07 08",              // the same for a nested message
        "6A 05 01",                             // a packed list past the end
        "6A 01 80",                             // a packed element cut off
        "00 01",                                // tag 0
        "0E 00",                                // wire type 6
        "0F 00",                                // wire type 7
        "0C",                                   // a group that ends without starting
        "4B 08 01",                             // a group without an end
        "4B 08 01 54",                          // a group ended by another number
        "80 80 80 80 80 01 00",                 // a tag beyond 32 bits
    };
    for (const char* body : bodies) {
        EXPECT_THROW(Record::Decode(Everything(), Hex(body)), RecordFormatError) << body;
    }
}

TEST(RecordDecoding, NestingIsBounded) {
    const RecordType& node = Fixtures().Get("sample.Node");
    auto nested = [&](int depth) {
        Ref<Record> root = node.New();
        Record* at = root.Get();
        for (int i = 0; i < depth; ++i) at = &at->MutableRecord("child");
        at->SetInt("value", 42);
        return root->Encode();
    };
    Ref<Record> deep = Record::Decode(node, nested(wire::kMaxDepth));
    EXPECT_NE(deep->GetRecord("child"), nullptr);
    EXPECT_THROW(Record::Decode(node, nested(wire::kMaxDepth + 1)), RecordFormatError);

    // A hostile body of a hundred thousand open messages is refused, not followed.
    // Built from the inside out, backwards: each level is tag 2 and the length of the rest.
    std::string hostile;
    for (int i = 0; i < 100000; ++i) {
        std::string length;
        wire::PutVarint(length, hostile.size());
        hostile.append(length.rbegin(), length.rend());
        hostile.push_back('\x12');
    }
    std::reverse(hostile.begin(), hostile.end());
    EXPECT_THROW(Record::Decode(node, hostile), RecordFormatError);
    std::string groups;
    for (int i = 0; i < 100000; ++i) groups += Hex("1B");
    EXPECT_THROW(Record::Decode(node, groups), RecordFormatError);
}

TEST(RecordValues, ReadAndWriteByName) {
    Ref<Record> r = FilledEverything();
    EXPECT_EQ(r->Get("offset"), Value(-2));
    EXPECT_EQ(r->Get("x"), Value(1.5f));
    EXPECT_EQ(r->Get("bigId").ToInt(), -1);  // unsigned 64 bits travel as their bits
    EXPECT_EQ(r->GetUInt("bigId"), UINT64_MAX);
    EXPECT_EQ(r->Get("name"), Value("hero"));
    EXPECT_EQ(r->Get("best").As<Record>()->GetInt("m_id"), 3);
    auto* tags = r->Get("tags").As<ListBase>();
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(tags->GetValue(1), Value("b"));
    tags->AddValue("c");  // the list is live
    EXPECT_EQ(r->GetList("tags").Text(2), "c");
    EXPECT_TRUE(r->Has("flag"));
    EXPECT_FALSE(Everything().New()->Has("level"));

    // Numbers convert and saturate into integer fields; 32-bit fields keep 32 bits.
    r->Set("id", 3.9);
    EXPECT_EQ(r->GetInt("id"), 3);
    r->Set("offset", 1e12);
    EXPECT_EQ(r->GetInt("offset"), INT32_MAX);
    r->SetInt("id", -1);
    EXPECT_EQ(r->GetUInt("id"), UINT32_MAX);
    r->Reset("level");
    EXPECT_EQ(r->GetInt("level"), 1);
    r->Reset("tags");
    EXPECT_EQ(r->GetList("tags").Count(), 0);

    // A record goes into a message field only when it is of the field's type.
    Ref<Record> item = Fixtures().Get("sample.Everything.Item").New();
    Ref<Record> pair = Pair().New();
    r->GetList("items").AddValue(item.Get());
    EXPECT_EQ(&r->GetList("items").At(2), item.Get());
    EXPECT_THROW(r->GetList("items").AddValue(pair.Get()), ArgumentError);
    EXPECT_THROW(r->Set("best", pair.Get()), ArgumentError);

    struct Bad {
        const char* field;
        Value value;
    };
    const Bad bad[] = {{"nosuch", 1}, {"id", "7"}, {"name", 7}, {"tags", Value()}, {"best", 1}};
    for (const Bad& b : bad) EXPECT_THROW(r->Set(b.field, b.value), ArgumentError) << b.field;
    EXPECT_THROW(r->GetText("id"), ArgumentError);
    EXPECT_THROW(r->GetList("id"), ArgumentError);
    EXPECT_THROW(r->GetList("tags").At(0), ArgumentError);
    EXPECT_THROW(r->Get(Fixtures().Get("sample.Node").Field("child")), ArgumentError);  // another type's field
    EXPECT_THROW(Fixtures().Get("sample.Nothing"), ArgumentError);
}

TEST(RecordValues, FilledRecordSurvivesARoundTrip) {
    Ref<Record> r = FilledEverything();
    std::string body = r->Encode();
    Ref<Record> back = Record::Decode(Everything(), body);
    EXPECT_EQ(ToHex(back->Encode()), ToHex(body));
    EXPECT_EQ(back->GetList("attribs").At(0).GetInt("value"), -1);
    EXPECT_EQ(back->GetList("items").At(1).GetInt("m_level"), 1);
    EXPECT_EQ(back->GetList("items").At(0).GetList("gems").At(0).GetInt("slot"), 2);
}

TEST(RecordSchemasLoading, BadSetsAreRefusedAndReloadingIsHarmless) {
    Ref<RecordSchemas> schemas = Make<RecordSchemas>();
    schemas->Load(FixtureDescriptorSet());
    schemas->Load(FixtureDescriptorSet());
    EXPECT_NE(schemas->Find("map.Attrib"), nullptr);
    EXPECT_EQ(schemas->Find("map.Nothing"), nullptr);
    EXPECT_EQ(schemas->Share(".map.Attrib").Get(), schemas->Find("map.Attrib"));
    EXPECT_EQ(schemas->Share("map.Nothing"), nullptr);
    EXPECT_THROW(schemas->Load(Hex("0A 05 01")), RecordFormatError);
    // Files build after their imports, in whatever order the set lists them.
    google::protobuf::FileDescriptorSet fixtures;
    auto bytes = FixtureDescriptorSet();
    ASSERT_TRUE(fixtures.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    ASSERT_EQ(fixtures.file(0).name(), "attrib.proto");
    fixtures.mutable_file()->SwapElements(0, 1);
    Ref<RecordSchemas> reordered = Make<RecordSchemas>();
    reordered->Load(fixtures.SerializeAsString());
    EXPECT_EQ(&reordered->Get("sample.Everything").Field("attribs").MessageType(), &reordered->Get("map.Attrib"));

    // A file whose import is missing does not build.
    google::protobuf::FileDescriptorSet set;
    google::protobuf::FileDescriptorProto& file = *set.add_file();
    file.set_name("lonely.proto");
    file.add_dependency("missing.proto");
    Ref<RecordSchemas> alone = Make<RecordSchemas>();
    EXPECT_THROW(alone->Load(set.SerializeAsString()), ArgumentError);
}

}  // namespace
}  // namespace mavo::test
