// A lit, skinned figure that sways and waves beside a particle fountain, drawn in a window
// (or off-screen) for a number of frames; the last frame can be saved as a PNG.
//   graphics_demo [--headless] [--frames N] [--screenshot FILE.png] [--media DIR]

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/engine/frame_loop.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_assets.h"
#include "platform/graphics/light.h"
#include "platform/graphics/line_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/render_settings.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/window.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"

using namespace mavo;

namespace {

/// A box of vertices weighted to one bone, appended to the figure's mesh.
void AddBox(std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<Vector2>& uv,
            std::vector<BoneWeight>& w, std::vector<uint32_t>& idx, Vector3 centre, Vector3 size, int bone) {
    const Mesh& cube = Mesh::Cube();
    // Taken before the loop grows v: the cube's indices count from 0, so the new triangles must be
    // shifted past the vertices of earlier boxes.
    auto base = static_cast<uint32_t>(v.size());
    // The four arrays grow in step, one entry per cube vertex, so an index means the same vertex
    // in each. Normals are copied unscaled, since stretching an axis-aligned box does not turn its
    // faces.
    for (size_t i = 0; i < cube.vertices().size(); ++i) {
        v.push_back(centre + Vector3::Scale(cube.vertices()[i], size));
        n.push_back(cube.normals()[i]);
        uv.push_back(cube.uv()[i]);
        BoneWeight weight;
        weight.boneIndex0 = bone;
        weight.weight0 = 1;
        w.push_back(weight);
    }
    for (uint32_t i : cube.GetTriangles(0)) idx.push_back(base + i);
}

// An index into bones is also the bone number given to AddBox, the position in the bindposes and
// the index Animate uses, so a new order has to be made in all of them.
struct Figure {
    Ref<SceneObject> root;
    std::vector<Ref<SceneObject>> bones;  // hips, chest, head, left arm, right arm
};

// Makes the bones from parent to child, taking each bind matrix on the way, then one mesh of seven
// boxes in figure space, and gives both to a skinned renderer on the root.
Figure BuildFigure(Material* skin) {
    Figure f;
    f.root = SceneObject::Create("figure");
    // These are offsets from the parent bone, whereas the box centres below are measured from the
    // figure's root. The left arm's pivot rests at 1 + 0.6 + 0.15 = 1.75, and its box, 0.8 tall
    // around 1.35, reaches up to the same 1.75, so the arm swings from its top end.
    const Vector3 bonePositions[5] = {
        {0, 1, 0}, {0, 0.6f, 0}, {0, 0.35f, 0}, {-0.5f, 0.15f, 0}, {0.5f, 0.15f, 0}};
    // A parent must come before its children, as the loop looks it up among the bones already
    // made; -1 stands for the figure's root.
    const int parents[5] = {-1, 0, 1, 1, 1};
    std::vector<Matrix4x4> bindposes;
    for (int i = 0; i < 5; ++i) {
        auto bone = SceneObject::Create(i == 0   ? "hips"
                                        : i == 1 ? "chest"
                                        : i == 2 ? "head"
                                        : i == 3 ? "arm.L"
                                                 : "arm.R");
        Transform* parent =
            parents[i] < 0 ? &f.root->transform() : &f.bones[static_cast<size_t>(parents[i])]->transform();
        bone->transform().SetParent(parent, false);
        bone->transform().SetLocalPosition(bonePositions[i]);
        f.bones.push_back(bone);
        // Carries a vertex from figure space into the bone's own space at rest, so it has to be
        // taken once the bone is placed and before Animate turns anything. The head's pivot rests
        // at 1.95, so a vertex at height 2.2 becomes 0.25 in head space.
        bindposes.push_back(bone->transform().worldToLocalMatrix() *
                            f.root->transform().localToWorldMatrix());
    }
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<BoneWeight> w;
    std::vector<uint32_t> idx;
    AddBox(v, n, uv, w, idx, {-0.15f, 0.5f, 0}, {0.22f, 1.0f, 0.25f}, 0);  // legs
    AddBox(v, n, uv, w, idx, {0.15f, 0.5f, 0}, {0.22f, 1.0f, 0.25f}, 0);
    AddBox(v, n, uv, w, idx, {0, 1.1f, 0}, {0.6f, 0.35f, 0.32f}, 0);       // hips
    AddBox(v, n, uv, w, idx, {0, 1.6f, 0}, {0.7f, 0.6f, 0.36f}, 1);        // chest
    AddBox(v, n, uv, w, idx, {0, 2.2f, 0}, {0.38f, 0.4f, 0.38f}, 2);       // head
    AddBox(v, n, uv, w, idx, {-0.5f, 1.35f, 0}, {0.16f, 0.8f, 0.18f}, 3);  // arms hang from the shoulders
    AddBox(v, n, uv, w, idx, {0.5f, 1.35f, 0}, {0.16f, 0.8f, 0.18f}, 4);
    auto mesh = Make<Mesh>();
    mesh->SetName("figure");
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(idx));
    mesh->SetBoneWeights(std::move(w));
    mesh->SetBindposes(std::move(bindposes));
    auto& renderer = f.root->AddComponent<SkinnedMeshRenderer>();
    renderer.SetSharedMesh(mesh);
    // Same order as the bindposes, since a vertex's boneIndex0 picks from both.
    for (auto& b : f.bones) renderer.bones.push_back(&b->transform());
    renderer.SetSharedMaterial(skin);
    return f;
}

// Each angle is computed from t alone and set outright, so nothing accumulates between frames. The
// hips, bone 0, keep their rest pose and move only with the root.
void Animate(Figure& f, float t) {
    f.root->transform().SetLocalEulerAngles({0, 20 + 25 * std::sin(t * 0.7f), 0});
    f.bones[1]->transform().SetLocalEulerAngles({0, 0, 6 * std::sin(t * 2)});
    f.bones[2]->transform().SetLocalEulerAngles({0, 25 * std::sin(t * 1.3f), 0});
    f.bones[3]->transform().SetLocalEulerAngles({0, 0, -20 - 15 * std::sin(t * 3)});
    // Swings between 80 and 160 degrees; as 0 is hanging straight down, the arm stays out to the
    // side or raised, and one wave takes about 1.6 seconds.
    f.bones[4]->transform().SetLocalEulerAngles({0, 0, 120 + 40 * std::sin(t * 4)});  // waving
}

// An empty reference means no picture, whether the file could not be read or its bytes did not
// decode; only the second case is logged here. The caller tests for it and goes on without the
// texture.
Ref<Texture> LoadPicture(const std::string& path) {
    auto bytes = files::Read(path);
    if (!bytes) return {};
    try {
        return Texture2D::Decode(*bytes, path);
    } catch (const ContentError& e) {
        Log::Error("{}", e.what());
        return {};
    }
}

}  // namespace

// Returns 2 for bad arguments, 1 when a standard exception arrives here or the screenshot cannot
// be written, and 0 otherwise, also when the window is closed early.
int main(int argc, char** argv) {
    bool headless = false;
    int frames = 120;
    std::string screenshot, media;
    // An option that takes a value matches only if another argument follows, so a trailing
    // --frames ends in the usage message like an unknown option.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless")
            headless = true;
        else if (a == "--frames" && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (a == "--screenshot" && i + 1 < argc)
            screenshot = argv[++i];
        else if (a == "--media" && i + 1 < argc)
            media = argv[++i];
        else {
            std::fprintf(
                stderr,
                "usage: graphics_demo [--headless] [--frames N] [--screenshot FILE.png] [--media DIR]\n");
            return 2;
        }
    }
    try {
        RegisterGraphicsAssetReaders();
        // Declared ahead of the scene's local references, so it is destroyed after them when the
        // block is left.
        Window window(WindowOptions::FromSettings(headless));
        RenderPipeline::Instance().Install();

        auto cameraObject = SceneObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 2.2f, -6.5f});
        cameraObject->transform().LookAt(Vector3(0, 1.3f, 0));
        auto& camera = cameraObject->AddComponent<Camera>();
        camera.SetFieldOfView(50);
        auto sky = Material::Create(Shader::Find("Mavo/Skybox"));
        RenderSettings::skybox = sky;
        RenderSettings::ambientLight = Color(0.25f, 0.26f, 0.3f);
        RenderSettings::fog = true;
        RenderSettings::fogColor = Color(0.8f, 0.85f, 0.9f);
        RenderSettings::fogStartDistance = 8;
        RenderSettings::fogEndDistance = 40;

        auto sun = SceneObject::Create("Sun");
        sun->transform().SetEulerAngles({45, -30, 0});
        auto& light = sun->AddComponent<Light>();
        light.color = Color(1, 0.95f, 0.85f);
        light.intensity = 1.1f;
        light.shadows = LightShadows::Soft;
        light.shadowStrength = 0.6f;
        auto lamp = SceneObject::Create("Lamp");
        lamp->transform().SetPosition({-1.3f, 0.8f, 0.3f});
        auto& point = lamp->AddComponent<Light>();
        point.type = LightType::Point;
        point.color = Color(1, 0.5f, 0.2f);
        point.range = 4;
        point.intensity = 1.5f;

        // Without --media both stay empty, and the checks below leave the materials with the
        // texture they were created with.
        Ref<Texture> checker = media.empty() ? Ref<Texture>() : LoadPicture(media + "/Texture/checker.png");
        Ref<Texture> spark = media.empty() ? Ref<Texture>() : LoadPicture(media + "/Texture/spark.png");

        auto groundMaterial = Material::Create(Shader::Find("Mavo/Lit"));
        if (checker) groundMaterial->SetMainTexture(checker);
        auto ground = SceneObject::Create("Ground");
        ground->transform().SetEulerAngles({90, 0, 0});
        ground->transform().SetLocalScale({14, 14, 1});
        ground->AddComponent<MeshFilter>().SetSharedMesh(Ref<Mesh>(&Mesh::Quad()));
        ground->AddComponent<MeshRenderer>().SetSharedMaterial(groundMaterial.Get());

        auto skin = Material::Create(Shader::Find("Mavo/Lit"));
        skin->SetColor("_Color", Color(0.35f, 0.55f, 0.9f));
        Figure figure = BuildFigure(skin.Get());

        auto fountain = SceneObject::Create("Fountain");
        fountain->transform().SetPosition({-1.3f, 0.1f, 0.5f});
        fountain->transform().SetEulerAngles({-90, 0, 0});
        auto& ps = fountain->AddComponent<ParticleSystem>();
        ps.main.startLifetime = MinMaxCurve::Between(1.0f, 1.6f);
        ps.main.startSpeed = MinMaxCurve::Between(2.0f, 3.0f);
        ps.main.startSize = MinMaxCurve::Between(0.25f, 0.45f);
        ps.main.startColor = Color(1, 0.75f, 0.3f, 1);
        ps.main.gravityModifier = 0.5f;
        ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
        // With lives of 1.0 to 1.6 seconds this rate keeps roughly 60 to 96 particles alive; the
        // burst at time 0 spares the fountain a thin start.
        ps.emission.rateOverTime = 60;
        ps.emission.bursts = {{0, 30}};
        ps.shape.angle = 15;
        ps.shape.radius = 0.1f;
        ps.colorOverLifetime.enabled = true;
        ps.colorOverLifetime.end = Color(1, 0.2f, 0.1f, 0);
        // Looked up, not added: the particle system is relied on to bring its renderer along.
        auto* particles = fountain->GetComponent<ParticleSystemRenderer>();
        auto particleMaterial = Material::Create(Shader::Find("Mavo/Particle Additive"));
        if (spark) particleMaterial->SetMainTexture(spark);
        particles->SetSharedMaterial(particleMaterial.Get());

        auto trailObject = SceneObject::Create("Hand trail");
        trailObject->transform().SetParent(&figure.bones[4]->transform(), false);
        // The arm is 0.8 long and hangs from its bone's pivot, so this is the hand's end, and the
        // trail is drawn by the waving.
        trailObject->transform().SetLocalPosition({0, -0.8f, 0});
        auto& trail = trailObject->AddComponent<TrailRenderer>();
        trail.time = 0.5f;
        trail.startWidth = 0.12f;
        trail.endWidth = 0;
        trail.startColor = Color(1, 1, 1, 0.8f);
        trail.endColor = Color(0.4f, 0.7f, 1, 0);

        // Time moves by a fixed step and not by the clock, so a given frame has the same pose
        // however fast the machine is: frame 30 is at one second.
        const double step = 1.0 / 30.0;
        for (int frame = 0; frame < frames; ++frame) {
            if (!window.PumpEvents()) break;
            Animate(figure, static_cast<float>(frame * step));
            FrameLoop::Instance().RunFrame(step);
            // Saved after the frame is drawn and before Present, since the contents of a GL back
            // buffer are undefined once it is swapped. Leaving the loop early skips this, so a
            // window closed before the last frame yields no picture.
            if (frame + 1 == frames && !screenshot.empty()) {
                if (!window.SaveScreenshot(screenshot)) {
                    std::fprintf(stderr, "cannot write %s\n", screenshot.c_str());
                    return 1;
                }
            }
            window.Present();
            if (FrameLoop::Instance().quitRequested) break;
        }
        std::printf("drew %d items in the last frame; %d particles, %d trail points\n",
                    RenderPipeline::Instance().lastItemCount, ps.particleCount(), trail.positionCount());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "graphics_demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
