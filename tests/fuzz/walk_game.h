#pragma once
// The started sample game, with every bound type handed to the Lua walk (walk.lua) as plain
// data: its module path, kind and members (kind, arity, whether it reads and writes).
//
// Scripts can reach files through the host, so the walk runs in a scratch folder of its own
// (the current folder and the data folder), and members that quit, block or talk to the
// world stay out of it (`kKeptOut`).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "platform/runtime/type_info.h"

namespace mavo::testing {

/// Members the walk must not call, each with the reason.
struct KeptOut {
    const char* member;  // "Type.member", or "Type.*" for the whole type
    const char* reason;
};

/// The members the walk leaves alone.
std::span<const KeptOut> KeptOutOfTheWalk();

/// Aborts the process, naming the type, when one type's walk runs far past its due time: a
/// hang shows as a failure that says where, not as a time-out.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit);
    ~Watchdog();
    void Enter(const std::string& what);

private:
    std::chrono::seconds limit_;
    std::atomic<long long> since_{0};
    std::atomic<bool> stop_{false};
    std::string what_;
    std::thread thread_;
};

class WalkGame : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The bound types in registration order (the object root left out).
    static std::vector<const TypeInfo*> BoundTypes();
    /// Walks the types whose position in `BoundTypes()` falls in slice `slice` of `slices`.
    void WalkPart(int slice, int slices);
    /// Walks these types, one after another, with two frames after each.
    void WalkTypes(const std::vector<const TypeInfo*>& types);

    std::unique_ptr<Harness> game;
    std::filesystem::path scratch;
    std::filesystem::path previousFolder;
    unsigned seed = 0;
};

}  // namespace mavo::testing
