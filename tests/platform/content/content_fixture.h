#pragma once
// Shared test set-up: type tables for a test component and record, small files, and running
// the packer on a source folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/content/asset.h"
#include "platform/content/content_types.h"
#include "platform/content/image_data.h"
#include "platform/engine/component.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/runtime/async_operation.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/files.h"
#include "platform/runtime/maths.h"
#include "platform/script/types.h"
#include "packer.h"
#include "scratch.h"

namespace mavo::testing {

namespace fs = std::filesystem;

enum class Gait { Walk = 0, Run = 4 };

/// Records what its fields held when `OnCreate` ran.
class Mover final : public Behaviour {
public:
    Gait gait = Gait::Walk;
    float speed = 1;
    int count = 0;
    std::string label = "none";
    Vector3 offset;
    Handle<Transform> target;
    Handle<SceneObject> other;
    Ref<ImageData> icon;
    Ref<ValueList> waypoints = Make<ValueList>();
    std::vector<Vector3> route;
    bool keep = false;  // asks to outlive scene loads as soon as it is made

    float speedAtCreate = -1;
    bool targetAtCreate = false;
    void OnCreate() override {
        speedAtCreate = speed;
        targetAtCreate = static_cast<bool>(target);
        if (keep) SceneManager::DontDestroyOnLoad(sceneObject());
    }
};

/// A record asset of a registered type.
class Stats final : public Asset {
public:
    int hp = 0;
    Vector3 spawn;
    Ref<ImageData> portrait;
};

/// Declares the test's classes and the content layer's own, once per process. The engine
/// declares its classes in its own tables; the few the content layer builds on stand in here.
inline void RegisterTestTypes() {
    if (TypeOf<Mover>()) return;
    Types types;
    types.Class<Component>("Engine.Component");
    types.Class<Behaviour, Component>("Engine.Behaviour");
    types.Class<AsyncOperation>("Engine.AsyncOperation").Property("isDone", &AsyncOperation::IsDone);
    types.Value<Vector3>("Engine.Vector3").Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
    RegisterContentTypes(types);
    types.Enum<Gait>("Test.Gait", {{"Walk", Gait::Walk}, {"Run", Gait::Run}});
    types.Class<Mover, Behaviour>("Test.Mover")
        .Constructor<>()
        .Field("speed", &Mover::speed)
        .Field("count", &Mover::count)
        .Field("label", &Mover::label)
        .Field("offset", &Mover::offset)
        .Field("target", &Mover::target)
        .Field("other", &Mover::other)
        .Field("icon", &Mover::icon)
        .Field("gait", &Mover::gait)
        .Field("waypoints", &Mover::waypoints)
        .Field("route", &Mover::route)
        .Field("keep", &Mover::keep);
    types.Class<Stats, Asset>("Test.Stats").Field("hp", &Stats::hp).Field("spawn", &Stats::spawn).Field("portrait", &Stats::portrait);
}

/// A 2×1 RGBA picture: one opaque red pixel, one half-transparent blue one.
inline Bytes TinyPng() {
    return {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
            0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
            0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03,
            0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
}

inline void WriteFile(const fs::path& path, std::string_view text) { ASSERT_TRUE(files::Replace(path, text)) << path; }
inline void WriteFile(const fs::path& path, const Bytes& bytes) { ASSERT_TRUE(files::Replace(path, bytes)) << path; }

}  // namespace mavo::testing
