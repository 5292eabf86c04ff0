// The codec against peers that are not ours: protoc's text encoder and decoder for the
// bytes, and the protobuf library's own parse and serialize where our rules differ.
#include <gtest/gtest.h>
#include <google/protobuf/dynamic_message.h>

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixtures.h"
#include "scratch.h"

namespace mavo::test {
namespace {

namespace fs = std::filesystem;

/// Runs protoc in --encode or --decode mode on the fixtures, feeding `input` and returning
/// what it printed.
std::string Protoc(const std::string& mode, const std::string& type, const std::string& input) {
    fs::path dir = mavo::testing::ScratchFolder("records");
    fs::path in = dir / "in", out = dir / "out";
    std::ofstream(in, std::ios::binary) << input;
    std::string command = fmt::format("{} --{}={} -I {} {}/sample.proto < {} > {}", MAVO_PROTOC, mode, type,
                                      MAVO_FIXTURE_DIR, MAVO_FIXTURE_DIR, in.string(), out.string());
    int status = std::system(command.c_str());
    std::ifstream file(out, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    fs::remove_all(dir);
    EXPECT_EQ(status, 0) << command;
    return text.str();
}

const RecordType& Everything() { return Fixtures().Get("sample.Everything"); }

const char* kFilledText = R"(id: 7
name: "hero"
level: 0
delta: -2
offset: -2
bigId: 18446744073709551615
balance: -9223372036854775808
x: 1.5
seed: 0.25
active: false
note: "hi"
blob: "\001\002"
counts: 1
counts: 300
tags: "a"
tags: "b"
items {
  m_id: 1
  m_level: 0
  gems {
    slot: 2
  }
}
items {
  m_id: 2
}
best {
  m_id: 3
}
attribs {
  key: 5
  value: -1
}
kind: WATER
flag: true
weights: 0.5
chunks: ""
stamp: 4000000000
mark: -3
token: "t"
title: ""
)";

TEST(RecordPeers, ProtocEncodesWhatWeReadAndWriteAlike) {
    std::string theirs = Protoc("encode", "sample.Everything", kFilledText);
    ASSERT_FALSE(theirs.empty());
    Ref<Record> r = Record::Decode(Everything(), theirs);
    EXPECT_EQ(r->GetText("name"), "hero");
    EXPECT_EQ(r->GetInt("offset"), -2);
    EXPECT_EQ(r->GetUInt("bigId"), UINT64_MAX);
    EXPECT_EQ(r->GetInt("balance"), INT64_MIN);
    EXPECT_EQ(r->GetList("items").At(0).GetList("gems").At(0).GetInt("slot"), 2);
    EXPECT_EQ(r->GetList("items").At(1).GetInt("m_level"), 1);
    EXPECT_EQ(r->GetList("attribs").At(0).GetInt("value"), -1);
    EXPECT_EQ(r->GetInt("kind"), 2);
    EXPECT_EQ(r->GetUInt("stamp"), 4000000000u);
    EXPECT_EQ(r->GetInt("mark"), -3);
    // Every field here is away from its default, so both writers give the same bytes.
    EXPECT_EQ(ToHex(r->Encode()), ToHex(theirs));
    EXPECT_EQ(ToHex(FilledEverything()->Encode()), ToHex(theirs));
}

TEST(RecordPeers, ProtocDecodesWhatWeWrite) {
    EXPECT_EQ(Protoc("decode", "sample.Everything", FilledEverything()->Encode()), kFilledText);
    // A new record: its required scalars are written, its defaults are not.
    EXPECT_EQ(Protoc("decode", "sample.Everything", Everything().New()->Encode()), "id: 0\nflag: false\n");
    Ref<Record> pair = Fixtures().Get("sample.Pair").New();
    pair->SetInt("v", -2);
    EXPECT_EQ(Protoc("decode", "sample.Pair", pair->Encode()), "v: -2\n");
}

/// The library's own message of a type, for comparison.
struct Library {
    google::protobuf::DynamicMessageFactory factory{&Fixtures().Pool()};
    std::unique_ptr<google::protobuf::Message> New(const char* type) {
        return std::unique_ptr<google::protobuf::Message>(
            factory.GetPrototype(Fixtures().Pool().FindMessageTypeByName(type))->New());
    }
};

TEST(RecordPeers, WhereWeDifferFromTheLibrary) {
    Library library;
    const google::protobuf::FieldDescriptor* blob = Everything().Field("blob").descriptor;

    // A missing required field is no failure: the library refuses the body.
    auto refused = library.New("sample.Everything");
    EXPECT_FALSE(refused->ParseFromString(Hex("08 01")));
    EXPECT_EQ(Record::Decode(Everything(), Hex("08 01"))->GetInt("id"), 1);

    // Unset required scalars are written; the library leaves them out.
    EXPECT_EQ(library.New("sample.Everything")->SerializePartialAsString(), "");
    EXPECT_EQ(ToHex(Everything().New()->Encode()), "08 00 A0 01 00");

    // An optional holding its default is left out, even when it came on the wire.
    const std::string level = Hex("08 00 18 01 A0 01 00");
    auto explicitDefault = library.New("sample.Everything");
    ASSERT_TRUE(explicitDefault->ParsePartialFromString(level));
    EXPECT_EQ(ToHex(explicitDefault->SerializePartialAsString()), ToHex(level));
    EXPECT_EQ(ToHex(Record::Decode(Everything(), level)->Encode()), "08 00 A0 01 00");

    // A single bytes field that comes twice holds both values; the library keeps the last.
    const std::string twice = Hex("62 01 01 62 01 02");
    auto joined = library.New("sample.Everything");
    ASSERT_TRUE(joined->ParsePartialFromString(twice));
    EXPECT_EQ(joined->GetReflection()->GetString(*joined, blob), Hex("02"));
    EXPECT_EQ(Record::Decode(Everything(), twice)->GetText("blob"), Hex("01 02"));

    // Unknown fields are written back byte for byte; the library rewrites an over-long
    // varint in its shortest form.
    const std::string unknown = Hex("08 01 48 80 00");
    auto rewritten = library.New("sample.Pair");
    ASSERT_TRUE(rewritten->ParsePartialFromString(unknown));
    EXPECT_EQ(ToHex(rewritten->SerializePartialAsString()), "08 01 48 00");
    EXPECT_EQ(ToHex(Record::Decode(Fixtures().Get("sample.Pair"), unknown)->Encode()), ToHex(unknown));
}

}  // namespace
}  // namespace mavo::test
