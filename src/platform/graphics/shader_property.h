#pragma once
// Property values that materials, property blocks and globals hold, keyed by property id.

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/graphics/texture.h"
#include "platform/runtime/maths.h"

namespace mavo {

enum class ShaderPropertyType { Float = 0, Vector = 1, Color = 2, Matrix = 3, Texture = 4 };

using ShaderValue = std::variant<float, Vector4, Color, Matrix4x4, Ref<Texture>>;

/// Names to small integers once, so lookups while drawing compare integers.
int PropertyToID(std::string_view name);

/// A small list of id → value, looked up linearly (a material has a handful).
class PropertySheet {
public:
    void Set(int id, ShaderValue value);
    const ShaderValue* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<std::pair<int, ShaderValue>>& entries() const { return entries_; }

    float GetFloat(int id, float fallback = 0) const;
    Vector4 GetVector(int id, Vector4 fallback = {}) const;
    Color GetColor(int id, Color fallback = {}) const;
    Matrix4x4 GetMatrix(int id) const;
    Texture* GetTexture(int id) const;

private:
    std::vector<std::pair<int, ShaderValue>> entries_;
};

}  // namespace mavo
