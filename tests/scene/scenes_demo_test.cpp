// The sample's scenes demo, run from its own file over the sample's maps: three map changes
// through the loading screen, one of them soft, each entered in turn.

#include "render/camera_controller.h"
#include "scene_world.h"

namespace mavo::testing {
namespace {

fs::path SampleGame() {
    const char* source = std::getenv("MAVO_SOURCE_DIR");
    return fs::path(source ? source : ".") / "sample" / "game";
}

class ScenesDemo : public SceneWorld {
protected:
    void WriteMaps(const fs::path& src) override {
        SceneWorld::WriteMaps(src);
        const auto merge = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        fs::copy(SampleGame() / "Map", src / "Map", merge);
        // The maps' scenery is a generated model beside each scene.
        fs::copy(fs::path(GeneratedMedia()) / "Map", src / "Map", merge);
    }
};

TEST_F(ScenesDemo, ChangesMapThroughTheLoadingScreenThreeTimesAndTheCameraFollows) {
    // The boot scene's camera rig: the controller, with the main camera under it.
    Ref<SceneObject> rig = SceneObject::Create("CameraRig");
    rig->AddComponent<CameraController>();
    SceneManager::DontDestroyOnLoad(*rig);
    Frame();
    auto script = files::ReadText(SampleGame() / "Lua" / "demos" / "scenes.lua");
    ASSERT_TRUE(script);
    ASSERT_TRUE(state->DoString("Demo = (function() " + *script + "\nend)()", "demos/scenes.lua")) << LastError();
    Lua("Demo.Start(function() DemoDone = true end)");
    ASSERT_TRUE(PumpUntil([&] { return state->DoString("assert(DemoDone)", "check"); })) << LastError();
    Lua("assert(#Demo.entered == 3 and Demo.entered[1] == 9101 and Demo.entered[2] == 9103 and Demo.entered[3] == 9102)");
    EXPECT_EQ(Host()->mapName, "scenes_field");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "scenes_field");
    EXPECT_EQ(Count("HIDE_LOADING_UI"), 3u);
    // The soft change announces the map it leaves and the one it enters.
    EXPECT_EQ(Count("SCENE_ENTERMAP_START 9101"), 2u);
    EXPECT_EQ(Count("SCENE_ENTERMAP_START 9103"), 1u);
    // The rig eases toward the last map's camera point.
    Vector3 before = rig->transform().position();
    Frames(120);
    EXPECT_LT((rig->transform().position() - Vector3(6, 7, -8)).Magnitude(), 0.05f);
    EXPECT_GT((before - Vector3(6, 7, -8)).Magnitude(), 0.05f) << "it was still on its way";
}

}  // namespace
}  // namespace mavo::testing
