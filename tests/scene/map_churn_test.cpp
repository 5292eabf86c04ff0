// Map changes leak nothing: after two hundred changes the world holds what it held after
// the second, and the process's resident memory has not grown by more than 5 %.

#include <fstream>

#include "scene_world.h"

namespace mavo::testing {
namespace {

int CountTree(const SceneObject& object) {
    int count = 1;
    for (const auto& child : object.transform().Children()) count += CountTree(*child);
    return count;
}

/// Scene objects in every loaded scene and the persistent one, entries of the loader's
/// cache, live modules and routines.
int LiveObjects() {
    int count = 0;
    auto scene = [&](const Scene& s) {
        for (const auto& root : s.Roots()) count += CountTree(*root);
    };
    for (int i = 0; i < SceneManager::sceneCount(); ++i) scene(*SceneManager::GetSceneAt(i));
    scene(SceneManager::PersistentScene());
    count += GameVars::loader->data->Count();
    count += static_cast<int>(ModuleManager::instance().dicModules.size());
    return count;
}

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST_F(SceneWorld, TwoHundredMapChangesLeaveTheWorldAsTheSecondDid) {
    int afterSecond = 0;
    long residentAfterSecond = 0;
    for (int change = 1; change <= 200; ++change) {
        ASSERT_TRUE(ChangeMap(change % 2 ? 1 : 6)) << "change " << change;
        Frames(2);  // the frame's destroyed objects are freed
        if (change == 2) {
            afterSecond = LiveObjects();
            residentAfterSecond = ResidentKb();
        }
        if (change % 50 == 0) notices->lines.clear();
    }
    int afterLast = LiveObjects();
    long residentAfterLast = ResidentKb();
    RecordProperty("live_objects_after_2", afterSecond);
    RecordProperty("live_objects_after_200", afterLast);
    RecordProperty("resident_kb_after_2", static_cast<int>(residentAfterSecond));
    RecordProperty("resident_kb_after_200", static_cast<int>(residentAfterLast));
    std::printf("live objects after 2 changes: %d, after 200: %d; resident memory %ld kB, then %ld kB (%.2f %%)\n",
                afterSecond, afterLast, residentAfterSecond, residentAfterLast,
                100.0 * static_cast<double>(residentAfterLast - residentAfterSecond) /
                    static_cast<double>(residentAfterSecond));
    EXPECT_EQ(afterLast, afterSecond);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The address sanitizer holds freed memory in quarantine (its leak checker watches
    // instead), and the thread sanitizer's shadow and history grow with every access the run
    // makes, so only a plain build measures growth.
    EXPECT_LE(static_cast<double>(residentAfterLast), 1.05 * static_cast<double>(residentAfterSecond));
#endif
    EXPECT_TRUE(errors.empty()) << LastError();
}

}  // namespace
}  // namespace mavo::testing
