#pragma once
// `Pentagon`: a five-axis radar chart. The filled chart is a mesh on the component's own
// object; its outline, a band `outLineSize` wide around the five axis points, is a mesh on `obj`.

#include <array>

#include "platform/engine/component.h"
#include "platform/graphics/texture.h"
#include "platform/runtime/maths.h"

namespace mavo {

class MeshRenderer;
class SceneObject;

class Pentagon : public Behaviour {
public:
    Handle<SceneObject> obj;
    Handle<MeshRenderer> m_meshRenderer;
    Ref<Texture> texture;
    Color mainColor{0.74f, 0.64f, 0.58f, 1};
    float outLineSize = 2;
    float rate1 = 0.5f, rate2 = 0.5f, rate3 = 0.5f, rate4 = 0.5f, rate5 = 0.5f;
    std::array<Vector3, 6> vec3List{};
    std::array<Vector3, 6> vec3OutLineList{};

    void UpdatePentagon();
    void UpdateDepth();
    void OnStart() override;

private:
    void BuildFill();
    void BuildOutline();
    Handle<MeshRenderer> mr;
};

}  // namespace mavo
