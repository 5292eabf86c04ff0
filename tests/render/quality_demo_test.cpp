// Graphics quality and the sample's demo through the front door: the booted host, its Lua
// state and the preferences file, with the picture read back from the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness.h"
#include "lua_checks.h"
#include "platform/script/lua_state.h"
#include "assets/shader_manager.h"
#include "platform/graphics/graphics_device.h"
#include "render/game_quality_manager.h"
#include "render/hdr_manager.h"
#include "render/render_hooks.h"

namespace mavo::testing {
namespace {

namespace fs = std::filesystem;

/// The sample game after its start-up, with the checks in its Lua state; `require` reads the
/// game's scripts from its archive. The home screen is closed so that the world shows.
class GameTest : public ::testing::Test {
protected:
    // The old host goes before the managers are reset and the new one is built; the assignment
    // alone would build the new host while the old one still existed. With the same data folder a
    // second call acts as a restart, and scripts have to set their globals again in the new Lua
    // state.
    void Boot(const fs::path& data = {}) {
        game.reset();
        GameQualityManager::ResetInstance();
        HDRManager::ResetInstance();
        game = std::make_unique<Harness>(std::vector<std::string>{"sample/base", GeneratedMedia(), "sample/game"},
                                         std::vector<std::string>{}, 1.0 / 30, data);
        ASSERT_TRUE(FramesUntilStartedUp(*game));
        Run(kLuaChecks);
        Run("CloseModule('HomeUI')");
    }
    // A test that has already reset the game leaves an empty pointer, and resetting that again
    // does nothing. The quality and HDR managers go after the host that uses them.
    void TearDown() override {
        ShaderManager::ResetInstance();
        game.reset();
        GameQualityManager::ResetInstance();
        HDRManager::ResetInstance();
    }
    void Run(const std::string& code) {
        ASSERT_NE(LuaState::Main(), nullptr);
        RunLuaChecked(*LuaState::Main(), code);
    }
    std::unique_ptr<Harness> game;
};

TEST_F(GameTest, PresetsSetTheirBitsLevelsAndNotice) {
    Boot();
    // A first run again: no stored choice, and the manager made anew.
    Run("Engine.Preferences.DeleteAll()");
    // Booting has already put the manager through a first run, so its state must go along with the
    // preferences; the next use of ins builds it over empty ones.
    GameQualityManager::ResetInstance();
    // The masks follow from the values given: 0 becomes 8, 8 becomes 8 + 16 = 24 with the HDR bit,
    // and 2095 becomes 2095 + 16 = 2111. What is stored and announced is the value given, hence
    // 2095 in the notices but 2111 in quality. 5 is no preset, so it stays 5 and the engine level
    // stays at 0 from the preset before. Limiting shadow then adds its bit, 2, once: 5 + 2 = 7,
    // and the repeat leaves 7.
    Run(R"lua(
        local notices = {}
        LuaFacade.fnNotification = function(name, body) if name == "GAME_QUALITY_SET_CHANGE" then notices[#notices + 1] = body end end
        local q = GameQualityManager.ins
        -- The first run takes the highest preset.
        expectEq(8, q.quality, "mask after the first run")
        expectEq(0, q.autoQuality, "automatic choice")
        expectEq(1, Engine.Preferences.GetInt("Quality"), "first-run marker")
        expectEq(0, Engine.Preferences.GetInt("Game_Quality_Value"), "stored preset")
        expectEq(2, Engine.QualitySettings.GetQualityLevel(), "engine level")

        q:SetQuality(GameQualityType.QUALITY_TYPE_THIRD, QualitySetType.HANDLE_TYPE)
        expectEq(24, q.quality, "middle mask")
        expectEq(true, q:GetIsLimitItem(GameQualityItem.QUALITY_ITEM_LIMIT_HDR), "middle limits HDR")
        expectEq(1, Engine.QualitySettings.GetQualityLevel(), "middle level")
        q:SetQuality(GameQualityType.QUALITY_TYPE_MAX, QualitySetType.HANDLE_TYPE)
        expectEq(8, q.quality, "highest clears the HDR bit")

        q:SetQuality(GameQualityType.QUALITY_TYPE_MIN, QualitySetType.HANDLE_TYPE)
        expectEq(2111, q.quality, "lowest mask")
        expectEq(true, q:GetIsLimitItem(GameQualityItem.QUALITY_ITEM_OUT_LINE), "outline limited")
        expectEq(true, q:GetIsLimitItem(GameQualityItem.QUALITY_ITEM_SHADOW), "shadow limited")
        expectEq(0, Engine.QualitySettings.GetQualityLevel(), "lowest level")
        expectEq(0, q:GetQualityItemParam(GameQualityItem.QUALITY_ITEM_QUALITY), "lowest parameter")

        -- Not a preset: only the items' own changes run.
        q:SetQuality(5, QualitySetType.HANDLE_TYPE)
        expectEq(5, q.quality, "no preset bits")
        expectEq(0, Engine.QualitySettings.GetQualityLevel(), "level kept")
        expectEq("0,8,0,2095,5", table.concat(notices, ","), "notices carry the value given, the first run's too")
        expectEq(2095, GameQualityType.QUALITY_TYPE_MIN, "constant")

        -- One item: a second identical change does nothing; nothing is stored.
        q:SetQualityItem(GameQualityItem.QUALITY_ITEM_PPI, true)
        expectEq(5, q.quality, "already limited")
        q:SetQualityItem(GameQualityItem.QUALITY_ITEM_SHADOW, true)
        q:SetQualityItem(GameQualityItem.QUALITY_ITEM_SHADOW, true)
        expectEq(5 + 2, q.quality, "shadow once")
        expectEq(5, Engine.Preferences.GetInt("Game_Quality_Value"), "item changes are not stored")

        expectEq("", q:GetQualityName(24), "no name for a mask")
        local low = q:GetQualityColor(24)
        expectEq(55, math.floor(low.b * 255 + 0.5), "low colour for any other value")

        -- Frame rate: 0 and 1 choose, anything else is only stored.
        q:SetFps(1)
        expectEq(60, Engine.Application.targetFrameRate, "high rate")
        q:SetFps(2)
        expectEq(60, Engine.Application.targetFrameRate, "rate kept")
        expectEq(2, Engine.Preferences.GetInt("Game_Fps"), "stored type")
        q:SetHDRToggle(false)
        expectEq(false, Engine.QualitySettings.supportsHDR, "pipeline HDR off")
    )lua");
}

TEST_F(GameTest, AStoredValueThatIsNoPresetLeavesTheLevelAlone) {
    Boot();
    // The first-run marker is stored as well; without it the manager would take this for a first
    // run and choose the highest preset over the 7. Level 1 differs from the 2 that the parameter
    // reports, so a kept level can be told from an applied one.
    Run(R"lua(
        Engine.Preferences.SetInt("Quality", 1)
        Engine.Preferences.SetInt("Game_Quality_Value", 7)
        Engine.QualitySettings.SetQualityLevel(1)
    )lua");
    GameQualityManager::ResetInstance();  // made anew over the stored value
    Run(R"lua(
        local q = GameQualityManager.ins
        expectEq(7, q.quality, "mask")
        expectEq(2, q:GetQualityItemParam(GameQualityItem.QUALITY_ITEM_QUALITY), "parameter")
        expectEq(1, Engine.QualitySettings.GetQualityLevel(), "project's level")
    )lua");
}

// Reads four bytes per pixel. The screen is made the render target first, since a pass may have
// left a texture bound, and it stays so.
std::vector<uint8_t> ScreenPixels() {
    GraphicsDevice& d = GraphicsDevice::Instance();
    d.SetRenderTarget(nullptr);
    return d.ReadPixels(0, 0, d.screenWidth, d.screenHeight);
}

TEST_F(GameTest, TheScriptsSteerTheCameraEveryFrameUnlessTheSceneIsBusy) {
    Boot();
    // With the function taken away, the first frames must pass without remembering the miss;
    // otherwise the one defined later would not be called.
    Run(R"lua(
        calls = 0
        LuaPort_MainCameraPosMove = nil  -- the base scripts' empty one
        rig = Engine.SceneObject("CameraRig")
        controller = rig:AddComponent("CameraController")
    )lua");
    game->Frames(2);  // no steering function yet: looked up again each frame
    Run(R"lua(
        function LuaPort_MainCameraPosMove() calls = calls + 1 end
        controller:SteMovePos(Engine.Vector3(10, 0, 0))
    )lua");
    game->Frames(2);
    Run("expectEq(2, calls, 'called once a frame')");
    bool busy = true;
    // The hook captures a local by reference, so it has to be cleared before the test returns.
    RenderHooks::isSceneBusy = [&] { return busy; };
    game->Frames(3);
    RenderHooks::isSceneBusy = nullptr;
    // At 5.2 percent of the remaining way a frame, two frames bring the rig to about 1.01 of 10
    // and five bring it to 10 * (1 - 0.948^5), about 2.34. Passing 2 therefore shows that the
    // three busy frames moved it as well.
    Run(R"lua(
        expectEq(2, calls, "not called during a scene change")
        expectEq(true, rig.transform.position.x > 2, "the move went on")
    )lua");
}

/// The share of pixels that differ visibly between two pictures.
double Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // Alpha is left out. The bytes widen to int before the subtraction, so a darker pixel gives a
    // negative number for abs and does not wrap. A shift of 4 levels in each channel sums to 12
    // and is ignored; 5 in each sums to 15 and counts. The first picture's size is the divisor, so
    // it must not be empty.
    size_t changed = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
        changed += d > 12;
    }
    return static_cast<double>(changed) / static_cast<double>(a.size() / 4);
}

void SaveShot(const std::vector<uint8_t>& topDown, const std::string& name) {
    // Without the variable nothing is written. The screen size is read at the time of saving and
    // must still be the one the picture was taken at.
    if (const char* folder = std::getenv("MAVO_TEST_SCREENSHOTS")) {
        GraphicsDevice& d = GraphicsDevice::Instance();
        GraphicsDevice::WritePng(fs::path(folder) / (name + ".png"), d.screenWidth, d.screenHeight, topDown);
    }
}

TEST_F(GameTest, DemoCameraFollowsAndShakesAndEffectsSwitch) {
    Boot();
    Run("demo = require('demos.render').Start({ tour = false })");
    game->Frames(3);
    Run(R"lua(
        rig = CameraController.ins
        expectEq(false, IsNull(rig), "the rig's controller")
        local runner = Engine.SceneObject.Find("Runner")
        startGap = (rig.transform.position - (runner.transform.position + Engine.Vector3(0, 6, -9))).magnitude
    )lua");
    // 45 frames are 1.5 seconds of running. The rig covers a share of the remaining distance and
    // so trails a moving target, which is why the check allows a gap of up to 3 units.
    game->Frames(45);
    Run(R"lua(
        local runner = Engine.SceneObject.Find("Runner")
        local gap = (rig.transform.position - (runner.transform.position + Engine.Vector3(0, 6, -9))).magnitude
        expectEq(true, gap < 3, "the rig keeps up with the runner (" .. gap .. ")")
        demo.Shake()
    )lua");
    game->Frames(1);
    Run(R"lua(
        local offset = GameVars.mainCamera.transform.localPosition
        expectEq(true, offset.magnitude > 0.05, "the shake moves the main camera (" .. tostring(offset) .. " " .. tostring(CameraController.ins.cameraShake.isShaking) .. ")")
    )lua");
    game->Frames(40);
    Run("expectEq(0, GameVars.mainCamera.transform.localPosition.magnitude, 'back at rest')");
    // Rest the runner so that only the effects change the picture.
    Run("Engine.SceneObject.Find('Runner'):SetActive(false); rig:UpdateNeedMove(false)");
    game->Frames(2);
    auto plain = ScreenPixels();
    SaveShot(plain, "demo_plain");
    // The one plain picture serves all three effects, so each has to leave no trace when switched
    // off: a remnant would fail the zero check and also count toward the next effect's change.
    for (const char* effect : {"ImageEffect_Gray", "MobileBloom", "RadialBlur"}) {
        Run(std::string("demo.SetEffect('") + effect + "', true)");
        game->Frames(2);
        auto with = ScreenPixels();
        SaveShot(with, std::string("demo_") + effect);
        EXPECT_GT(Changed(plain, with), 0.005) << effect;
        Run(std::string("demo.SetEffect('") + effect + "', false)");
        game->Frames(2);
        EXPECT_EQ(Changed(plain, ScreenPixels()), 0) << effect << " switched off";
    }
}

/// The share of pixels whose three channels are within a few levels of each other.
double GreyShare(const std::vector<uint8_t>& picture) {
    // A spread of 3 between the highest and lowest channel forgives rounding: (76, 76, 78) counts
    // as grey, (80, 76, 76) does not. Black and white count too, so an ordinary picture can have a
    // share of its own.
    size_t grey = 0;
    for (size_t i = 0; i + 3 < picture.size(); i += 4) {
        int hi = std::max({picture[i], picture[i + 1], picture[i + 2]});
        int lo = std::min({picture[i], picture[i + 1], picture[i + 2]});
        grey += hi - lo <= 3;
    }
    return static_cast<double>(grey) / static_cast<double>(picture.size() / 4);
}

// Outside story mode the host leaves the main camera's post-processing off; an image effect
// that a script switches on, and the screen HDR effect that a stored setting brings back at
// start-up, draw all the same.
TEST_F(GameTest, ImageEffectsOnTheMainCameraDrawWithPostProcessingOff) {
    // The folder is emptied first, so that preferences from an earlier run cannot change the
    // start, and it is kept between the two Boot calls so that the second can read what was saved.
    fs::path data = mavo::testing::ScratchFolder("render-image-effects");
    fs::remove_all(data);
    Boot(data);
    Run(R"lua(
        demo = require('demos.render').Start({ tour = false })
        Engine.SceneObject.Find('Runner'):SetActive(false)
        GameVars.mainCamera.renderPostProcessing = false
    )lua");
    game->Frames(30);
    auto plain = ScreenPixels();
    Run(R"lua(
        grey = GameVars.mainCamera.sceneObject:AddComponent("ImageEffect_Gray")
        expectEq(true, grey:SetActive(true), "switched on")
    )lua");
    game->Frames(2);
    auto grey = ScreenPixels();
    SaveShot(grey, "image_effect_grey");
    EXPECT_GT(GreyShare(grey), 0.99);
    EXPECT_LT(GreyShare(plain), 0.5);
    Run("grey.enabled = false");
    game->Frames(2);
    EXPECT_EQ(Changed(plain, ScreenPixels()), 0);

    // Saved before the restart, because Boot destroys the running game and the next host takes
    // these values from the folder while starting up.
    Run(R"lua(
        Engine.Preferences.SetInt("GameQuality_HDR_Valid", 1)
        Engine.Preferences.SetInt("GameQuality_HDR_Level", 100)
        Engine.Preferences.Save()
    )lua");
    Boot(data);
    // The effect sits on the boot scene's main camera; a lit panel stands before it.
    Run(R"lua(
        local eye = GameVars.mainCamera.transform
        local panel = Engine.SceneObject("Panel")
        panel.transform.position = eye.position + eye.forward * 8
        panel.transform.rotation = eye.rotation
        panel.transform.localScale = Engine.Vector3(20, 20, 1)
        panel:AddComponent("Engine.MeshFilter").sharedMesh = Engine.Mesh.cube
        local material = Engine.Material(Engine.Shader.Find("Mavo/Unlit"))
        material.color = Engine.Color(0.9, 0.7, 0.4, 1)
        panel:AddComponent("Engine.MeshRenderer").sharedMaterial = material
        expectEq(false, GameVars.mainCamera.renderPostProcessing, "post-processing off")
    )lua");
    game->Frames(2);
    auto lifted = ScreenPixels();
    SaveShot(lifted, "image_effect_hdr");
    // The picture with the effect was taken first, so switching the effect off is the one change
    // between the two, and the difference is its lift on the picture.
    Run(R"lua(
        local hdr = GameVars.mainCamera.sceneObject:GetComponent("ImageEffect_Mul_HDR")
        expectEq(true, hdr.enabled, "the stored setting brought the effect back")
        hdr.enabled = false
    )lua");
    game->Frames(2);
    EXPECT_GT(Changed(ScreenPixels(), lifted), 0.05);
    game.reset();
    fs::remove_all(data);
}

TEST_F(GameTest, TheTourCyclesEffectsAndPresetsWithoutErrors) {
    Boot();
    LogLines logs;
    // The sink writes into a local, so it has to be taken off again before logs goes out of scope.
    Log::SetSink([&](LogLevel level, const std::string& line) { logs.emplace_back(level, line); });
    Run("demo = require('demos.render').Start({ slot = 3 })");
    // Eight slots (none, then each effect), then the next preset: two presets' worth.
    game->Frames(2 * 8 * 3 + 2);
    Log::SetSink(nullptr);
    EXPECT_EQ(CountLogLines(logs, LogLevel::Error, ""), 0);
    Run(R"lua(
        expectEq(0, demo.PresetLevel(), "the tour reached the lowest preset")
        expectEq(2095, Engine.Preferences.GetInt("Game_Quality_Value"), "and stored it")
    )lua");
}

TEST_F(GameTest, PresetsDifferOnScreenAndSurviveARestart) {
    fs::path data = mavo::testing::ScratchFolder("render-restart");
    fs::remove_all(data);
    Boot(data);
    Run("demo = require('demos.render').Start({ tour = false }); Engine.SceneObject.Find('Runner'):SetActive(false)");
    // Two seconds for the scene to settle with the runner switched off, so that the pictures
    // differ through the preset and not through movement.
    game->Frames(60);
    auto high = ScreenPixels();
    SaveShot(high, "preset_high");
    Run("demo.SetPreset(GameQualityType.QUALITY_TYPE_MIN)");
    game->Frames(2);
    auto low = ScreenPixels();
    SaveShot(low, "preset_low");
    EXPECT_GT(Changed(high, low), 0.01);  // fewer pixels drawn, no shadows

    // The stored value is 2095, and the new manager adds the HDR bit again to arrive at 2111. Had
    // the mask been stored, the restart would find a number that is no preset value and leave the
    // level alone.
    Boot(data);  // the same data folder: a restart
    Run(R"lua(
        demo = require('demos.render').Start({ tour = false })
        expectEq(0, demo.PresetLevel(), "the lowest preset came back")
        expectEq(2111, GameQualityManager.ins.quality, "its mask")
    )lua");
    game.reset();
    fs::remove_all(data);
}

}  // namespace
}  // namespace mavo::testing
