#pragma once
// `RandomDouble`: the scripts' deterministic random generator. The same seed gives the same
// sequence on every device: a 48-bit linear congruential generator (multiplier 0x5DEECE66D,
// addend 11), seeded by setting its state directly. Every draw advances the state once.

#include <cstdint>

#include "platform/runtime/object.h"

namespace mavo {

class Types;

class RandomDouble final : public Object {
public:
    RandomDouble() = default;
    explicit RandomDouble(int64_t seed) : m_seed(seed) {}

    int64_t seed() const { return m_seed; }
    /// Stored as given; only the next step masks it to 48 bits.
    void SetSeed(int64_t value) { m_seed = value; }

    /// In [0, 1).
    double Double();
    /// min + u * (max - min), from one draw u in [0, 1).
    double Double(double min, double max);
    /// nMin plus the whole part of u * (nMax - nMin + 1), taken in single precision as the
    /// generator has always done, so that a server mirroring it agrees.
    int Int(int nMin, int nMax);

    int64_t m_seed = 1;

private:
    void Step();
};

/// The scripts' library `main_server.random` over `RandomDouble`.
class LuaMainRandomWrap {
public:
    static void Register(Types& types);
};

}  // namespace mavo
