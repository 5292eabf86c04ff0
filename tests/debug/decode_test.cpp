// The object dump of the network logs: scalars, lists, maps, registered classes member by
// member, nesting, and masked passwords.

#include "debug/decode_object_utils.h"

#include <gtest/gtest.h>

#include "messages/wire_schemas.h"
#include "platform/records/record.h"
#include "platform/runtime/collections.h"
#include "platform/script/types.h"

namespace mavo::testing {
namespace {

// Compares the text DecodeObjectUtils returns with complete expected strings, so spacing, commas
// and member order all count. LoginRecord is made known to the dump through Types once per suite,
// and the object test then nests one record inside another to cover lists, nulls, masking and a
// property together. The wire message test takes the other route: a Record built from a schema,
// with no C++ class registered here.
class LoginRecord : public Object {
public:
    int a = 1;
    std::string account = "kim";
    std::string password = "hunter2";
    Ref<List<int>> zones = Make<List<int>>(std::vector<int>{3, 4});
    Ref<LoginRecord> inner;
    int Level() const { return 9; }
};

class DecodeTest : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite, so the class name is
    // registered a single time however many tests follow. The order of the calls is the order the
    // dump is expected to show.
    static void SetUpTestSuite() {
        Types types;
        types.Class<LoginRecord>("DecodeLoginRecord")
            .Field("a", &LoginRecord::a)
            .Field("account", &LoginRecord::account)
            .Field("password", &LoginRecord::password)
            .Field("zones", &LoginRecord::zones)
            .Field("inner", &LoginRecord::inner)
            .Property("level", &LoginRecord::Level);
    }
};

TEST_F(DecodeTest, ScalarsAndNullAreOneLine) {
    EXPECT_EQ(DecodeObjectUtils::Decode(Value()), "Null,\n");
    // A whole double prints without a decimal part, so 12.0 gives 12.
    EXPECT_EQ(DecodeObjectUtils::Decode(Value(12.0)), "12,\n");
    EXPECT_EQ(DecodeObjectUtils::Decode(Value(true)), "True,\n");
    EXPECT_EQ(DecodeObjectUtils::Decode(Value("text")), "text,\n");
}

TEST_F(DecodeTest, ListsAndMapsIndentTheirEntries) {
    auto list = Make<List<double>>(std::vector<double>{1.5, 2});
    EXPECT_EQ(DecodeObjectUtils::Decode(Value(list)),
              "{\n"
              "      [0] : 1.5,\n"
              "      [1] : 2,\n"
              "},\n");
    auto map = Make<Map<std::string, int>>();
    map->Set("x", 1);
    map->Set("y", 2);
    EXPECT_EQ(DecodeObjectUtils::Decode(Value(map)),
              "{\n"
              "      x : 1,\n"
              "      y : 2,\n"
              "},\n");
}

TEST_F(DecodeTest, ObjectsDumpFieldsThenPropertiesNestedAndPasswordsMasked) {
    auto record = Make<LoginRecord>();
    record->inner = Make<LoginRecord>();
    // With the inner list null and the outer one left at {3, 4}, a single dump covers both forms
    // of the same member.
    record->inner->zones = nullptr;
    // The block carries its own indentation: six spaces for the braces and twelve for the members,
    // one step of six per level.
    const std::string inner =
        "      {\n"
        "            a : 1,\n"
        "            account : kim,\n"
        "            password : ******,\n"
        "            zones : Null,\n"
        "            inner : Null,\n"
        "            level : 9,\n"
        "      },\n";
    // A nested block keeps its indentation even when it follows a member name, hence the run of
    // spaces between "zones :" and its brace.
    EXPECT_EQ(DecodeObjectUtils::Decode(Value(record)),
              "{\n"
              "      a : 1,\n"
              "      account : kim,\n"
              "      password : ******,\n"
              "      zones :       {\n"
              "            [0] : 3,\n"
              "            [1] : 4,\n"
              "      },\n"
              "      inner : " + inner +
              "      level : 9,\n"
              "},\n");
    EXPECT_EQ(DecodeObjectUtils::Decode(Value(record)).find("hunter2"), std::string::npos);
    EXPECT_EQ(DecodeObjectUtils::GetObjType(Value(record)), "DecodeLoginRecord");
    EXPECT_EQ(DecodeObjectUtils::GetObjType(Value()), "");
}

TEST_F(DecodeTest, AWireMessageDumpsInSchemaOrderWithoutItsPassword) {
    // The two members left unset, channel and subChannel, still appear, as Null in their schema
    // positions.
    Ref<Record> login = WireSchemas().Get("login.LoginSubmit").New();
    login->Set("version", Value("1.0.3"));
    login->Set("userName", Value("kim"));
    login->Set("password", Value("hunter2"));
    login->Set("isPhoneLogin", Value(true));
    EXPECT_EQ(DecodeObjectUtils::Decode(Value(login)),
              "{\n"
              "      version : 1.0.3,\n"
              "      channel : Null,\n"
              "      userName : kim,\n"
              "      password : ******,\n"
              "      subChannel : Null,\n"
              "      isPhoneLogin : True,\n"
              "},\n");
    EXPECT_EQ(DecodeObjectUtils::GetObjType(Value(login)), "login.LoginSubmit");
}

}  // namespace
}  // namespace mavo::testing
