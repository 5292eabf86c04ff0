// Presses on colliders: input events in, messages by name out, through the frame loop.

#include <gtest/gtest.h>

#include "message_log.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collider_presses.h"

namespace mavo {
namespace {

using testing::MessageLog;

TEST(ColliderPresses, PressAndReleaseReachTheColliderUnderThePointer) {
    testing::RegisterMessageLog();
    // A camera looking along +z from z -10; 100 pixels to a unit.
    ColliderPresses::SetRaySource([](Vector2 p, std::vector<PressRay>& rays) {
        rays.push_back({Ray({p.x / 100, p.y / 100, -10}, Vector3::forward()), 100, -1});
    });
    auto pin = SceneObject::Create("Pin");
    pin->AddComponent<BoxCollider2D>().SetSize({1, 1});
    auto& pinLog = pin->AddComponent<MessageLog>();
    auto crate = SceneObject::Create("Crate");
    crate->transform().SetPosition({3, 0, 0});
    crate->AddComponent<BoxCollider>();
    auto& crateLog = crate->AddComponent<MessageLog>();
    auto frame = [] { FrameLoop::Instance().RunFrame(0.02); };

    Input::PressMouse(0, {10, 20});
    frame();
    EXPECT_EQ(pinLog.received, std::vector<std::string>{"OnMouseDown"});
    Input::ReleaseMouse(0, {15, 20});
    frame();
    EXPECT_EQ(pinLog.received, (std::vector<std::string>{"OnMouseDown", "OnMouseUp", "OnMouseUpAsButton"}));

    // Pressed on the crate, released away from it: up, but not as a button.
    Input::PressMouse(0, {300, 0});
    frame();
    Input::ReleaseMouse(0, {900, 0});
    frame();
    EXPECT_EQ(crateLog.received, (std::vector<std::string>{"OnMouseDown", "OnMouseUp"}));

    // Nothing under the pointer: nobody hears of it.
    Input::PressMouse(0, {-500, 0});
    frame();
    Input::ReleaseMouse(0, {10, 20});
    frame();
    EXPECT_EQ(pinLog.received.size(), 3u);
    EXPECT_EQ(ColliderPresses::ColliderAt({300, 0}), crate->GetComponent<BoxCollider>());
}

}  // namespace
}  // namespace mavo
