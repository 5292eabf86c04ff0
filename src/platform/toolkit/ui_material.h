#pragma once
// What the toolkit sets on a material: named vectors, floats, matrices and keywords.
//
// Draw calls own one of these as their dynamic material (clip ranges, the panel matrix);
// renderers drawn inside a panel expose theirs through `UIClippedRenderer` so a filter
// widget can clip them like the widgets around them. The drawing layer copies the values
// into its own materials when it draws.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/maths.h"
#include "platform/runtime/object.h"

namespace mavo {

/// Shader property names turned into small integers, once per name.
class UIShaderProperty {
public:
    static int PropertyToID(std::string_view name);
    static const std::string& NameOf(int id);
};

class UIMaterial : public Object {
public:
    explicit UIMaterial(std::string name = {}) : name(std::move(name)) {}

    std::string name;
    /// Identity of the shader it draws with (a graphics shader once wired; null for the default).
    Ref<Object> shader;
    int renderQueue = 3000;

    void SetVector(int id, Vector4 v) { Set(vectors_, id, v); }
    void SetVector(std::string_view name, Vector4 v) { SetVector(UIShaderProperty::PropertyToID(name), v); }
    void SetFloat(int id, float v) { Set(floats_, id, v); }
    void SetFloat(std::string_view name, float v) { SetFloat(UIShaderProperty::PropertyToID(name), v); }
    void SetMatrix(int id, const Matrix4x4& m) { Set(matrices_, id, m); }
    void SetMatrix(std::string_view name, const Matrix4x4& m) {
        SetMatrix(UIShaderProperty::PropertyToID(name), m);
    }
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);

    bool HasVector(std::string_view name) const {
        return Find(vectors_, UIShaderProperty::PropertyToID(name)) != nullptr;
    }
    Vector4 GetVector(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    Matrix4x4 GetMatrix(std::string_view name) const;
    bool IsKeywordEnabled(std::string_view keyword) const;

    /// Visits every value set, by property id; the drawing layer copies them into its material.
    template <class Vectors, class Floats, class Matrices>
    void ForEachValue(Vectors&& vectors, Floats&& floats, Matrices&& matrices) const {
        for (const auto& [id, v] : vectors_) vectors(id, v);
        for (const auto& [id, v] : floats_) floats(id, v);
        for (const auto& [id, v] : matrices_) matrices(id, v);
    }
    const std::vector<std::string>& keywords() const { return keywords_; }

    /// Bumped on every change that reaches the GPU; lets the drawing layer skip uploads.
    uint32_t version() const { return version_; }

private:
    template <class T>
    using Table = std::vector<std::pair<int, T>>;
    template <class T>
    static const T* Find(const Table<T>& table, int id) {
        for (const auto& [key, value] : table) {
            if (key == id) return &value;
        }
        return nullptr;
    }
    template <class T>
    void Set(Table<T>& table, int id, const T& v) {
        for (auto& [key, value] : table) {
            if (key == id) {
                if (!(value == v)) {
                    value = v;
                    ++version_;
                }
                return;
            }
        }
        table.emplace_back(id, v);
        ++version_;
    }

    Table<Vector4> vectors_;
    Table<float> floats_;
    Table<Matrix4x4> matrices_;
    std::vector<std::string> keywords_;
    uint32_t version_ = 1;
};

/// A renderer whose shared material a panel may clip (effects, models drawn between widgets).
class UIClippedRenderer {
public:
    virtual ~UIClippedRenderer() = default;
    /// The material shared by the renderer's instances, or null when it has none.
    virtual UIMaterial* sharedUIMaterial() = 0;
};

}  // namespace mavo
