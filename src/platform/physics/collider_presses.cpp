/*
 * Turns the primary mouse button into messages on the collider under the pointer. Installing a ray
 * source also hooks `Process` into the input phase; from then on a button press looks up a
 * collider and remembers it, and the release reports back to that same collider. One shared state
 * holds the remembered collider and the ray buffer between calls.
 */
#include "platform/physics/collider_presses.h"

#include "platform/engine/frame_loop.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/box2d_world.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_2d.h"
#include "platform/runtime/link.h"

namespace mavo {

namespace {

// The cameras that a press is cast from belong to the drawing layer, which joins them here.
Link<void(Vector2, std::vector<PressRay>&)> raySource{"ColliderPresses::SetRaySource"};

struct PressState {
    bool installed = false;
    Handle<Component> pressed;
    std::vector<PressRay> rays;  // reused
};

PressState& State() {
    static PressState state;
    return state;
}

void Send(Component& collider, const char* message) {
    if (SceneObject* object = collider.SceneObjectOrNull()) {
        // Holds a reference while the handlers run, as one of them may destroy the object.
        Ref<SceneObject> keep(object);
        object->SendMessage(message);
    }
}

}  // namespace

void ColliderPresses::SetRaySource(RaySource source) {
    PressState& s = State();
    raySource = std::move(source);
    // A later call replaces the source but must not add a second phase, or each press would be
    // handled twice a frame.
    if (!s.installed) {
        s.installed = true;
        FrameLoop::Instance().AddPhase(FramePhase::Input, [] { Process(); }, "collider presses");
    }
}

Component* ColliderPresses::ColliderAt(Vector2 screenPoint) {
    PressState& s = State();
    if (!raySource) return nullptr;
    s.rays.clear();
    raySource(screenPoint, s.rays);
    // Order beats distance between rays: a hit on the first ray wins even if a later ray would
    // meet something closer.
    for (const PressRay& r : s.rays) {
        Component* best = nullptr;
        float bestDistance = r.distance;
        // Only worlds that exist are asked; a scene without 3D colliders makes none.
        if (BulletWorld::IfCreated()) {
            RaycastHit hit;
            if (Physics::Raycast(r.ray, hit, r.distance, r.layerMask)) {
                best = hit.collider.Get();
                bestDistance = hit.distance;
            }
        }
        if (Box2DWorld::IfCreated()) {
            // The 3D hit caps the 2D search. With a 3D hit at 8, a 2D hit at 5 replaces it, and so
            // does one at exactly 8.
            RaycastHit2D hit = Physics2D::GetRayIntersection(r.ray, bestDistance, r.layerMask);
            if (hit && hit.distance <= bestDistance) best = hit.collider.Get();
        }
        if (best) return best;
    }
    return nullptr;
}

void ColliderPresses::Process() {
    PressState& s = State();
    Vector3 mouse = Input::mousePosition();
    Vector2 point(mouse.x, mouse.y);
    if (Input::GetMouseButtonDown(0)) {
        Component* target = ColliderAt(point);
        // A press that misses stores null, so its release sends nothing, even over a collider.
        s.pressed = Handle<Component>(target);
        if (target) Send(*target, "OnMouseDown");
    }
    if (Input::GetMouseButtonUp(0)) {
        Component* pressed = s.pressed.Get();
        s.pressed.Reset();
        if (!pressed) return;
        // Looked up before "OnMouseUp" is sent, because that handler may move or disable the
        // collider.
        bool over = ColliderAt(point) == pressed;
        Send(*pressed, "OnMouseUp");
        if (over) Send(*pressed, "OnMouseUpAsButton");
    }
}

}  // namespace mavo
