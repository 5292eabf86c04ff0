#pragma once
// Small scene tools for level designers: monster-point markers placed by clicking the
// ground, a renderer collector, and a placeholder that removes itself at start.

#include <vector>

#include "platform/content/prefab.h"
#include "platform/engine/component.h"

namespace mavo {

class Renderer;
class SceneObject;

class AutoMonsterPoint : public Behaviour {
public:
    Ref<Prefab> monster;
    std::vector<Handle<SceneObject>> monsters;

    /// Places a marker where the pointer's ray meets the ground; characters and name
    /// plates in the way cancel the click.
    void OnClick();
    /// Logs the world position of every live, active marker, then "Done".
    void DrawPoints();
    /// The text `DrawPoints` logs.
    std::string PointsText() const;
};

class RendererCollect : public Behaviour {
public:
    std::vector<Handle<Renderer>> renderList;
    void ColloctAll();
};

class AutoDestroySelf : public Behaviour {
public:
    void OnStart() override;
};

}  // namespace mavo
