/*
 * Tests derive from a fixture that wipes the engine, loader and cache statics before and after
 * each test, because those statics outlive a test object. A test usually calls the helper that
 * writes the sample folder, runs the packer and points a new loader at the result, or performs
 * those steps itself. Requests then make progress through pumped frames, while a small recorder
 * turns their callbacks into strings that can be compared in order. Type registration is the
 * exception to the wiping: it happens once per process and stays.
 */
#pragma once
// Shared set-up of the loader tests: a clean engine and loader per test, a package packed
// by the packer from a small source folder, and a frame pump bounded by wall time.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine_reset.h"
#include "assets/assets_manager.h"
#include "assets/base_loader.h"
#include "assets/game_loader.h"
#include "assets/shader_manager.h"
#include "assets/types.h"
#include "core/game_vars.h"
#include "core/log_enable_vars.h"
#include "harness.h"
#include "platform/content/content_types.h"
#include "platform/engine/engine_types.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/graphics/graphics_assets.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/script/types.h"
#include "packer.h"
#include "scratch.h"

namespace mavo::testing {

namespace fs = std::filesystem;

// The flag is shared by all test files in the binary, since an inline function has a single
// static. Later calls return at once, so each SetUp can call this without registering the types
// again.
inline void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Types types;
    RegisterEngineTypes(types);
    RegisterContentTypes(types);
    RegisterAssetsTypes(types);
    RegisterGraphicsAssetReaders();
}

/// A minimal mono 16-bit WAV file of `frames` silent frames.
inline Bytes TinyWav(uint32_t frames = 64) {
    // Writes the low byte first, as WAV requires whatever the host's byte order: 8000 (0x1F40)
    // becomes 40 1F 00 00.
    auto u32 = [](Bytes& b, uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [](Bytes& b, uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    Bytes b = {'R', 'I', 'F', 'F'};
    // The RIFF size counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data
    // header, then the samples. For 64 frames that is 36 + 128 = 164, in a file of 172 bytes.
    u32(b, 36 + frames * 2);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    u32(b, 16);
    u16(b, 1);
    u16(b, 1);
    u32(b, 8000);
    // Bytes per second must agree with the fields around it: 8000 frames times 2 bytes for one
    // 16-bit channel is 16000.
    u32(b, 16000);
    u16(b, 2);
    u16(b, 16);
    for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
    u32(b, frames * 2);
    b.resize(b.size() + frames * 2, 0);
    return b;
}

/// A template whose root is named `name`.
inline std::string PrefabText(const std::string& name) {
    return R"({"name": ")" + name + R"("})";
}

// A fatal assertion leaves just this function, so the caller carries on with its next step after a
// failed write. It also requires the void return type.
inline void Write(const fs::path& path, std::string_view text) {
    ASSERT_TRUE(files::Replace(path, text)) << path;
}
inline void Write(const fs::path& path, const Bytes& bytes) {
    ASSERT_TRUE(files::Replace(path, bytes)) << path;
}

/// Runs the packer on `source` into `out`; returns its exit status.
inline int Pack(const fs::path& source, const fs::path& out, std::string* output = nullptr) {
    return RunPacker("package " + source.string() + " -o " + out.string(), output);
}

// Lookups ask for this asset as Lit, the stem of the file it is written to, not as Test/Lit, the
// name given inside.
constexpr const char* kLitShader = R"({
  "name": "Test/Lit", "queue": "Geometry",
  "properties": { "_Color": {"type": "color", "default": [1, 1, 1, 1]} },
  "passes": [{ "name": "Forward",
    "vertex": "void main() { gl_Position = mavo_MatrixVP * (mavo_ObjectToWorld * vec4(a_position, 1.0)); }",
    "fragment": "uniform vec4 _Color; void main() { mavo_FragColor = _Color; }" }]
})";

/// The source folder every loader test packs: bundles of each kind and loose files.
inline void WriteSampleSource(const fs::path& src) {
    Write(src / "UI" / "Hero.mavo3d" / "Hero.prefab", PrefabText("Hero"));
    Write(src / "UI" / "Hero.mavo3d" / "notes.txt", "hero notes");
    Write(src / "UI" / "Panels.bundle.mavo3d" / "Main.prefab", PrefabText("Main"));
    // A second template in one bundle makes a lookup depend on the asset name, which the
    // single-template Hero bundle does not need.
    Write(src / "UI" / "Panels.bundle.mavo3d" / "Tips.prefab", PrefabText("Tips"));
    Write(src / "Map" / "texture" / "Ground.mavo3d" / "__MainAsset.txt", "main");
    Write(src / "Map" / "texture" / "deep" / "Rock.mavo3d" / "__MainAsset.txt", "main");
    Write(src / "Effect" / "Fire.mavo3d" / "Blaze.prefab", PrefabText("Blaze"));
    Write(src / "Effect" / "Smoke.mavo3d" / "Puff.prefab", PrefabText("Puff"));
    Write(src / "Effect" / "Smoke.mavo3d" / "a.txt", "not a candidate");
    Write(src / "Shader" / "S_Common.mavo3d" / "Lit.shader", kLitShader);
    Write(src / "Conf" / "data.txt", "config bytes");
    Write(src / "Sound" / "Click.wav", TinyWav());
    // Both language folders hold a file of the same name with different text, so the bytes show
    // which folder was read.
    Write(src / "CurrentPlatform_en_en" / "lang.txt", "english");
    Write(src / "CurrentPlatform" / "lang.txt", "chinese");
}

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllTypes();
        ResetAll();
        // The scratch folder is keyed by the test's own name, without the suite name.
        root = ScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        package = root / "package";
    }
    void TearDown() override { ResetAll(); }

    // Runs on both sides of a test, so one that stops at a fatal assertion still leaves clean
    // statics. A new static that tests change needs a line here, or must be restored by the test
    // itself.
    static void ResetAll() {
        mavo::testing::ResetEngine();
        Time::SetFixedFrameStep(1.0 / 30);
        GameVars::Reset();
        GameVars::isSplitAsset = false;
        GameLoader::versionHooks.Clear();
        BaseLoader::languageSource = nullptr;
        LoaderTools::onLoadToolsHandle.Clear();
        AssetBundleLoader::ResetFolders();
        AssetsManager::Reset();
        AssetsManager::dicManuallyDestroyUrl.clear();
        AssetsManager::fnCollectComplete.Clear();
        AssetsManager::isWaitingGC = false;
        ShaderManager::ResetInstance();
        LogEnableVars::enableLoadLog = false;
    }

    /// Packs the sample source and makes the loader with the package as its base.
    GameLoader& PackedLoader() {
        // A failed pack is reported with the packer's output but does not stop the test: fatal
        // assertions cannot be used in a function that returns a value.
        WriteSampleSource(root / "src");
        std::string output;
        EXPECT_EQ(Pack(root / "src", package, &output), 0) << output;
        return MakeLoader(package.string() + "/");
    }

    // Publishes the loader through GameVars as well as returning it, so code that looks it up
    // globally and the test work on the same object. PackedLoader supplies the trailing slash of
    // the address.
    GameLoader& MakeLoader(const std::string& baseUrl) {
        GameLoader& loader = LoaderTools::CreateLoader<GameLoader>();
        GameVars::loader = Handle<GameLoader>(&loader);
        loader.BaseUrl = baseUrl;
        return loader;
    }

    static void Frame() { FrameLoop::Instance().RunFrame(1.0 / 30); }
    /// Runs frames until `done` holds or the test's patience runs out; true when it held.
    static bool PumpUntil(const std::function<bool()>& done) {
        // The condition is tested before the deadline, so one that already holds runs no frame,
        // and one met by the last frame still counts. The short sleep gives work outside the frame
        // loop time to advance.
        auto until = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    fs::path root;
    fs::path package;
};

/// What one request heard, in order.
struct Heard {
    std::vector<std::string> events;
    std::vector<std::string> failed;
    bool finished = false;

    // The callbacks capture this object's address, so it must stay in place and alive until the
    // request has ended. Success and failure both set finished, letting a test wait for either and
    // then read events to see which came.
    LoadDataItem::CompleteFn Complete(std::string tag = "complete") {
        return LoadDataItem::CompleteFn([this, tag] {
            events.push_back(tag);
            finished = true;
        });
    }
    LoadDataItem::ErrorFn Error() {
        return LoadDataItem::ErrorFn([this](Ref<List<std::string>> names) {
            events.push_back("error");
            if (names) failed = names->items;
            finished = true;
        });
    }
    LoadDataItem::StartFn Start() {
        return LoadDataItem::StartFn([this] { events.push_back("start"); });
    }
    LoadDataItem::LoadingFn Loading(std::vector<float>* values = nullptr) {
        // Progress goes to the optional list in full, but just the exact value 1 enters events.
        // The event order therefore does not depend on how many intermediate steps were reported.
        return LoadDataItem::LoadingFn([this, values](float p) {
            if (values) values->push_back(p);
            if (p == 1.0f) events.push_back("loading 1");
        });
    }
};

}  // namespace mavo::testing
