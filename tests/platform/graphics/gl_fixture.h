#pragma once
// An off-screen GL ES context (SDL's offscreen driver on Mesa) and small scene helpers for
// tests that read pixels back.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_device.h"
#include "platform/graphics/material.h"
#include "platform/graphics/render_pipeline.h"
#include "platform/graphics/render_settings.h"
#include "platform/graphics/renderer.h"
#include "platform/graphics/window.h"
#include "platform/runtime/log.h"

namespace mavo::testing {

struct Rgba {
    int r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

/// A pixel of RGBA8 rows stored from the bottom up.
inline Rgba PixelAt(const std::vector<uint8_t>& bottomUp, int width, int x, int y) {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {bottomUp[i], bottomUp[i + 1], bottomUp[i + 2], bottomUp[i + 3]};
}

/// Mesa's software driver keeps a little memory it never frees; unloaded at exit, that reads
/// as a leak to the address sanitizer. Kept loaded, it stays reachable and checks stay clean.
inline void KeepDriverLoaded() {
    static const bool pinned = [] {
        for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "swrast_dri.so"}) {
            if (dlopen(path, RTLD_NOW | RTLD_NODELETE)) return true;
        }
        return false;
    }();
    (void)pinned;
}

class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 160;

    void SetUp() override {
        SceneManager::Reset();  // whatever an earlier test in this process left
        KeepDriverLoaded();
        window_ = std::make_unique<Window>(WindowOptions{"test", kWidth, kHeight, true, true});
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level >= LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        // Leave the process as it was found, so tests also pass when run together.
        keep_.clear();
        SceneManager::Reset();
        RenderSettings::Reset();
        QualitySettings::Reset();
        window_.reset();
        Log::SetSink(nullptr);
        for (const auto& e : errors) std::fprintf(stderr, "logged: %s\n", e.c_str());
    }

    Camera& AddCamera(Vector3 position, bool orthographic = false, Color background = Color::black()) {
        auto o = SceneObject::Create("camera");
        keep_.push_back(o);
        o->transform().SetPosition(position);
        auto& c = o->AddComponent<Camera>();
        c.orthographic = orthographic;
        c.clearFlags = CameraClearFlags::SolidColor;
        c.backgroundColor = background;
        return c;
    }

    MeshRenderer& AddQuad(Vector3 position, Material* material, float size = 1, int layer = 0) {
        auto o = SceneObject::Create("quad");
        keep_.push_back(o);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->transform().SetLocalScale({size, size, 1});
        o->AddComponent<MeshFilter>().SetSharedMesh(Ref<Mesh>(&Mesh::Quad()));
        auto& r = o->AddComponent<MeshRenderer>();
        r.SetSharedMaterial(material);
        return r;
    }

    static Ref<Material> Unlit(Color c, const char* shader = "Mavo/Unlit") {
        auto m = Material::Create(Shader::Find(shader));
        m->SetColor("_Color", c);
        return m;
    }

    void Frame() { RenderPipeline::Instance().RenderFrame(); }

    /// A pixel of the screen, (0, 0) at the bottom left.
    Rgba Screen(int x, int y) {
        GraphicsDevice& d = GraphicsDevice::Instance();
        d.SetRenderTarget(nullptr);
        auto p = d.ReadPixels(x, y, 1, 1);
        return {p[0], p[1], p[2], p[3]};
    }
    Rgba Centre() { return Screen(kWidth / 2, kHeight / 2); }

    static Rgba At(const std::vector<uint8_t>& bottomUp, int width, int x, int y) {
        return PixelAt(bottomUp, width, x, y);
    }

    std::vector<std::string> errors;
    std::vector<Ref<SceneObject>> keep_;

private:
    std::unique_ptr<Window> window_;
};

inline bool Near(Rgba a, Rgba b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace mavo::testing
