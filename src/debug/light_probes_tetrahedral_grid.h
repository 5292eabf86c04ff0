#pragma once
// `LightProbesTetrahedralGrid`: generates light-probe positions around its object, either as
// stacked triangle lattices clipped to a cylinder (a small inner radius) or as rings of
// points between an inner and an outer radius. Placing the positions into the scene's probe
// data is an editing step outside the player; `Generate` keeps them in `lastPositions`.

#include <vector>

#include "platform/engine/component.h"
#include "platform/runtime/maths.h"

namespace mavo {

class LightProbesTetrahedralGrid : public Behaviour {
public:
    struct TriangleProps {
        float side = 0, halfSide = 0, height = 0, inscribedCircleRadius = 0, circumscribedCircleRadius = 0;
        TriangleProps() = default;
        explicit TriangleProps(float triangleSide);
    };

    static constexpr float kMinSide = 0.05f;
    static constexpr float kMinHeight = 0.05f;
    static constexpr float kMinInnerRadius = 0.1f;
    static constexpr unsigned kMinIterations = 4;

    float m_Side = 1.0f;
    float m_Radius = 5.0f;
    float m_InnerRadius = 0.1f;
    float m_Height = 2.0f;
    unsigned m_Levels = 3;
    TriangleProps m_TriangleProps;

    /// The positions of the last `Generate`, in the object's space.
    std::vector<Vector3> lastPositions;

    void Generate();
    void GenerateCylinder(const TriangleProps& props, float radius, float height, unsigned levels,
                          std::vector<Vector3>& outPositions) const;
    void GenerateRing(const TriangleProps& props, float radius, float innerRadius, float height, unsigned levels,
                      std::vector<Vector3>& outPositions) const;
    static void AttemptAdding(Vector3 position, Vector3 center, float distanceCutoffSquared,
                              std::vector<Vector3>& outPositions);
    unsigned CalculateCylinderIterations(const TriangleProps& props, float radius) const;
    /// Keeps the sizes valid after an edit: sides and heights stay above their minimum and
    /// the radius leaves room for the pattern in use.
    void OnValidate();

private:
    static float LevelHeight(unsigned level, unsigned levels, float height);
};

}  // namespace mavo
