#include "platform/engine/engine.h"

#include <array>

#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {
Routine DestroyLater(Ref<Object> object, float delay) {
    co_await WaitSeconds{delay};
    Destroy(object.Get());
}
}  // namespace

void Destroy(Object* object, float delay) {
    if (!object || object->IsDestroyed()) return;
    if (delay > 0) {
        StartRoutine(nullptr, DestroyLater(Ref<Object>(object), delay));
        return;
    }
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        if (o->IsDestroyPending()) return;
        o->MarkDestroyPending();
    } else if (dynamic_cast<Transform*>(object)) {
        throw ArgumentError("a transform cannot be destroyed; destroy its scene object");
    } else if (!dynamic_cast<Component*>(object)) {
        // Plain reference objects are freed when their last owner lets go.
        return;
    }
    FrameLoop::Instance().QueueDestroy(Ref<Object>(object));
}

void DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        o->DestroyNow();
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (SceneObject* owner = c->SceneObjectOrNull()) owner->RemoveComponentNow(*c);
    }
}

namespace {
Value RemapValue(const Value& value, const CloneMap& map) {
    Object* object = value.AsObject();
    if (!object) return value;
    if (map.Contains(object)) return Value(map.Remap(object));
    return value;
}

void CopyFields(const Component& from, Component& to, const CloneMap& map) {
    for (const MemberInfo* field : from.GetType().Fields()) {
        if (!field->get || !field->set || field->shape == FieldShape::Callback) continue;
        void* src = const_cast<Object*>(static_cast<const Object*>(&from));
        Value value = field->get(*field, src);
        if (field->shape == FieldShape::ObjectList) {
            if (auto* list = value.As<ListBase>()) {
                Ref<ListBase> copy = list->NewEmpty();
                for (int i = 0; i < list->Count(); ++i) copy->AddValue(RemapValue(list->GetValue(i), map));
                value = Value(copy);
            }
        } else {
            value = RemapValue(value, map);
        }
        field->set(*field, static_cast<Object*>(&to), value);
    }
}

Ref<SceneObject> CloneTree(const SceneObject& source, CloneMap& map, std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto clone = SceneObject::Create(source.name());
    clone->SetActive(false);
    clone->SetLayer(source.layer());
    clone->SetTag(source.tag());
    clone->hideFlags = source.hideFlags;
    Transform& t = clone->transform();
    t.SetLocalPositionAndRotation(source.transform().localPosition(), source.transform().localRotation());
    t.SetLocalScale(source.transform().localScale());
    map.Add(&source, clone.Get());
    map.Add(&source.transform(), &t);
    for (const auto& component : source.Components()) {
        if (component.Get() == &source.transform() || component->Lifecycle().destroyed) continue;
        Component& copy = clone->AddComponentSuspended(component->GetType());
        if (auto* b = dynamic_cast<const Behaviour*>(component.Get())) static_cast<Behaviour&>(copy).SetEnabled(b->enabled());
        map.Add(component.Get(), &copy);
        pairs.emplace_back(component.Get(), &copy);
    }
    for (const auto& child : source.transform().Children()) {
        if (child->IsDestroyed()) continue;
        Ref<SceneObject> childClone = CloneTree(*child, map, pairs);
        childClone->transform().SetParent(&t, false);
        childClone->SetActive(child->activeSelf());
    }
    return clone;
}
}  // namespace

namespace {
// The copy, wired and placed but still inactive, so that no callback has run yet.
Ref<SceneObject> CloneInactive(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    if (original.IsDestroyed()) throw NullReferenceError("cannot instantiate destroyed " + original.Describe());
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    Ref<SceneObject> clone = CloneTree(original, map, pairs);
    clone->SetName(original.name() + "(Clone)");
    for (auto& [from, to] : pairs) {
        CopyFields(*from, *to, map);
        try {
            to->CopyFrom(*from, map);
        } catch (const std::exception& e) {
            Log::Exception(to->Describe() + " clone: " + e.what());
        }
    }
    if (parent) clone->transform().SetParent(parent, worldPositionStays);
    return clone;
}
}  // namespace

Ref<SceneObject> Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    Ref<SceneObject> clone = CloneInactive(original, parent, worldPositionStays);
    // Callbacks run once the whole copy is wired: fields first, then OnCreate and OnEnable.
    clone->SetActive(original.activeSelf());
    return clone;
}

Ref<SceneObject> Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    Ref<SceneObject> clone = CloneInactive(original, parent, false);
    clone->transform().SetPositionAndRotation(position, rotation);
    clone->SetActive(original.activeSelf());
    return clone;
}

namespace {
std::array<std::string, 32>& LayerNames() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[5] = "UI";
        n[8] = "Layer8";
        n[30] = "MiniGame";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    auto& names = LayerNames();
    for (int i = 0; i < 32; ++i) {
        if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return "";
    return LayerNames()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) throw ArgumentError("layer " + std::to_string(layer) + " is outside 0..31");
    LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace mavo
