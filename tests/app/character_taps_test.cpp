// Taps on characters as a player makes them: the sample's fighters placed in its town and the
// figures of its animation plot, clicked through the engine's input, reach the scripts by id.

#include <string>

#include "character/base_character.h"
#include "character/scene_character_info_to_lua.h"
#include "core/game_vars.h"
#include "live_sample.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_root.h"
#include "platform/toolkit/ui_toolkit.h"
#include "platform/toolkit/ui_widget.h"
#include "scene/camera_on_click_control.h"

namespace mavo::testing {
namespace {

class CharacterTaps : public LiveSample {
protected:
    void SetUp() override {
        LiveSample::SetUp();
        if (HasFatalFailure()) return;
        // What the scripts hear, as a game script listens.
        game->Lua(R"(
            Heard = {}
            for _, name in ipairs({ "CHARACTER_CLICKED", "ANIMATION_CHARACTER_CLICKED" }) do
                Base.OnNotice(name, function(body) Heard[#Heard + 1] = name .. " " .. tostring(body) end)
            end
        )");
    }
    /// A tap where `camera` sees the point.
    void Tap(const Camera& camera, Vector3 world) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        Click({screen.x, screen.y});
    }
    std::string Heard() { return game->LuaText("table.concat(Heard, ', ')"); }
    /// The tour's walk: the town entered through the scene host, three fighters placed in it;
    /// the one standing still at the far side.
    BaseCharacter* Walk() {
        game->Lua("Walk = require('tour.stages'); WalkRun = Walk.Begin(Walk.Find('walk'))");
        EXPECT_TRUE(FramesUntil([&] { return game->LuaText("WalkRun.started ~= nil") == "true"; })) << errors;
        game->Frames(5);
        return SceneCharacterInfoToLua::GetCharacter(103);
    }
};

TEST_F(CharacterTaps, AFighterOfTheTownAndAFigureOfThePlotAreNamedToTheScripts) {
    BaseCharacter* standing = Walk();
    ASSERT_NE(standing, nullptr) << errors;
    Camera* main = GameVars::mainCamera.Get();
    ASSERT_NE(main, nullptr);
    Tap(*main, standing->transform().position() + Vector3(0, 1.2f, 0));
    EXPECT_EQ(Heard(), "CHARACTER_CLICKED 103") << errors;
    // Beside the fighters there is only the ground, which is no character.
    Tap(*main, standing->transform().position() + Vector3(2.5f, 0, 0));
    EXPECT_EQ(Heard(), "CHARACTER_CLICKED 103");
    game->Lua("Walk.End(WalkRun); Heard = {}");

    // The animation plot's figures stand on a stage of their own, seen by its own camera.
    game->Lua("Plot = require('demos.story_anim'); Plot.Start()");
    ASSERT_TRUE(FramesUntil([&] { return game->LuaText("Plot.Moving()") == "true"; })) << errors;
    SceneObject* stage = SceneObject::Find("AnimationModule");
    ASSERT_NE(stage, nullptr);
    SceneObject* camera = SceneObject::Find("AniCamera");
    ASSERT_TRUE(camera && camera->GetComponent<Camera>());
    Transform* things = stage->transform().Find("Things");
    ASSERT_TRUE(things && things->childCount() > 0);
    BaseCharacter* figure = things->GetChild(0).sceneObject().GetComponent<BaseCharacter>();
    ASSERT_TRUE(figure && figure->info);
    Tap(*camera->GetComponent<Camera>(), figure->transform().position() + Vector3(0, 1.2f, 0));
    EXPECT_EQ(Heard(), "ANIMATION_CHARACTER_CLICKED " + std::to_string(figure->info->id)) << errors;
}

TEST_F(CharacterTaps, AFighterSeenThroughACameraPictureIsNamedToTheScripts) {
    BaseCharacter* standing = Walk();
    ASSERT_NE(standing, nullptr) << errors;
    // A view as a window's template brings it: a screen-filling area over every other widget
    // and, beside it, the scene camera whose picture it shows, here close in front of the
    // fighter, so that the middle of the screen is the fighter's body in its picture alone.
    ASSERT_TRUE(GameVars::uiRoot);
    Ref<SceneObject> view = UIToolkit::AddChild(GameVars::uiRoot->sceneObject());
    view->SetName("PictureView");
    Ref<SceneObject> area = UIToolkit::AddChild(*view);
    UIWidget& widget = area->AddComponent<UIWidget>();
    widget.SetDepth(100);
    widget.SetDimensions(4000, 4000);
    area->AddComponent<UIBoxCollider>();
    widget.autoResizeBoxCollider = true;
    widget.ResizeCollider();
    CameraOnClickControl& control = area->AddComponent<CameraOnClickControl>();
    control.isFullScreen = true;
    Ref<SceneObject> rig = SceneObject::Create("PictureCamera");
    rig->transform().SetParent(&view->transform(), false);
    rig->AddComponent<Camera>();
    const Vector3 body = standing->transform().position() + Vector3(0, 0.5f, 0);
    rig->transform().SetPositionAndRotation(body - Vector3(0, 0, 4), Quaternion::identity());
    game->Frames(2);
    ASSERT_EQ(control.bindCamera.Get(), rig->GetComponent<Camera>()) << "the camera beside the area is bound";

    Click({Screen::width() / 2.0f, Screen::height() / 2.0f});
    EXPECT_EQ(Heard(), "CHARACTER_CLICKED 103") << errors;
    // Aside of the fighter the picture shows the far ground, which is no character.
    Click({Screen::width() * 0.1f, Screen::height() / 2.0f});
    EXPECT_EQ(Heard(), "CHARACTER_CLICKED 103") << errors;
}

}  // namespace
}  // namespace mavo::testing
