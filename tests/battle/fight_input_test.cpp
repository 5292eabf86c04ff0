// The fight's input pieces driven through the engine's input: picking, dragging and dropping
// fighters on the formation ground, and the on-screen stick. Also the afterimage fade.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "assets/shader_manager.h"
#include "battle/em_battle_model_control.h"
#include "battle/fight_control.h"
#include "battle/joystick.h"
#include "battle/shadow_thing.h"
#include "character/fight_character.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"
#include "platform/graphics/renderer.h"
#include "platform/toolkit/ui_box_collider.h"
#include "platform/toolkit/ui_camera.h"
#include "show_world.h"

namespace mavo::testing {
namespace {

// Plays the part of the player: world points are turned into screen points, the mouse or a finger
// is put there, and the press and click handlers are called as the interface toolkit would call
// them. Each move of the input is followed by a step, since the controls take it up as the frame
// runs. The formation tests read the picked fighter, its position and the notices; the stick tests
// read the angle and strength handed to a subscriber. The afterimage test borrows this fixture
// only for its world and its clock.
class Formation : public ShowWorld {
protected:
    void SetUp() override {
        ShowWorld::SetUp();
        Ref<SceneObject> screen = SceneObject::Create("FormationTouch");
        control = &screen->AddComponent<EmBattleModelControl>();
        screen_ = screen;
        Step();  // starts the control: it takes the main camera
    }
    // The depth is dropped, as the mouse has only a place on the screen.
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 p = mainCamera_->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Point(Vector2 at) {
        Input::MoveMouse(at);
        Step();
    }

    // Belongs to the object held in screen_, and is valid only as long as that object lives.
    EmBattleModelControl* control = nullptr;
    Ref<SceneObject> screen_;
};

TEST_F(Formation, FightersOfTheLockedRangeAreNeverPickedUp) {
    struct Case {
        uint32_t id;
        bool picked;
    };
    // Both ends of the range, 2000 and 3000, are locked; their outer neighbours 1999 and 3001 are
    // free.
    const Case cases[] = {{1999, true}, {2000, false}, {2500, false}, {3000, false}, {3001, true}};
    for (const Case& c : cases) {
        Lua("Fighter(" + std::to_string(c.id) + ", 1, 0, 0)");
        Step();
        // One unit above the ground, so the pointer is on the fighter's body and not at its feet.
        Point(ScreenOf({0, 1, 0}));
        control->OnPress(true);
        EXPECT_EQ(control->m_selectCharacter.Get() != nullptr, c.picked) << c.id;
        control->OnPress(false);
        // Every fighter stands on the same spot, so each has to be gone before the next one comes,
        // or the pointer could meet the wrong one.
        Lua("AppFacade.instance:SendNotification('SC_REMOVE_PLAYER_TO_SCENE', " + std::to_string(c.id) + ")");
        Step();
    }
}

TEST_F(Formation, APickedFighterFollowsTheGroundAfterATenthAndIsDroppedWithANotice) {
    Lua("Fighter(5, 1, 0, 0)");
    Step();
    Point(ScreenOf({0, 1, 0}));
    control->OnPress(true);
    ASSERT_NE(control->m_selectCharacter.Get(), nullptr);
    FightCharacter* fighter = FightControl::GetFightRole(5);
    Point(ScreenOf({4, 0, 4}));
    // Leaves out the height, so that only the place on the ground is compared.
    auto flat = [](Vector3 v) { return Vector3{v.x, 0, v.z}; };
    EXPECT_LT(Vector3::Distance(flat(fighter->transform().position()), Vector3::zero()), 0.01f)
        << "held for 0.1 s";
    // The single step above was too short to move the fighter; once the tenth is over it stands
    // under the pointer.
    Seconds(0.1);
    EXPECT_LT(Vector3::Distance(flat(fighter->transform().position()), {4, 0, 4}), 0.05f);

    // Above the ground's far edge the fighter is held at the edge.
    const Vector2 edge = ScreenOf({0, 0, 29.5f});
    // 30 pixels above a point close to the far edge the pointer is past the ground, so there is no
    // ground point under it to follow.
    Point({edge.x, edge.y + 30});
    EXPECT_GT(fighter->transform().position().z, 25) << "at the far edge, not left behind";
    // Empties the notices of the pick and the drag, so the next check sees the drop alone.
    Notices();
    control->OnPress(false);
    EXPECT_EQ(Notices(), "EM_BATTLE_DRAG_CHARACTER_END:5");
    control->OnPress(false);
    EXPECT_EQ(Notices(), "") << "a release without a pick sends nothing";
}

TEST_F(Formation, AClickReportsTheFighterAndTheGroundPoint) {
    // The callback is set from Lua, so this also shows that a script function can be given to the
    // control and gets a point from it.
    Lua(R"(
        Fighter(6, 1, 0, 0)
        Clicked = nil
        local control = Engine.SceneObject.Find("FormationTouch"):GetComponent(TypeOf(EmBattleModelControl))
        control.m_onClickAction = function(p) Clicked = p end
    )");
    Step();
    Point(ScreenOf({0, 1, 0}));
    Notices();
    control->OnClick();
    EXPECT_EQ(Notices(), "CHARACTER_CLICKED:6");
    EXPECT_EQ(LuaText("Clicked ~= nil"), "true");
}

// A stick of 100 by 100 units with a thumb, and a subscriber that writes down each report. The
// subscriber is static and captures this fixture, so TearDown takes it off before anything else
// goes.
class Stick : public ShowWorld {
protected:
    void SetUp() override {
        ShowWorld::SetUp();
        // Under the interface whose camera reads the input (the start-up's, when it made one).
        stickObject = SceneObject::Create("Stick");
        Transform* inputRoot = UICamera::list().front()->transform().parent();
        stickObject->transform().SetParent(inputRoot ? inputRoot : &uiRoot_->transform(), false);
        stickObject->SetLayer(stickObject->transform().parent()->sceneObject().layer());
        stickObject->AddComponent<UIBoxCollider>().size = {100, 100, 0};
        thumb = SceneObject::Create("Spr_Pre");
        thumb->transform().SetParent(&stickObject->transform(), false);
        stick = &stickObject->AddComponent<Joystick>();
        Joystick::Ev_JsCont = Joystick::JsControlModel([this](float angle, float strength) {
            reports.push_back({angle, strength});
        });
        Step();
        // Read after the step, because the stick has to start before its centre is known.
        centre = stick->ve2_center;
    }
    void TearDown() override {
        Joystick::Ev_JsCont = {};
        ShowWorld::TearDown();
    }
    void Finger(int id, Vector2 at, TouchPhase phase = TouchPhase::Moved) {
        Input::TouchEvent(id, at, phase);
        Step();
    }
    void TearDownFingers() { Input::Reset(); }
    // In pixels of the camera that draws the stick, so it can be compared with the centre and the
    // finger.
    Vector2 ThumbOnScreen() const {
        UICamera* camera = UICamera::list().front();
        return camera->WorldToScreenPoint(thumb->transform().position());
    }

    Ref<SceneObject> stickObject, thumb;
    Joystick* stick = nullptr;
    Vector2 centre;
    std::vector<std::pair<float, float>> reports;
};

TEST_F(Stick, AngleAndStrengthFromTheClaimedFinger) {
    // Kept from before the press, to compare with where the thumb lies after the release.
    const Vector3 rest = thumb->transform().position();
    // The press the toolkit sends for the finger that lands on the stick.
    stick->OnPress(true);
    // Angles run clockwise from straight up: right is 90, and (-30, -30) is -135. The strength is
    // the distance over 50 pixels, at most 1, so 20 pixels give 0.4 and 80 give 1.
    Finger(0, centre + Vector2{20, 0}, TouchPhase::Began);
    ASSERT_TRUE(stick->bool_InJoy);
    ASSERT_FALSE(reports.empty());
    EXPECT_NEAR(reports.back().first, 90, 0.01f);
    EXPECT_NEAR(reports.back().second, 0.4f, 0.001f);

    Finger(0, centre + Vector2{0, 80});
    EXPECT_NEAR(reports.back().first, 0, 0.01f);
    EXPECT_EQ(reports.back().second, 1);
    EXPECT_NEAR(ThumbOnScreen().y - centre.y, 40, 0.5f) << "the thumb stops 40 pixels out";
    Finger(0, centre + Vector2{-30, -30});
    EXPECT_NEAR(reports.back().first, -135, 0.01f);

    Finger(0, centre + Vector2{-30, -30}, TouchPhase::Ended);
    stick->OnPress(false);
    // A drag reports a strength from 0 to 1, so -1 can only mean the release.
    EXPECT_EQ(reports.back(), (std::pair<float, float>{0, -1})) << "released";
    EXPECT_EQ(stick->int_touchIndex, -1);
    EXPECT_LT(Vector3::Distance(thumb->transform().position(), rest), 0.001f) << "back where it was pressed";
}

TEST_F(Stick, ASecondFingerOnTheStickIsIgnored) {
    stick->OnPress(true);
    Finger(0, centre + Vector2{20, 0}, TouchPhase::Began);
    ASSERT_FALSE(reports.empty());
    // Straight down would be 180 degrees, so an angle still at 90 shows that this finger was not
    // read.
    Finger(1, centre + Vector2{0, -20}, TouchPhase::Began);
    EXPECT_NEAR(reports.back().first, 90, 0.01f) << "still the first finger's direction";
    Finger(0, centre + Vector2{0, 25});
    EXPECT_NEAR(reports.back().first, 0, 0.01f);
    EXPECT_NEAR(reports.back().second, 0.5f, 0.001f);
}

// With nobody to report to the stick does not even claim the finger: its index stays at -1.
TEST_F(Stick, WithoutASubscriberTheStickDoesNothing) {
    Joystick::Ev_JsCont = {};
    stick->OnPress(true);
    Finger(0, centre + Vector2{20, 0}, TouchPhase::Began);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(stick->int_touchIndex, -1);
}

TEST_F(Formation, AnAfterimageFadesOverItsLifeAndIsThenDestroyed) {
    ASSERT_TRUE(Preload(ShaderManager::commonBundle));
    // The item takes the afterimage shader when it is set up, so the shaders have to be ready
    // before that.
    ShaderManager::instance().ReadyShaders();
    ShadowThing& thing = ShadowThing::Create();
    thing.Reset();
    thing.lifeTime = 0.3f + 0.2f;
    // Keeps a hold on the object, so it can still be asked at the end whether it was destroyed.
    Ref<SceneObject> root(&thing.sceneObject());
    Ref<SceneObject> copy = SceneObject::Create("Body");
    copy->transform().SetParent(&root->transform(), false);
    copy->AddComponent<MeshFilter>().SetSharedMesh(Ref<Mesh>(&Mesh::Quad()));
    // Made without a shader, so the one found below can only have come from the afterimage.
    copy->AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create(nullptr).Get());
    Ref<ShadowItem> item = ShadowItem::Create("Body");
    item->gameObject = copy.Get();
    item->Init();
    thing.AddItem(item);
    // Taken after the item was added, so this is the material that the fade works on.
    Material* material = copy->GetComponent<Renderer>()->material();
    Ref<Shader> afterimage =
        ShaderManager::instance().LoadShader("Game/Alpha-NoLightAndColor", "Alpha-NoLightAndColor");
    ASSERT_TRUE(afterimage);
    EXPECT_EQ(material->shader(), afterimage.Get()) << "drawn with the afterimage shader";
    Seconds(0.25);
    // Half of the 0.5 s life has passed, so the alpha is near 0.5. It falls by 2 a second, and the
    // tolerance of 0.08 stands for 0.04 s of stepping.
    EXPECT_NEAR(material->GetColor("_Color").a, 0.5f, 0.08f);
    Seconds(0.3);
    EXPECT_TRUE(root->IsDestroyed());
}

}  // namespace
}  // namespace mavo::testing
