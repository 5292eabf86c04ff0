#pragma once
// `MainCityEditorMode`: the entry of the map-editing program. It boots a reduced host (the
// global state, the module mediator, the UI layers, the shared bundles and the tables),
// sets the scene host's editor flag and enters its map without the scripts' help.

#include <functional>

#include "platform/engine/component.h"
#include "platform/runtime/link.h"
#include "platform/runtime/maths.h"

namespace mavo {

class SceneObject;

class MainCityEditorMode : public Behaviour {
public:
    int mapId = 99999;
    bool isShowDamageBox = true;

    /// Adds the start-up loader (scripts, shaders, tables) to `holder` and calls `started`
    /// once it has started the scripts; the start-up folder installs it.
    static inline Link<void(SceneObject& holder, std::function<void()> started)> addStartLoader{
        "MainCityEditorMode::addStartLoader"};

    void OnStart() override;
    /// The map row's "enterPos" {x, y} as (x, 0, y), or zero.
    Vector3 ReadBornPos() const;

private:
    void LoadDone();
    void ScriptsStarted();
};

}  // namespace mavo
