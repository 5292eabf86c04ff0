#pragma once
// `AvatarModelView`: builds a model file's node tree under its object, with its meshes,
// skins and materials: skinned meshes follow the bones made for the file's joints. Put on
// a view template's root (beside the animator), or made for a bare model file. Meshes and
// materials are made once per model file and shared by every view of it, so a keyword
// switched on one view's materials reaches every view of the same model.

#include <string>

#include "platform/content/model_data.h"
#include "platform/engine/component.h"

namespace mavo {

class AvatarModelView final : public Component {
public:
    static constexpr const char* kDefaultShader = "Mavo/Lit";

    Ref<ModelData> model;
    /// The shader of the made materials; the default lit shader when it is not known.
    std::string shader = kDefaultShader;

    void OnCreate() override;
    /// A copy already holds the copied nodes; only its skins need their copied bones.
    void CopyFrom(const Component& source, CloneMap& map) override;

    /// Builds the nodes under this object once.
    void Build();

private:
    bool built_ = false;
};

}  // namespace mavo
