#pragma once
// `EnvironmentColorControl`: a scene's ambient light, fog and camera far plane. Enabled
// controls stack; the one on top applies, and disabling it re-applies the one below (an
// empty stack leaves the last look in place).

#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

enum class EnvironmentModel : int { Skybox = 0, Gradient = 1, Color = 2 };

class EnvironmentColorControl final : public Behaviour {
public:
    void OnEnable() override;
    void OnStart() override;
    void Update() override;
    void OnDisable() override;

    /// Applies this control's settings now.
    void UpdateControl();
    void TestSetting() { UpdateControl(); }

    /// The enabled controls, last on top.
    static std::vector<Handle<EnvironmentColorControl>>& listEcc();

    EnvironmentModel ambientMode = EnvironmentModel::Color;
    Color ambientColor{0.5f, 0.5f, 0.5f, 1};
    Color equatorColor{0.5f, 0.5f, 0.5f, 1};
    Color groundColor{0.5f, 0.5f, 0.5f, 1};
    bool cameraFarOpen = false;
    float cameraClipFar = 500;
    Color cameraBackColor{0, 0, 0, 0};
    bool alwaysUpdate = false;
    bool isEditorFog = true;
    bool fog = false;
    Color fogColort = Color::white();
    float startDis = 5;
    float endDis = 50;
    bool ambientIntensityEnable = false;
    float ambientIntensity = 1;
};

}  // namespace mavo
