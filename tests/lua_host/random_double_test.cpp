// The seeded generator as the host and the scripts see it.

#include "lua_host/random_double.h"
#include "lua_host_fixture.h"

namespace mavo::test {
namespace {

TEST(RandomDoubleTest, FollowsTheFortyEightBitSequence) {
    RandomDouble r;
    double first = r.Double();
    // One step is state * 25214903917 + 11, so this sum shows that a default generator starts from
    // state 1.
    EXPECT_EQ(r.seed(), 25214903917 + 11);
    // The double is the new state divided by 2^48: 25214903928 / 281474976710656 is about
    // 8.958e-5.
    EXPECT_DOUBLE_EQ(first, (25214903917.0 + 11) / 281474976710656.0);
    EXPECT_NEAR(first, 8.958e-5, 1e-7);

    // Mixing Int and Double checks that both move equal seeds on by the same amount, whichever of
    // them is drawn.
    RandomDouble a(77), b(77);
    for (int i = 0; i < 50; ++i) {
        if (i % 3 == 0) {
            EXPECT_EQ(a.Int(-10, 10), b.Int(-10, 10));
        } else {
            EXPECT_EQ(a.Double(), b.Double());
        }
    }
    RandomDouble fixed(5);
    int64_t before = fixed.seed();
    EXPECT_EQ(fixed.Int(5, 5), 5);
    EXPECT_NE(fixed.seed(), before) << "every draw advances the state";

    RandomDouble ranged(9), plain(9);
    // Both generators start from seed 9 and draw once, so the range must be applied as low + u *
    // (high - low).
    EXPECT_DOUBLE_EQ(ranged.Double(2, 4), 2 + plain.Double() * 2);
    // 2^50 times the multiplier has no bits below 2^48, so keeping 48 bits leaves only the
    // increment, 11.
    RandomDouble big(int64_t{1} << 50);
    big.Double();
    EXPECT_LT(big.seed(), int64_t{1} << 48) << "the step keeps 48 bits";
}

using RandomLibraryTest = LuaHostTest;

TEST_F(RandomLibraryTest, ScriptsDrawTheSameSequenceBothWays) {
    OpenState();
    // The host draws first, a double and then an int, and the results are pasted into the script
    // as {0} and {1}. The script has to draw in the same order from seed 42.
    RandomDouble host(42);
    double d1 = host.Double();
    int i1 = host.Int(1, 100);
    Run(fmt::format(R"lua(
        local R = main_server.random
        local r = R.create2(42)
        expectEq({0}, R.double(r))
        expectEq({1}, R.int(r, 1.9, 100.7), "bounds are truncated")
        local c = RandomDouble(42)
        expectEq({0}, c:Double())
        expectEq({1}, c:Int(1, 100))
        expectEq(R.get_seed(r), c.seed)
        expectEq(25214903917 + 11, (function() local d = R.create2() R.double(d) return R.get_seed(d) end)())
        R.set_seed(r, 2^50)
        expectEq(2^50, R.get_seed(r), "stored unmasked until the next step")
        expectEq(nil, R.release(r))
        expectError("attempt to index seed on a nil value", R.get_seed, nil)
        expectError("attempt to index seed on a nil value", R.set_seed, nil, 1)
        expectError("invalid arguments to ctor method: RandomDouble.New", R.create2, 1, 2)
    )lua", d1, i1));
}

}  // namespace
}  // namespace mavo::test
