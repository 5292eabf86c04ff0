#pragma once
// Media in the UI over a booted host: the sample's base (with its shader bundle readied), the
// generated avatar models and a few bundles of the test's own, a UI root drawn by a camera that
// sees every layer, and a main Lua state. Pixels are read back from the drawn frame.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "assets/base_loader.h"
#include "assets/game_loader.h"
#include "assets/shader_manager.h"
#include "config/config_manager.h"
#include "config/records/config_schemas.h"
#include "core/game_vars.h"
#include "effects/effect_manager.h"
#include "effects/u_effect_movie.h"
#include "harness.h"
#include "lua_checks.h"
#include "lua_host/lua_main_state.h"
#include "platform/engine/application.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/graphics_device.h"
#include "platform/records/record.h"
#include "platform/runtime/files.h"
#include "platform/runtime/log.h"
#include "platform/toolkit/ui_atlas.h"
#include "platform/toolkit/ui_camera.h"
#include "platform/toolkit/ui_panel.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_sprite.h"
#include "ui/ui_model_util.h"

namespace mavo::testing {

namespace fs = std::filesystem;

/// An effect whose view is a quad child "Quad" drawn with a red clipped particle material;
/// the quad's mesh is given once the view exists (templates cannot name a built-in mesh).
inline constexpr const char* kQuadEffectPrefab = R"({"name": "fx_quad", "children": [{"name": "Quad",
    "components": [{"type": "Engine.MeshFilter"},
                   {"type": "Engine.MeshRenderer", "fields": {"sharedMaterial": "quad.material"}}]}]})";
inline constexpr const char* kQuadEffectMaterial =
    R"({"shader": "Particles/GameUI/Transparent1", "queue": 3000,
    "properties": {"_TintColor": [1, 0, 0, 1]}})";

class MediaWorld : public ::testing::Test {
public:
    static void Write(const fs::path& path, std::string_view text) {
        ASSERT_TRUE(files::Replace(path, text)) << path;
    }

protected:
    /// Whether the test draws on a UI root and camera of its own, in place of the started game's.
    virtual bool OwnUi() const { return true; }
    /// More sources of the test's own, written under `extra` before packing.
    virtual void WriteSources(const fs::path& extra) {}

    void SetUp() override {
        root_ = mavo::testing::ScratchFolder("media");
        fs::remove_all(root_);
        const fs::path extra = root_ / "extra";
        Write(extra / "Effect" / "fx_quad.mavo3d" / "fx_quad.prefab", kQuadEffectPrefab);
        Write(extra / "Effect" / "fx_quad.mavo3d" / "quad.material", kQuadEffectMaterial);
        const std::string tool = (SourceRoot() / "tools" / "sample_models.py").string();
        ASSERT_EQ(std::system(("python3 " + tool + " " + (root_ / "models").string()).c_str()), 0);
        WriteSources(extra);
        Log::SetSink([this](LogLevel level, const std::string& text) { logs.emplace_back(level, text); });
        game = std::make_unique<Harness>(
            std::vector<std::string>{"sample/base", (root_ / "models").string(), extra.string()});
        // The package starts up as a game does; its loader serves the test, and its screens
        // make way for the test's own UI root.
        ASSERT_TRUE(FramesUntilStartedUp(*game));
        if (!GameVars::loader) {
            GameLoader& made = LoaderTools::CreateLoader<GameLoader>();
            made.BaseUrl = game->Package().string() + "/";
            GameVars::loader = Handle<GameLoader>(&made);
        }
        loader = GameVars::loader.Get();
        if (OwnUi()) {
            if (UIRoot* started = GameVars::uiRoot.Get()) started->sceneObject().SetActive(false);
            if (Camera* started = GameVars::uiCamera.Get()) started->SetEnabled(false);
        }
        AssetBundleLoader::AddKeepBundle("AvatarRes/Model");
        logs.clear();  // what the start-up logs is not the test's
        ASSERT_TRUE(Preload({ShaderManager::commonBundle}));
        ShaderManager::instance().ReadyShaders();
        if (OwnUi()) BuildUi();
        Lua(kLuaChecks);
    }

    void TearDown() override {
        if (game) FramesUntil([&] { return !loader || (loader->curConnect == 0 && loader->queue_LoadDataItem.empty()); });
        Log::SetSink(nullptr);
        if (HasFailure()) {
            for (const auto& [level, line] : logs) std::fprintf(stderr, "log: %s\n", line.c_str());
        }
        UIModelUtil::Reset();
        EffectManager::Reset();
        UEffectMovie::ClearAllCache();
        ShaderManager::ResetInstance();
        uiRoot = nullptr;
        eye = nullptr;
        game.reset();
        fs::remove_all(root_);
    }

    /// A UI root 1280 units high, drawn by a camera beside it that sees every layer.
    void BuildUi() {
        uiRoot = SceneObject::Create("UIRoot");
        auto& root = uiRoot->AddComponent<UIRoot>();
        root.manualWidth = 720;
        root.manualHeight = 1280;
        GameVars::uiRoot = Handle<UIRoot>(&root);
        eye = SceneObject::Create("UICamera");
        eye->transform().SetPosition({0, 0, -10});
        auto& camera = eye->AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 1;
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = Color(0, 0, 0.2f, 1);
        camera.depth = 10;
        eye->AddComponent<UICamera>();
        GameVars::uiCamera = Handle<Camera>(&camera);
    }

    /// Runs a chunk in the game's Lua state; an error fails the test.
    void Lua(const std::string& code) {
        try {
            game->Lua(code);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
    std::string LuaText(const std::string& expression) { return game->LuaText(expression); }
    bool LuaTrue(const std::string& expression) {
        return LuaText("(" + expression + ") and 'yes' or 'no'") == "yes";
    }
    void Frames(int n) { game->Frames(n); }
    /// Frames until `done` holds or the test's patience runs out.
    bool FramesUntil(const std::function<bool()>& done) { return mavo::testing::FramesUntil(*game, done); }
    bool Preload(const std::vector<std::string>& items) {
        auto done = std::make_shared<bool>(false);
        loader->Load(items, LoadDataItem::CompleteFn([done] { *done = true; }), {}, {},
                     LoadDataItem::ErrorFn([done](Ref<List<std::string>>) { *done = true; }));
        return FramesUntil([done] { return *done; });
    }

    /// A row of a configuration table, as the configuration archive would give it.
    static Record& AddRow(const std::string& table, int id) {
        const std::string type = "ConfigData." + table;
        if (!ConfigManager::GetConfigData_Dic(type)) ConfigManager::dbCache[type] = Make<ConfigRows>();
        auto row = Make<Record>(ConfigSchemas().Get(type));
        row->SetInt("id", id);
        ConfigManager::GetConfigData_Dic(type)->Set(id, row);
        return *row;
    }
    static Record& AddEffectRow(int id, const std::string& imgId, Vector3 scale = Vector3::one()) {
        Record& row = AddRow("EffectInfo", id);
        row.SetText("imgId", imgId);
        row.SetNumber("scaleX", scale.x);
        row.SetNumber("scaleY", scale.y);
        row.SetNumber("scaleZ", scale.z);
        return row;
    }
    static Record& AddHeroRow(int id, const std::string& modelId, std::vector<float> scales = {},
                              std::vector<float> placement = {}) {
        Record& row = AddRow("herotemplate", id);
        row.SetText("modelId", modelId);
        for (float s : scales) row.GetList("avatarScales").AddNumber(s);
        for (float p : placement) row.GetList("Interfaceposition").AddNumber(p);
        return row;
    }

    static Ref<UIAtlas> WhiteAtlas() {
        auto atlas = Make<UIAtlas>();
        atlas->SetName("white");
        atlas->texture = Make<UIBitmap>(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) atlas->texture->SetPixel(x, y, Color::white());
        atlas->spriteList.push_back(UISpriteData{"white", 0, 0, 16, 16, 0, 0, 0, 0});
        return atlas;
    }
    static SceneObject& Child(SceneObject& parent, const std::string& name, Vector3 pos = {}) {
        auto o = SceneObject::Create(name);
        o->transform().SetParent(&parent.transform(), false);
        o->transform().SetLocalPosition(pos);
        return *o;
    }
    static UISprite& Sprite(SceneObject& parent, const std::string& name, int depth, Vector2 size,
                            Color colour, Vector3 pos = {}) {
        static Ref<UIAtlas> atlas = WhiteAtlas();
        auto& s = Child(parent, name, pos).AddComponent<UISprite>();
        s.SetAtlas(atlas);
        s.SetSpriteName("white");
        s.SetDepth(depth);
        s.SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
        s.SetColor(colour);
        return s;
    }

    /// The drawn frame's pixel under a UI point (origin at the screen's centre, 1280 units high).
    Color At(Vector3 ui) {
        GraphicsDevice& device = GraphicsDevice::Instance();
        device.SetRenderTarget(nullptr);
        const float scale = static_cast<float>(Screen::height()) / 1280;
        const int x = static_cast<int>(Screen::width() / 2 + ui.x * scale);
        const int y = static_cast<int>(Screen::height() / 2 + ui.y * scale);
        auto p = device.ReadPixels(x, y, 1, 1);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
    static bool Near(Color a, Color b, float tolerance = 0.08f) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < tolerance;
    }
    /// Saves the drawn frame, to be looked at.
    void Screenshot(const std::string& name) {
        GraphicsDevice& device = GraphicsDevice::Instance();
        device.SetRenderTarget(nullptr);
        auto pixels = device.ReadPixels(0, 0, Screen::width(), Screen::height());
        GraphicsDevice::WritePng(fs::temp_directory_path() / name, Screen::width(), Screen::height(), pixels);
    }
    int Logged(LogLevel level, const std::string& text) const { return CountLogLines(logs, level, text); }

    std::unique_ptr<Harness> game;
    GameLoader* loader = nullptr;
    Ref<SceneObject> uiRoot, eye;
    LogLines logs;

private:
    fs::path root_;
};

}  // namespace mavo::testing
