// The small JSON tree: reading, writing back and its typed views.

#include <gtest/gtest.h>

#include "lua_host/json_object.h"
#include "platform/runtime/object.h"

namespace mavo::JsonObject {
namespace {

TEST(JsonObjectTest, ReadsAndWritesBackEveryKind) {
    const std::string text = R"({"id":12,"name":"Ann","list":[3,"x",[4],{"k":1}],"node":{"deep":"y"}})";
    auto json = Json::Parse(text);
    ASSERT_EQ(json->Length(), 4);
    EXPECT_EQ((*json)[0].ItemType, JsonItemType::Integer);
    EXPECT_EQ((*json)[1].ItemType, JsonItemType::String);
    EXPECT_EQ((*json)[2].ItemType, JsonItemType::Array);
    EXPECT_EQ((*json)[3].ItemType, JsonItemType::Node);
    // The round trip is exact because the source has no spaces and the keys are written in the
    // order they were read.
    EXPECT_EQ(json->ToString(), text);
    EXPECT_EQ((*json)["id"].ToInt(), 12);
    EXPECT_EQ((*json)["node"]["deep"].ToString(), "y");
    EXPECT_EQ((*json)["list"][1].ToString(), "x");
    EXPECT_EQ((*json)["list"][3]["k"].ToInt(), 1);
    // Reading a value as the wrong kind fails differently by call: `ToArray` on a mixed list gives
    // a variant error, while `ToInt` on a text, or a key lookup on a number, gives out_of_range.
    // An absent key in an object is an `ArgumentError`.
    EXPECT_THROW((*json)["list"].ToArray(), std::bad_variant_access) << "not a list of texts";
    EXPECT_THROW((*json)["name"].ToInt(), std::out_of_range);
    EXPECT_THROW((*json)["id"]["x"], std::out_of_range);
    EXPECT_THROW((*json)["missing"], ArgumentError);

    auto spaced = Json::Parse("{ \"a\" : 1 ,\r\n \"b\":[ \"p\" , \"q\" ] }");
    EXPECT_EQ(spaced->Length(), 0) << "a space between a key and its colon stops the object";
    // Line breaks after the brace, the colon and the comma are all skipped, unlike the space
    // before a colon above.
    auto lines = Json::Parse("{\n\"a\":\n1,\n\"b\":[\"p\",\"q\"]}");
    ASSERT_EQ(lines->Length(), 2);
    EXPECT_EQ((*lines)["b"].ToArray(), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(Json::Parse("[1]")->Length(), 0) << "not an object";
    EXPECT_THROW(Json::Parse("{\"a\":\"open"), std::out_of_range) << "reading past the end";
}

TEST(JsonObjectTest, TextsGoInAndOutAsTheyStand) {
    auto json = Json::Parse(R"({"say":"a\"b","next":1})");
    EXPECT_EQ((*json)["say"].ToString(), R"(a\"b)") << "the backslash stays, the quote does not end the text";
    EXPECT_EQ((*json)["next"].ToInt(), 1);

    Json built;
    built.Add("q", std::string("he said \"hi\""));
    built.Add("n", 3);
    auto list = std::make_shared<JsonArray>();
    list->push_back({std::string("x")});
    list->push_back({7});
    built.Add("l", list);
    // `Add` appends without looking for the key: both entries are written out, in order, and a
    // lookup finds the earlier one.
    built.Add("q", std::string("again"));
    // Writing adds no escapes, so the quotes around hi stand bare in the output.
    EXPECT_EQ(built.ToString(), R"({"q":"he said "hi"","n":3,"l":["x",7],"q":"again"})");
    EXPECT_EQ(built["q"].ToString(), "he said \"hi\"") << "the first of a repeated key";
    // An empty key and a null node are refused on entry.
    EXPECT_THROW(built.Add("", 1), ArgumentError);
    EXPECT_THROW(built.Add("k", std::shared_ptr<Json>()), ArgumentError);
}

}  // namespace
}  // namespace mavo::JsonObject
