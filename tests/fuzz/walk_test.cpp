// Every bound member, called from Lua on the started game with junk arguments and junk
// receivers, returns or raises a Lua error: no crash, hang or sanitizer report. The types
// are walked in slices, each in a process of its own.

#include "walk_game.h"

#include <string>

#include "app/bound_types.h"
#include "platform/runtime/type_info.h"

namespace mavo::testing {
namespace {

constexpr int kSlices = 24;

class WalkSlice : public WalkGame, public ::testing::WithParamInterface<int> {};

TEST_P(WalkSlice, EveryMemberReturnsOrRaises) { WalkPart(GetParam(), kSlices); }

INSTANTIATE_TEST_SUITE_P(Types, WalkSlice, ::testing::Range(0, kSlices));

// A misspelt entry would keep nothing out, and the walk would call what it must not.
TEST(KeptOut, EveryEntryNamesABoundMember) {
    app::RegisterBoundTypes();
    for (const KeptOut& kept : KeptOutOfTheWalk()) {
        std::string name = kept.member;
        size_t dot = name.rfind('.');
        ASSERT_NE(dot, std::string::npos) << name;
        const TypeInfo* type = TypeRegistry::Instance().FindByName(name.substr(0, dot));
        ASSERT_NE(type, nullptr) << name;
        std::string member = name.substr(dot + 1);
        if (member != "*") {
            EXPECT_NE(type->FindMember(member), nullptr) << name;
        }
    }
}

}  // namespace
}  // namespace mavo::testing
