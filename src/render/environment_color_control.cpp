/*
 * Writes one control's look into the global render settings and keeps the enabled controls in a
 * shared list whose last entry is on top. Enabling applies the control and pushes it to the end;
 * disabling removes it and applies the new last one. Parts that a control has switched off keep
 * whatever was set before.
 */
#include "render/environment_color_control.h"

#include <algorithm>

#include "core/game_vars.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/render_settings.h"

namespace mavo {

std::vector<Handle<EnvironmentColorControl>>& EnvironmentColorControl::listEcc() {
    static std::vector<Handle<EnvironmentColorControl>> stack;
    return stack;
}

namespace {
void Forget(EnvironmentColorControl* control) {
    auto& stack = EnvironmentColorControl::listEcc();
    // Dead handles go as well, so OnDisable can dereference the entry at the back right after this
    // call.
    std::erase_if(stack, [&](const Handle<EnvironmentColorControl>& h) { return !h || h.Get() == control; });
}
}  // namespace

void EnvironmentColorControl::UpdateControl() {
    switch (ambientMode) {
        case EnvironmentModel::Skybox:
            RenderSettings::ambientMode = AmbientMode::Skybox;
            RenderSettings::ambientSkyColor = ambientColor;
            break;
        case EnvironmentModel::Gradient:
            RenderSettings::ambientMode = AmbientMode::Trilight;
            RenderSettings::ambientSkyColor = ambientColor;
            RenderSettings::ambientEquatorColor = equatorColor;
            RenderSettings::ambientGroundColor = groundColor;
            break;
        case EnvironmentModel::Color:
            RenderSettings::ambientMode = AmbientMode::Flat;
            RenderSettings::ambientLight = ambientColor;
            break;
    }
    // The background colour goes to the main camera only; the fight camera takes just the far
    // plane.
    if (cameraFarOpen) {
        if (Camera* main = GameVars::mainCamera.Get()) {
            main->backgroundColor = cameraBackColor;
            main->farClipPlane = cameraClipFar;
        }
        if (Camera* fight = GameVars::fightCamera.Get()) fight->farClipPlane = cameraClipFar;
    }
    if (isEditorFog) {
        RenderSettings::fog = fog;
        if (fog) {
            RenderSettings::fogMode = FogMode::Linear;
            RenderSettings::fogColor = fogColort;
            RenderSettings::fogStartDistance = startDis;
            RenderSettings::fogEndDistance = endDis;
        }
    }
    if (ambientIntensityEnable) RenderSettings::ambientIntensity = ambientIntensity;
}

void EnvironmentColorControl::OnEnable() {
    UpdateControl();
    // Removing first keeps one entry per control and moves a control that is enabled again to the
    // top.
    Forget(this);
    listEcc().push_back(this);
}

void EnvironmentColorControl::OnStart() { UpdateControl(); }

void EnvironmentColorControl::Update() {
    // A covered control must not write here, or it would replace the top one's look on every
    // update.
    if (alwaysUpdate && !listEcc().empty() && listEcc().back().Get() == this) UpdateControl();
}

void EnvironmentColorControl::OnDisable() {
    Forget(this);
    if (!listEcc().empty()) listEcc().back()->UpdateControl();
}

}  // namespace mavo
