#pragma once
// Shared set-up of the hot-update tests: a package and a server tree made by the real packer
// from small source folders, a resource server on 127.0.0.1 that can be told to misbehave
// for chosen files and that logs every request, the update controller on a clean engine,
// and a frame pump bounded by wall time.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine_reset.h"
#include "app/bound_types.h"
#include "core/game_vars.h"
#include "core/game_version.h"
#include "loopback.h"
#include "packer.h"
#include "platform/engine/application.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/runtime/crypto.h"
#include "platform/runtime/files.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/tasks.h"
#include "platform/runtime/text.h"
#include "update/asset_version.h"
#include "update/cache_file_transfer.h"
#include "update/http_dld_file.h"
#include "update/http_pre_dld_file.h"
#include "update/record_file_writer.h"
#include "update/update_asset_help.h"
#include "scratch.h"

namespace mavo::testing {

namespace fs = std::filesystem;

inline void WriteText(const fs::path& path, std::string_view text) { ASSERT_TRUE(files::Replace(path, text)) << path; }

/// Lines of the server's request log that contain `part`.
inline int Requests(const fs::path& log, const std::string& part) {
    std::string text = files::ReadText(log).value_or("");
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterBoundTypes();
        ResetAll();
        root = ScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        tree = root / "tree";
        package = root / "package";
        data = root / "data";
        fs::create_directories(tree);
        server = std::make_unique<ServerProcess>(
            "../../support/update_server.py",
            std::vector<std::string>{"--root", tree.string(), "--faults", (root / "faults.json").string(), "--log",
                                     (root / "requests.log").string()});
        url = server->Url("http", "/res");
        Preferences::Open(data / "preferences.txt");
    }
    void TearDown() override {
        record_files::Flush();
        ResetAll();
    }

    static void ResetAll() {
        tasks::WaitForBackground();
        tasks::DrainMainThread();
        mavo::testing::ResetEngine();
        Time::SetFixedFrameStep(1.0 / 30);
        GameVars::Reset();
        GameVersion::Reset();
        AssetVersion::m_CurDownloads->Clear();
        AssetVersion::sceneBusy = nullptr;
        HttpHelp::rootUrl = "http://127.0.0.1/Android";
        Application::SetReachability(nullptr);
        Application::SetQuitHandler(nullptr);
    }

    /// Source folder `name` with the given files (item -> text) and the base settings.
    fs::path Source(const std::string& name, const std::vector<std::pair<std::string, std::string>>& items,
                    const std::string& forceUpdateKey = "k1") {
        fs::path src = root / name;
        WriteText(src / "settings.json", R"({"cipherKey": [1, 2, 3, 4], "cipherDelta": 2654435769, "forceUpdateKey": ")" +
                                            forceUpdateKey + R"(", "packageUrl": "https://example.test/install"})");
        for (const auto& [item, text] : items) WriteText(src / item, text);
        return src;
    }
    void Package(const fs::path& src, int version, bool online = true) {
        std::string output;
        std::string rootOption = online ? " --root " + url : std::string();
        ASSERT_EQ(RunPacker("package " + src.string() + " -o " + package.string() + " --version " + std::to_string(version) +
                              rootOption,
                          &output),
                  0)
            << output;
    }
    void Release(const fs::path& src, int version) {
        std::string output;
        ASSERT_EQ(RunPacker("release " + src.string() + " -o " + (tree / "res").string() + " --version " +
                              std::to_string(version) + " --root " + url,
                          &output),
                  0)
            << output;
    }
    void Faults(const std::string& json) { WriteText(root / "faults.json", json); }

    /// The controller as the engine's start would make it, on the common object.
    UpdateAssetHelp& Controller() {
        GameVars::isHotUpdate = true;
        GameVars::streamingAssetUrl = package.string() + "/";
        GameVars::localCacheAssetPath = (data / "Assets").string() + "/";
        fs::create_directories(data / "Assets");
        UpdateAssetHelp& helper = GameVars::getCommonObj().AddComponent<UpdateAssetHelp>();
        GameVars::updateAssetHelp = &helper;
        helper.Init();
        return helper;
    }

    static void Frame() { FrameLoop::Instance().RunFrame(1.0 / 30); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        auto until = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// Runs a routine of the controller to its end.
    static bool RunToEnd(Routine routine) {
        Ref<RoutineState> state = RoutineRunner::Instance().Start(nullptr, std::move(routine));
        return PumpUntil([&] { return state->IsDone(); });
    }

    /// A start-up's update phase: local records twice, the check, and the bulk download when
    /// there is one; true when it ended (the download finished or there was none).
    bool StartUp(UpdateAssetHelp& helper) {
        if (!RunToEnd(helper.InitLocalVersionData()) || !RunToEnd(helper.InitLocalVersionData())) return false;
        if (!RunToEnd(helper.initRes())) return false;
        if (helper.totleSize == 0) return true;
        helper.startUpdateAsset();
        return PumpUntil([&] { return helper.updateState == UpdateAssetHelp::UpdateState::None; });
    }

    /// The cached resource list as it is on disk.
    ResouceVersion CachedList() {
        record_files::Flush();
        auto bytes = files::Read(data / "Assets" / "version.dat");
        return bytes ? ResouceVersion::Decode(*bytes) : ResouceVersion();
    }
    std::string CachedFileOf(const std::string& item) {
        ResouceVersion list = CachedList();
        FileVersion entry = list ? list.Find(item) : FileVersion();
        if (!entry) return "<not listed>";
        fs::path file = data / "Assets" / entry.fileMD5Name();
        if (!files::Exists(file)) file = package / entry.fileMD5Name();
        return files::ReadText(file).value_or("<missing>");
    }
    /// No temporary or half-written file is left in the cache.
    bool CacheIsClean() {
        if (!fs::exists(data / "Assets")) return true;
        for (const auto& file : fs::directory_iterator(data / "Assets")) {
            std::string name = file.path().filename().string();
            if (name.find("_TMP") != std::string::npos || name.find(".part") != std::string::npos) return false;
        }
        return true;
    }

    fs::path root, tree, package, data;
    std::unique_ptr<ServerProcess> server;
    std::string url;
};

}  // namespace mavo::testing
