#pragma once
// `PZ_GameManager`: the flow of the stand-alone harness: title screen, level list, a level.

#include "platform/engine/component.h"

namespace mavo {

class PZ_GameManager : public Behaviour {
public:
    static inline Handle<PZ_GameManager> _instance;
    static PZ_GameManager* Instance() { return _instance.Get(); }

    void GameStart(int id);
    void GameExit();
    void GameFinish(bool isSuccess);

    void OnCreate() override { _instance = Handle<PZ_GameManager>(this); }
    void OnStart() override;
};

/// Sets the mini-game camera's orthographic size from the UI root's active height, once.
class PZ_CameraZoomBySize : public Behaviour {
public:
    float devWidth = 7.2f;
    float devHeight = 14.4f;

    void OnStart() override;
};

}  // namespace mavo
