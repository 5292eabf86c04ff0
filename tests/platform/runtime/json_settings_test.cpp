/*
 * Checks the JSON reader and writer and the settings built on them. Text becomes a tree of ordered
 * maps, lists and typed values; the settings look into such a tree by dotted key, and overrides
 * change single entries of it. Getters answer with their fallback when a key is absent or of
 * another kind, whereas malformed text, files and overrides throw ArgumentError.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/runtime/collections.h"
#include "platform/runtime/files.h"
#include "platform/runtime/json.h"
#include "platform/runtime/settings.h"
#include "scratch.h"

namespace mavo {
namespace {

// Turns a parse failure into its message so tests can search it. Other exception types pass
// through and fail the test.
std::string ErrorOf(std::string_view text) {
    try {
        json::Parse(text);
    } catch (const ArgumentError& e) {
        return e.what();
    }
    return "no error";
}

TEST(Json, ParsesIntoOrderedMapsListsAndTypedNumbers) {
    // A fraction or an exponent makes a Double even when the value is whole, as with 2.0 and 1e2.
    // 18446744073709551615 is 2^64-1, beyond a signed 64-bit integer, and becomes a Double instead
    // of failing.
    Value root = json::Parse(R"({"z": 1, "a": [true, null, 2.0, -3, "t\u00e9"], "m": {"k": 1e2},
                                 "big": 18446744073709551615, "z": 7})");
    auto* map = root.As<ValueMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Keys(), (std::vector<std::string>{"z", "a", "m", "big"}));
    EXPECT_EQ(map->At("z"), Value(7));  // a repeated key keeps its place, last value wins
    auto* list = map->At("a").As<ValueList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 5);
    EXPECT_TRUE((*list)[0].IsBool());
    EXPECT_TRUE((*list)[1].IsNull());
    EXPECT_EQ((*list)[2].GetKind(), Value::Kind::Double);
    EXPECT_EQ((*list)[3].GetKind(), Value::Kind::Int);
    EXPECT_EQ((*list)[4].Text(), "t\xc3\xa9");
    EXPECT_EQ(map->At("m").As<ValueMap>()->At("k").GetKind(), Value::Kind::Double);
    EXPECT_EQ(map->At("big").GetKind(), Value::Kind::Double);
}

TEST(Json, NamesTheLineAndPositionOfAnError) {
    // Lines and positions count from 1: on the third line two blanks, the quoted key, the colon
    // and a blank take positions 1 to 7, so the bracket stands at 8.
    EXPECT_NE(ErrorOf("{\n  \"a\": 1,\n  \"b\": ]\n}").find("line 3, position 8"), std::string::npos)
        << ErrorOf("{\n  \"a\": 1,\n  \"b\": ]\n}");
    EXPECT_NE(ErrorOf("[1, 2").find("line 1"), std::string::npos);
    EXPECT_NE(ErrorOf("").find("JSON"), std::string::npos);
    EXPECT_NE(ErrorOf("{} x").find("line 1, position 4"), std::string::npos) << ErrorOf("{} x");
}

TEST(Json, RefusesNestingTooDeepToBeData) {
    // The message must speak of depth, not of the missing closing brackets, so the parser has to
    // stop on the way down instead of reading to the end.
    EXPECT_NE(ErrorOf(std::string(100000, '[')).find("deeper"), std::string::npos);
    EXPECT_NO_THROW(json::Parse(std::string(100, '[') + std::string(100, ']')));
}

TEST(Json, WritesBackInOrderWithNumbersAsTheyPrint) {
    const char* text = R"({"b":[1,2.5,"x",null,false],"a":{"n":12.0}})";
    // 12.0 keeps its fraction, so reading the text again gives a Double and not an Int.
    EXPECT_EQ(json::Write(json::Parse(text)), R"({"b":[1,2.5,"x",null,false],"a":{"n":12.0}})");
    auto map = Make<ValueMap>();
    // A float prints in its own shortest form; widened to double first, it would show as
    // 0.10000000149011612.
    map->Set("f", Value(0.1f));
    // JSON has no sign for NaN, so null is written in its place.
    map->Set("nan", Value(std::nan("")));
    map->Set("quote", Value("say \"hi\"\n"));
    EXPECT_EQ(json::Write(Value(map)), R"({"f":0.1,"nan":null,"quote":"say \"hi\"\n"})");
    EXPECT_EQ(json::Write(json::Parse("[1,{}]"), true), "[\n  1,\n  {}\n]");
    // The map now contains itself, and the writer must throw instead of descending for ever.
    map->Set("self", Value(map));
    EXPECT_THROW(json::Write(Value(map)), ArgumentError);
    map->Remove("self");  // break the cycle so the map can be freed
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.LoadText(R"({"build": {"version": 12, "debug": false, "rate": 0.5},
                              "packageUrl": "", "name": "mavo"})",
                          "settings.json");
    }
    Settings settings;
};

TEST_F(SettingsTest, TypedGettersReachDottedKeysAndFallBack) {
    EXPECT_EQ(settings.GetInt("build.version"), 12);
    EXPECT_DOUBLE_EQ(settings.GetNumber("build.rate"), 0.5);
    // The fallback is the opposite of the stored value, so a getter that missed the key would be
    // noticed.
    EXPECT_FALSE(settings.GetBool("build.debug", true));
    EXPECT_EQ(settings.GetString("name"), "mavo");
    EXPECT_EQ(settings.GetString("packageUrl", "fallback"), "");  // present but empty: off
    EXPECT_EQ(settings.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(settings.GetInt("name", -1), -1);  // the wrong kind
    // The path goes on past a number, which has no members, and so ends in the fallback.
    EXPECT_EQ(settings.GetInt("build.version.x", -1), -1);
    EXPECT_EQ(settings.GetString("build", "object"), "object");
    EXPECT_TRUE(settings.Has("build.rate"));
    EXPECT_FALSE(settings.Has("build.missing"));
}

TEST_F(SettingsTest, OverridesTakeTheTypeTheirTextReads) {
    settings.Override("build.version=13");
    settings.Override("build.debug=true");
    // The text is split at the first "=" only, leaving "a=b" as the value.
    settings.Override("name=a=b");
    // Neither "server" nor "server.root" exists yet, so the override creates the objects on the
    // way.
    settings.Override("server.root.url=http://127.0.0.1:8080/x");
    // Nothing after the "=" stores empty text over the old 0.5; it does not remove the key.
    settings.Override("build.rate=");
    EXPECT_EQ(settings.Get("build.version"), Value(13));
    EXPECT_TRUE(settings.Get("build.debug").IsBool());
    EXPECT_EQ(settings.GetString("name"), "a=b");
    EXPECT_EQ(settings.GetString("server.root.url"), "http://127.0.0.1:8080/x");
    EXPECT_EQ(settings.Get("build.rate"), Value(""));
    EXPECT_THROW(settings.Override("novalue"), ArgumentError);
    EXPECT_THROW(settings.Override("=5"), ArgumentError);
    EXPECT_THROW(settings.Override("a..b=1"), ArgumentError);
    EXPECT_THROW(settings.Override("name.x=1"), ArgumentError);  // "name" is text, not an object
}

TEST(Settings, AMalformedOrMissingFileThrowsNamingIt) {
    auto file =
        mavo::testing::ProcessScratch() / "settings.json";
    // The comma before the closing brace is what makes this malformed.
    ASSERT_TRUE(files::Replace(file, "{\"a\": 1,}"));
    Settings settings;
    // Caught by hand because the message has to name both the file and the line.
    try {
        settings.Load(file);
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("line 1"), std::string::npos) << e.what();
    }
    // Valid JSON, but the root of settings must be an object.
    ASSERT_TRUE(files::Replace(file, "[1]"));
    EXPECT_THROW(settings.Load(file), ArgumentError);
    std::filesystem::remove(file);
    EXPECT_THROW(settings.Load(file), ArgumentError);
    // After three failed loads the same object still accepts good text.
    settings.LoadText("{\"a\": 1}", "inline");
    EXPECT_EQ(settings.GetInt("a"), 1);
}

}  // namespace
}  // namespace mavo
