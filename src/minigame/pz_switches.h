#pragma once
// Switches: `PZ_Button` drives another mechanism (held open only while pressed when it is a
// long-touch button), `PZ_Repo` is a rope piece that holds a body until it is cut, and
// `PZ_TreasureChest` opens when the hero reaches the finish that carries it.

#include "minigame/pz_contrl.h"

namespace mavo {

class BoxCollider2D;
class PZ_Trigger;
class Rigidbody2D;
class SceneObject;
class SkeletonPlayer;

class PZ_Button : public PZ_Contrl {
public:
    Handle<PZ_Mechanism> mechanism;
    bool isLongTouch = false;
    Handle<SceneObject> objOpen;
    Handle<SceneObject> objClose;

    void SetIsOpen(bool value) override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnStart() override;
};

class PZ_Repo : public PZ_Contrl {
public:
    Handle<Rigidbody2D> body;
    Handle<BoxCollider2D> bodyBox;
    Handle<SceneObject> spt;

    /// True: only the rotation is frozen and the piece is solid and shown; false: frozen in
    /// place, no collider, hidden.
    void SetActive(bool value);
    void SetIsOpen(bool value) override;
    void OnStart() override;
};

class PZ_TreasureChest : public PZ_Contrl {
public:
    Handle<PZ_Trigger> trigger;
    Handle<SceneObject> objOpen;
    Handle<SceneObject> objClose;
    Handle<SkeletonPlayer> skeleton;

    void SetIsOpen(bool value) override;
    void OnStart() override;
};

}  // namespace mavo
