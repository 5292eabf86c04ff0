/*
 * Numbers property names and keeps values in flat lists searched by that number. The name table is
 * one static map, so a name has the same id in each sheet for the life of the process. The typed
 * getters look a value up through Find, then convert between the kinds that make sense, or return
 * a fallback when the id is absent or holds another kind.
 */
#include "platform/graphics/shader_property.h"

#include <unordered_map>

namespace mavo {

namespace {
std::unordered_map<std::string, int>& Ids() {
    static std::unordered_map<std::string, int> ids;
    return ids;
}
}  // namespace

int PropertyToID(std::string_view name) {
    auto& ids = Ids();
    // The size is read before the insertion, so ids start at 1 and 0 is never given out; a known
    // name keeps its number.
    return ids.try_emplace(std::string(name), static_cast<int>(ids.size()) + 1).first->second;
}

void PropertySheet::Set(int id, ShaderValue value) {
    for (auto& [key, v] : entries_) {
        if (key == id) {
            v = std::move(value);
            return;
        }
    }
    entries_.emplace_back(id, std::move(value));
}

const ShaderValue* PropertySheet::Find(int id) const {
    for (const auto& [key, v] : entries_) {
        if (key == id) return &v;
    }
    return nullptr;
}

float PropertySheet::GetFloat(int id, float fallback) const {
    if (const ShaderValue* v = Find(id)) {
        if (auto* f = std::get_if<float>(v)) return *f;
        if (auto* x = std::get_if<Vector4>(v)) return x->x;
    }
    return fallback;
}

Vector4 PropertySheet::GetVector(int id, Vector4 fallback) const {
    if (const ShaderValue* v = Find(id)) {
        if (auto* x = std::get_if<Vector4>(v)) return *x;
        if (auto* c = std::get_if<Color>(v)) return {c->r, c->g, c->b, c->a};
        // A float 2.5 reads as (2.5, 0, 0, 0), and GetFloat takes x back out of a vector.
        if (auto* f = std::get_if<float>(v)) return {*f, 0, 0, 0};
    }
    return fallback;
}

Color PropertySheet::GetColor(int id, Color fallback) const {
    if (const ShaderValue* v = Find(id)) {
        if (auto* c = std::get_if<Color>(v)) return *c;
        if (auto* x = std::get_if<Vector4>(v)) return {x->x, x->y, x->z, x->w};
    }
    return fallback;
}

Matrix4x4 PropertySheet::GetMatrix(int id) const {
    if (const ShaderValue* v = Find(id)) {
        if (auto* m = std::get_if<Matrix4x4>(v)) return *m;
    }
    return Matrix4x4::identity();
}

Texture* PropertySheet::GetTexture(int id) const {
    if (const ShaderValue* v = Find(id)) {
        if (auto* t = std::get_if<Ref<Texture>>(v)) return t->Get();
    }
    return nullptr;
}

}  // namespace mavo
