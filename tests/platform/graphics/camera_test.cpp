// Camera projections, conversions and culling; no GL needed.
#include <gtest/gtest.h>

#include "platform/engine/application.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/renderer.h"

namespace mavo {
namespace {

// Puts a camera 10 units behind the origin, looking along +z at a portrait screen of 720 by 1280.
// The expected numbers below follow from this setup.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(720, 1280);
        object = SceneObject::Create("camera");
        camera = &object->AddComponent<Camera>();
        object->transform().SetPosition({0, 0, -10});
    }
    // Clears the scenes so that cameras and objects do not carry over into the next test.
    void TearDown() override { SceneManager::Reset(); }
    Ref<SceneObject> object;
    Camera* camera = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, WorldAndScreenPointsRoundTripInBothProjections) {
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        EXPECT_FLOAT_EQ(camera->aspect(), 720.0f / 1280.0f);
        // The origin lies on the camera's axis, so it lands in the middle of the screen, and the
        // third number is its distance of 10.
        ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {360, 640, 10});
        Vector3 world(1.5f, -2, 3);
        Vector3 screen = camera->WorldToScreenPoint(world);
        ExpectNear(camera->ScreenToWorldPoint(screen), world);
        Ray ray = camera->ScreenPointToRay(screen);
        // The ray need not start at the point, so the nearest place on the ray is computed and has
        // to be the point itself. This relies on the direction having unit length.
        Vector3 along = ray.origin + ray.direction * Vector3::Dot(world - ray.origin, ray.direction);
        ExpectNear(along, world);
    }
}

TEST_F(CameraTest, RightOfTheScreenIsPlusXAndUpIsPlusY) {
    Vector3 right = camera->WorldToScreenPoint({1, 0, 0});
    Vector3 up = camera->WorldToScreenPoint({0, 1, 0});
    EXPECT_GT(right.x, 360);
    EXPECT_GT(up.y, 640);
    object->transform().SetEulerAngles({0, 90, 0});  // now facing +x
    EXPECT_GT(camera->WorldToScreenPoint({0, 0, -5}).x, 360) << "yaw 90 faces +x; -z lies to the right";
}

TEST_F(CameraTest, TargetTextureAndViewportRectSetPixelSize) {
    camera->targetTexture = Make<RenderTexture>(256, 128);
    camera->rect = {0.5f, 0, 0.5f, 1};
    // The rect covers the right half of the 256 wide texture: 0.5 * 256 = 128 pixels, and with a
    // height of 128 the aspect is 1. The texture's size counts here, not the screen's.
    EXPECT_EQ(camera->pixelWidth(), 128);
    EXPECT_EQ(camera->pixelHeight(), 128);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    // The viewport's own left edge is at pixel 128, not at 0.
    ExpectNear(camera->ViewportToScreenPoint({0, 0, 0}), {128, 0, 0});
}

TEST_F(CameraTest, CullingByBoundsAndLayerBuildsTheSortedList) {
    auto material = Material::Create(Shader::Find("Mavo/Unlit"));
    auto glass = Material::Create(Shader::Find("Mavo/Unlit Transparent"));
    // Holds a reference to every cube until the test ends.
    std::vector<Ref<SceneObject>> keep;
    auto add = [&](Vector3 at, Material* m, int layer) {
        auto o = SceneObject::Create("cube");
        o->SetLayer(layer);
        o->transform().SetPosition(at);
        o->AddComponent<MeshFilter>().SetSharedMesh(Ref<Mesh>(&Mesh::Cube()));
        o->AddComponent<MeshRenderer>().SetSharedMaterial(m);
        keep.push_back(o);
        return o.Get();
    };
    add({0, 0, 5}, material.Get(), 0);    // opaque, far
    add({0, 0, 0}, material.Get(), 0);    // opaque, near
    add({0, 0, -20}, material.Get(), 0);  // behind the camera
    add({100, 0, 0}, material.Get(), 0);  // off to the side
    add({0, 0, 1}, material.Get(), 8);    // on a masked layer
    add({0, 1, 0}, glass.Get(), 0);       // transparent, near
    add({0, 1, 8}, glass.Get(), 0);       // transparent, far
    // Clears bit 8 alone, so every other layer stays visible.
    camera->cullingMask = ~(1 << 8);
    const DrawList& list = RenderPipeline::Instance().Prepare(*camera);
    // Seven cubes were added; the one behind, the one to the side and the masked one drop out.
    ASSERT_EQ(list.size(), 4u);
    // Drawn opaque front to back, then transparent back to front.
    std::vector<Vector3> drawn;
    for (uint32_t i : RenderPipeline::Instance().DrawOrder()) drawn.push_back(list[i].matrix.GetPosition());
    // From z = -10 the opaque cubes are 10 and 15 away and come nearest first. The transparent
    // ones are 18 and 10 away and come farthest first, so that blending builds up from the back.
    EXPECT_EQ(drawn, (std::vector<Vector3>{{0, 0, 0}, {0, 0, 5}, {0, 1, 8}, {0, 1, 0}}));
    camera->cullingMask = -1;
    // A mask of -1 has every bit set, which lets the cube on layer 8 back in.
    EXPECT_EQ(RenderPipeline::Instance().Prepare(*camera).size(), 5u);
}

TEST_F(CameraTest, MainIsTheCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // The count is compared with itself later, so it does not matter how many cameras exist at
    // this point.
    int count = Camera::allCamerasCount();
    object->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    // The tag is still there, but a disabled camera is neither the main one nor counted.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), count - 1);
}

TEST_F(CameraTest, StillObjectCostsNoTransformUpdate) {
    auto o = SceneObject::Create("still");
    o->AddComponent<MeshFilter>().SetSharedMesh(Ref<Mesh>(&Mesh::Cube()));
    auto& r = o->AddComponent<MeshRenderer>();
    // Asking for the bounds first settles the world placement, so a change of version after this
    // would come from preparing the frame.
    Bounds first = r.bounds();
    uint32_t version = o->transform().WorldVersion();
    RenderPipeline::Instance().Prepare(*camera);
    EXPECT_EQ(o->transform().WorldVersion(), version);
    EXPECT_EQ(r.bounds(), first);
    o->transform().SetPosition({1, 0, 0});
    EXPECT_EQ(r.bounds().center, Vector3(1, 0, 0)) << "a moved object is placed again";
}

}  // namespace
}  // namespace mavo
