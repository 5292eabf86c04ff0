// Every bound member, called from Lua on the started game with junk arguments and junk
// receivers, returns or raises a Lua error: no crash, hang or sanitizer report. The types
// are walked in slices, each in a process of its own.

#include "walk_game.h"

namespace mavo::testing {
namespace {

constexpr int kSlices = 24;

class WalkSlice : public WalkGame, public ::testing::WithParamInterface<int> {};

TEST_P(WalkSlice, EveryMemberReturnsOrRaises) { WalkPart(GetParam(), kSlices); }

INSTANTIATE_TEST_SUITE_P(Types, WalkSlice, ::testing::Range(0, kSlices));

}  // namespace
}  // namespace mavo::testing
