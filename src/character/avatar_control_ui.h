#pragma once
// A model preview (or one equipment piece) under a UI parent, for the UI model widgets:
// plays a default action between the actions it is asked for.

#include <string>

#include "character/avatar_control.h"
#include "platform/runtime/maths.h"

namespace mavo {

class AvatarCellDisplay;

class AvatarControlUI final : public Object {
public:
    AvatarControlUI();
    ~AvatarControlUI() override;

    Ref<AvatarControl> m_avatarControl;
    Ref<AvatarCellDisplay> m_avatarCell;
    Handle<SceneObject> m_goRoot;
    Handle<SceneObject> m_atRoot;
    std::string defaultAction = "Stand";
    Callback<void(AvatarControlUI*)> fnLoaded;

    /// An "avatar_root" under `tfParent` holding a node named `modelId`; both take `angle`,
    /// so the model turns by it twice over.
    void CreateModel(const std::string& modelId, int hairId, Transform& tfParent, const std::string& aniId,
                     Vector3 angle, const std::string& action);
    void CreateModelByUrl(const std::string& url, Transform& tfParent, const std::string& aniId,
                          const std::string& action);
    void CreateCell(Transform& tfParent, int cellType, int dispId, Vector3 angle, const std::string& action);

    void PlayerAction(const std::string& action);
    void PlayDefaultAction(const std::string& action);
    void PlayDefaultAction();

    void SetScale(float scale);
    void SetPosition(Vector3 pos);
    void SetLocalPosition(Vector3 pos);
    Vector3 Pos() const;
    void SetRotation(Vector3 angle);
    void SetRotDelta(Vector3 delta);
    void SetRenderQ(int startRenderQ);
    void SetKeyword(const std::string& keyword, bool state);
    void SetAvatarCell(int type, int equipId);
    void Dispose();

    static constexpr float kModelFade = 0.15f;
    static constexpr float kCellFade = 0.3f;
};

}  // namespace mavo
