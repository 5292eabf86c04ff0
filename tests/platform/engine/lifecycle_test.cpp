/*
 * Drives scene objects, their components and the frame loop through the callbacks and lookups that
 * game code relies on. Most checks follow one path: a recording component writes each callback
 * into the fixture's journal, frames are stepped by hand, and the journal is compared as a whole,
 * so a missing, extra or misplaced call fails. Work done inside a call such as adding or
 * activating shows up without a frame, while starting and updating need one. The remaining tests
 * cover routines, name and tag lookup, layers and scaled time.
 */
#include "engine_fixture.h"

namespace mavo::testing {
namespace {

using Journal = std::vector<std::string>;

// Overrides no frame callback, so the frame loop has nothing to call on it.
class Quiet : public Component {};

TEST_F(EngineTest, CallbacksRunInTheOrderComponentsPromise) {
    Journal& j = journal;
    auto object = SceneObject::Create("a");
    object->AddComponent<Recorder>(&j);
    EXPECT_EQ(j, (Journal{"r:create", "r:enable"})) << "create and enable run inside the add, start does not";
    Frames(1);
    EXPECT_EQ(j, (Journal{"r:create", "r:enable", "r:start", "r:update"}));
    j.clear();
    DestroyImmediate(object.Get());
    EXPECT_EQ(j, (Journal{"r:disable", "r:destroy"}));
}

TEST_F(EngineTest, InactiveObjectsWaitForActivation) {
    Journal& j = journal;
    auto object = SceneObject::Create("a");
    object->SetActive(false);
    object->AddComponent<Recorder>(&j);
    Frames(2);
    EXPECT_TRUE(j.empty());
    object->SetActive(true);
    EXPECT_EQ(j, (Journal{"r:create", "r:enable"}));
    // Deactivating disables the component but does not destroy it, so the last entry is a disable.
    object->SetActive(false);
    EXPECT_EQ(j.back(), "r:disable");
}

TEST_F(EngineTest, ChildOfInactiveParentActivatesWithIt) {
    Journal& j = journal;
    auto parent = SceneObject::Create("p");
    auto child = SceneObject::Create("c");
    child->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    // The child's own flag is still on here; the inactive parent alone holds back create and
    // enable.
    child->AddComponent<Recorder>(&j, "c");
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"c:create", "c:enable"}));
}

TEST_F(EngineTest, DisabledBeforeStartStartsWhenEnabledAgain) {
    Journal& j = journal;
    auto object = SceneObject::Create("a");
    auto& r = object->AddComponent<Recorder>(&j);
    // Enable has already run inside the add, so this records a disable while start is still
    // pending.
    r.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(j, (Journal{"r:create", "r:enable", "r:disable"}));
    r.SetEnabled(true);
    // Start was held over, not lost: it runs once in the first frame that finds the component
    // enabled, just before its update.
    Frames(1);
    EXPECT_EQ(j, (Journal{"r:create", "r:enable", "r:disable", "r:enable", "r:start", "r:update"}));
}

TEST_F(EngineTest, ComponentsWithoutFrameCallbacksAreNeverVisited) {
    auto object = SceneObject::Create("a");
    object->AddComponent<Quiet>();
    EXPECT_EQ(FrameLoop::Instance().UpdatingCount(), 0u);
    // Without a journal the recorder notes nothing; it is here only because it overrides Update.
    object->AddComponent<Recorder>();
    Frames(1);
    EXPECT_EQ(FrameLoop::Instance().UpdatingCount(), 1u);
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Journal& j = journal;
    auto object = SceneObject::Create("a");
    auto& r = object->AddComponent<Recorder>(&j);
    // The handles only observe: they must turn false once the object dies, and using one then
    // throws.
    Handle<SceneObject> handle(object.Get());
    Handle<Recorder> component(&r);
    Frames(1);
    r.onUpdate = [](Recorder& self) { Destroy(&self.sceneObject()); };
    // The test gives up its own reference, so from here on it watches the object through the
    // handles alone.
    object.Reset();
    j.clear();
    Frames(1);
    EXPECT_EQ(j, (Journal{"r:update", "r:disable", "r:destroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    EXPECT_THROW(handle->name(), NullReferenceError);
}

TEST_F(EngineTest, ComponentMayDestroyItsOwnObjectAtOnceFromItsCallback) {
    Journal& j = journal;
    auto object = SceneObject::Create("a");
    auto& r = object->AddComponent<Recorder>(&j);
    // Added second, so its update would come after that of r in the same frame.
    auto& other = object->AddComponent<Recorder>(&j, "o");
    (void)other;
    Frames(1);
    r.onUpdate = [](Recorder& self) {
        DestroyImmediate(&self.sceneObject());
        // Memory lives until the end of the frame: touching our own fields stays safe.
        self.Note("after");
    };
    object.Reset();
    j.clear();
    Frames(2);
    // Both components are disabled before either is destroyed, and all of it happens inside the
    // DestroyImmediate call, which is why the note made after that call comes last. The second
    // frame adds nothing.
    EXPECT_EQ(j, (Journal{"r:update", "r:disable", "o:disable", "r:destroy", "o:destroy", "r:after"}))
        << "the other component's update is skipped once its object is destroyed";
}

TEST_F(EngineTest, ThrowingCallbackEndsOnlyThatCall) {
    Journal& j = journal;
    auto object = SceneObject::Create("a");
    auto& bad = object->AddComponent<Recorder>(&j, "bad");
    object->AddComponent<Recorder>(&j, "good");
    // Update notes itself before calling this, so the entry appears although the call then throws.
    // The first frame already threw once; the second shows that the component is still updated.
    bad.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    Frames(1);
    j.clear();
    Frames(1);
    EXPECT_EQ(j, (Journal{"bad:update", "good:update"}));
}

// Counts before it waits, so the total is one for the start plus one for each resume. The pointer
// must stay valid for as long as the routine can be resumed.
Routine Counter(int* count) {
    for (;;) {
        ++*count;
        co_await NextFrame{};
    }
}

TEST_F(EngineTest, RoutinesDieWithTheirComponent) {
    auto object = SceneObject::Create("a");
    auto& r = object->AddComponent<Recorder>();
    int count = 0;
    r.StartRoutine(Counter(&count));
    EXPECT_EQ(count, 1) << "a routine runs to its first wait inside the start";
    Frames(2);
    EXPECT_EQ(count, 3);
    // Destroy waits for the end of the frame, so the next frame still resumes the routine: 1 at
    // the start, 3 after two frames, 4 here, and the last two frames add nothing.
    Destroy(object.Get());
    Frames(3);
    EXPECT_EQ(count, 4) << "resumed in the frame of the destroy, never after";
}

TEST_F(EngineTest, FindsObjectsAndComponentsByNameAndType) {
    auto root = SceneObject::Create("root");
    auto child = SceneObject::Create("child");
    auto leaf = SceneObject::Create("leaf");
    child->transform().SetParent(&root->transform());
    leaf->transform().SetParent(&child->transform());
    leaf->AddComponent<Recorder>();
    EXPECT_EQ(SceneObject::Find("leaf"), leaf.Get());
    EXPECT_EQ(SceneObject::Find("root/child/leaf"), leaf.Get());
    EXPECT_EQ(root->transform().Find("child/leaf"), &leaf->transform());
    // Asking for the base type finds the derived Recorder two levels down.
    EXPECT_EQ(root->GetComponentInChildren<Behaviour>(), leaf->GetComponent<Recorder>());
    // Only the middle object is switched off, yet the leaf below it disappears from lookups that
    // do not ask for inactive objects.
    child->SetActive(false);
    EXPECT_EQ(SceneObject::Find("leaf"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
}

TEST_F(EngineTest, TagsAndTheFixedLayerNames) {
    auto a = SceneObject::Create("a");
    auto b = SceneObject::Create("b");
    b->transform().SetParent(&a->transform());
    b->SetTag("Player");
    EXPECT_TRUE(b->CompareTag("Player"));
    EXPECT_EQ(SceneObject::FindWithTag("Player"), b.Get());
    a->SetActive(false);
    EXPECT_EQ(SceneObject::FindWithTag("Player"), nullptr) << "inactive objects are not found";
    // The first pair spells out its type so that the braced ones after it can take the same one.
    // Each pair is checked in both directions.
    for (auto [layer, name] : {std::pair{0, "Default"}, {5, "UI"}, {8, "Layer8"}, {30, "MiniGame"}}) {
        EXPECT_EQ(LayerMask::NameToLayer(name), layer);
        EXPECT_EQ(LayerMask::LayerToName(layer), name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
    // A mask has one bit per layer number: UI is bit 5 and MiniGame bit 30.
    EXPECT_EQ(LayerMask::GetMask({"UI", "MiniGame"}), (1 << 5) | (1 << 30));
    EXPECT_THROW(a->SetLayer(32), ArgumentError);
}

TEST_F(EngineTest, TimeScaleSlowsScaledTimeAndZeroStopsPhysicsSteps) {
    class Stepper : public Behaviour {
    public:
        void FixedUpdate() override { ++steps; }
        int steps = 0;
    };
    auto o = SceneObject::Create("o");
    auto& s = o->AddComponent<Stepper>();
    Frames(3);
    int before = s.steps;
    // The exact number depends on the length of a physics step, so only growth is checked.
    EXPECT_GT(before, 0);
    float t = Time::time();
    Time::SetTimeScale(0);
    Frames(3);
    EXPECT_EQ(s.steps, before);
    // Exact equality is meant: at scale zero a frame adds nothing to scaled time.
    EXPECT_EQ(Time::time(), t);
    Time::SetTimeScale(0.5f);
    Frames(2);
    // Two frames at half speed add 2 * 1/30 * 0.5, about 0.033 seconds, while the unscaled step
    // stays at 1/30.
    EXPECT_NEAR(Time::time() - t, 2 * (1.0f / 30) * 0.5f, 1e-5f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 30, 1e-6f);
}

}  // namespace
}  // namespace mavo::testing
