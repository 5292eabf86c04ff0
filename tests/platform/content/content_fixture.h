#pragma once
// Shared test set-up: a hand-made type table for a test component (the type table builder
// lives in the script layer), small files, and running the packer on a source folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/content/asset.h"
#include "platform/content/image_data.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/files.h"
#include "platform/runtime/maths.h"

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

    float speedAtCreate = -1;
    bool targetAtCreate = false;
    void OnCreate() override {
        speedAtCreate = speed;
        targetAtCreate = static_cast<bool>(target);
    }
};

/// A record asset of a registered type.
class Stats final : public Asset {
public:
    int hp = 0;
    Vector3 spawn;
    Ref<ImageData> portrait;
};

template <class C>
C* SelfOf(void* self) {
    if constexpr (std::is_base_of_v<Object, C>) {
        return static_cast<C*>(static_cast<Object*>(self));
    } else {
        return static_cast<C*>(self);
    }
}

template <class M>
Value AsValue(const M& v) {
    if constexpr (std::is_same_v<M, Vector3>) {
        return Value::Boxed(v);
    } else {
        return ToValue(v);
    }
}

template <class C, class M>
void AddField(TypeInfo& type, const char* name, M C::*field, FieldShape shape, const std::type_info* declared = nullptr) {
    auto member = std::make_unique<MemberInfo>();
    member->name = name;
    member->kind = MemberKind::Field;
    member->shape = shape;
    member->declaredType = declared;
    member->StorePointer(field);
    member->get = [](const MemberInfo& m, void* self) { return AsValue(SelfOf<C>(self)->*(m.LoadPointer<M C::*>())); };
    member->set = [](const MemberInfo& m, void* self, const Value& v) {
        SelfOf<C>(self)->*(m.LoadPointer<M C::*>()) = FromValue<M>(v);
    };
    type.AddMember(std::move(member));
}

/// Registers "Engine.Vector3", "Test.Gait", "Test.Mover" and "Test.Stats" once per process.
inline void RegisterTestTypes() {
    auto& registry = TypeRegistry::Instance();
    if (registry.FindByName("Test.Mover")) return;
    TypeInfo& vector = registry.Add("Engine.Vector3", TypeInfo::Kind::ValueRecord, &typeid(Vector3));
    AddField(vector, "x", &Vector3::x, FieldShape::Number);
    AddField(vector, "y", &Vector3::y, FieldShape::Number);
    AddField(vector, "z", &Vector3::z, FieldShape::Number);
    TypeInfo& gait = registry.Add("Test.Gait", TypeInfo::Kind::Enum, &typeid(Gait));
    gait.AddEnumValue("Walk", 0);
    gait.AddEnumValue("Run", 4);
    TypeInfo& mover = registry.Add("Test.Mover", TypeInfo::Kind::Class, &typeid(Mover));
    mover.SetBase(&registry.ObjectType());
    mover.create = [] { return Ref<Object>(Make<Mover>()); };
    mover.isInstance = [](const Object& o) { return dynamic_cast<const Mover*>(&o) != nullptr; };
    AddField(mover, "speed", &Mover::speed, FieldShape::Number);
    AddField(mover, "count", &Mover::count, FieldShape::Integer);
    AddField(mover, "label", &Mover::label, FieldShape::Text);
    AddField(mover, "offset", &Mover::offset, FieldShape::ValueRecord, &typeid(Vector3));
    AddField(mover, "target", &Mover::target, FieldShape::ObjectHandle, &typeid(Transform));
    AddField(mover, "other", &Mover::other, FieldShape::ObjectHandle, &typeid(SceneObject));
    AddField(mover, "icon", &Mover::icon, FieldShape::ObjectRef, &typeid(ImageData));
    AddField(mover, "gait", &Mover::gait, FieldShape::Enum, &typeid(Gait));
    AddField(mover, "waypoints", &Mover::waypoints, FieldShape::ObjectList, &typeid(ValueList));
    TypeInfo& stats = registry.Add("Test.Stats", TypeInfo::Kind::Class, &typeid(Stats));
    stats.SetBase(&registry.ObjectType());
    stats.create = [] { return Ref<Object>(Make<Stats>()); };
    AddField(stats, "hp", &Stats::hp, FieldShape::Integer);
    AddField(stats, "spawn", &Stats::spawn, FieldShape::ValueRecord, &typeid(Vector3));
    AddField(stats, "portrait", &Stats::portrait, FieldShape::ObjectRef, &typeid(ImageData));
}

/// A 2×1 RGBA picture: one opaque red pixel, one half-transparent blue one.
inline Bytes TinyPng() {
    return {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
            0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
            0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03,
            0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
}

/// A fresh folder under the build tree, removed first.
inline fs::path TempFolder(const std::string& name) {
    const char* binary = std::getenv("MAVO_BINARY_DIR");
    fs::path folder = fs::path(binary ? binary : fs::temp_directory_path().string()) / "test-content" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

inline void WriteFile(const fs::path& path, std::string_view text) { ASSERT_TRUE(files::Replace(path, text)) << path; }
inline void WriteFile(const fs::path& path, const Bytes& bytes) { ASSERT_TRUE(files::Replace(path, bytes)) << path; }

/// Runs the packer with `arguments`; returns its exit status and puts its messages in `output`.
inline int RunPacker(const std::string& arguments, std::string* output = nullptr) {
    const char* binary = std::getenv("MAVO_BINARY_DIR");
    fs::path tool = fs::path(binary ? binary : ".") / "bin" / "mavo-pack";
    // One log per process: tests may run side by side.
    fs::path log = TempFolder("packer-log-" + std::to_string(getpid())) / "out.txt";
    int status = std::system((tool.string() + " " + arguments + " >" + log.string() + " 2>&1").c_str());
    if (output) *output = files::ReadText(log).value_or("");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace mavo::testing
