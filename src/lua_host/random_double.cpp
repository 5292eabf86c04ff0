/*
 * Implements the generator and its flat script functions. Each draw runs `Step` once, which
 * replaces `m_seed`, and then scales the new state, so two sides stay in agreement only if they
 * make the same number of draws in the same order.
 */
#include "lua_host/random_double.h"

#include <cmath>

#include "platform/script/types.h"

namespace mavo {

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kAddend = 11;
constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;
// A power of two, so scaling a 48-bit state is exact in a double, and the largest state, 2^48 - 1,
// still gives less than 1.
constexpr double kScale = 1.0 / static_cast<double>(uint64_t{1} << 48);
}  // namespace

// From seed 1 the next state is 25214903917 + 11 = 25214903928, which `Double` returns as about
// 0.0000896.
void RandomDouble::Step() {
    // Unsigned arithmetic wraps as the 64-bit product of the original does; the mask keeps
    // the low 48 bits.
    m_seed = static_cast<int64_t>((static_cast<uint64_t>(m_seed) * kMultiplier + kAddend) & kMask);
}

double RandomDouble::Double() {
    Step();
    return static_cast<double>(m_seed) * kScale;
}

double RandomDouble::Double(double min, double max) {
    return min + Double() * (max - min);
}

int RandomDouble::Int(int nMin, int nMax) {
    Step();
    double u = static_cast<double>(m_seed) * kScale;
    // Widened to double before subtracting, so a range across all of int does not overflow. For
    // Int(1, 6) and u = 0.5, p is 3.0 and the result is 1 + 3 = 4.
    double p = u * (static_cast<double>(nMax) - static_cast<double>(nMin) + 1.0);
    float rounded = static_cast<float>(p);
    return static_cast<int>(static_cast<int64_t>(nMin) + static_cast<int64_t>(std::floor(rounded)));
}

namespace {
// Turns a nil generator from a script into a script error before it is dereferenced.
RandomDouble& Generator(RandomDouble* r) {
    if (!r) throw NullReferenceError("attempt to index seed on a nil value");
    return *r;
}

Ref<RandomDouble> Create() {
    return Make<RandomDouble>();
}
Ref<RandomDouble> CreateSeeded(int64_t seed) {
    return Make<RandomDouble>(seed);
}
Ref<RandomDouble> CreateTooMany(const Value&, const Value&) {
    throw ArgumentError("invalid arguments to ctor method: RandomDouble.New");
}
void SetSeed(RandomDouble* r, int64_t seed) {
    Generator(r).SetSeed(seed);
}
int64_t GetSeed(RandomDouble* r) {
    return Generator(r).seed();
}
double DrawDouble(RandomDouble* r) {
    return Generator(r).Double();
}
int DrawInt(RandomDouble* r, double min, double max) {
    // Lua numbers arrive as doubles and are clamped to the int range: 1e12 becomes 2147483647.
    return Generator(r).Int(lua::SaturatingCast<int>(min), lua::SaturatingCast<int>(max));
}
void Release(RandomDouble*) {}
}  // namespace

void LuaMainRandomWrap::Register(Types& types) {
    types.Statics("main_server.random")
        .Static("create2", &Create)
        .Static("create2", &CreateSeeded)
        .Static("create2", &CreateTooMany)
        .Static("set_seed", &SetSeed)
        .Static("get_seed", &GetSeed)
        .Static("double", &DrawDouble)
        .Static("int", &DrawInt)
        .Static("release", &Release);
}

}  // namespace mavo
