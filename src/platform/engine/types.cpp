// The engine as scripts, templates and cloning see it: module `Engine`.

#include "platform/engine/application.h"
#include "platform/engine/battery.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_types.h"
#include "platform/engine/input.h"
#include "platform/engine/preferences.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/runtime/async_operation.h"
#include "platform/runtime/collections.h"
#include "platform/runtime/text.h"
#include "platform/script/types.h"

namespace mavo {

namespace {

// Turns a type argument that may be null into a reference, so the lookups by type further down can
// dereference without testing. A script that passes nil gets an ArgumentError here, before
// SceneObject sees the call. The reference points at the same TypeInfo the caller passed in;
// nothing is copied.
const TypeInfo& Checked(const TypeInfo* type) {
    if (!type) throw ArgumentError("the component type is nil");
    return *type;
}

// Resolves a class name through the type registry for the GetComponent overloads that take a
// string. An unknown name throws with the name quoted in the message, so a misspelt class is
// reported as an error and can't be mistaken for a component that isn't attached. AddComponent by
// name doesn't come through here: it hands the string straight to SceneObject.
const TypeInfo& ByName(const std::string& name) {
    const TypeInfo* type = TypeRegistry::Instance().FindByName(name);
    if (!type) throw ArgumentError("unknown component type \"" + name + "\"");
    return *type;
}

// Guards the Instantiate overloads, which need a template to copy from. It throws
// NullReferenceError, where Checked and ByName throw ArgumentError, so a script that tells errors
// apart sees a nil template as a different case from a bad type. When a parent is given without a
// flag, Instantiate passes false for worldPositionStays, while SetParent without the flag passes
// true.
const SceneObject& NotNull(const SceneObject* object) {
    if (!object) throw NullReferenceError("cannot instantiate nil");
    return *object;
}

// Gives the first match or null, so an empty search result is not an error. The callers pass a
// temporary vector; that is fine because the pointer returned is copied out of it and refers to
// the component, not to the vector's storage.
Component* First(const std::vector<Component*>& found) { return found.empty() ? nullptr : found.front(); }

// Copies a search result into the list type that scripts work with. No matches give an empty list,
// never null, so a script can loop over the result without a nil test.
Ref<List<Ref<Component>>> ListOf(const std::vector<Component*>& found) {
    auto list = Make<List<Ref<Component>>>();
    // Search order is kept. Each raw pointer is wrapped in a Ref, the owning kind of pointer that
    // Transform also uses for its children, because the list outlives this call and a script may
    // hold on to it.
    for (Component* c : found) list->Add(Ref<Component>(c));
    return list;
}

// Registers the plain value types and the maths functions. A Property given one function has a
// getter and no setter; a Field is bound to the data member itself. Operators use the names of
// Lua's operator metamethods. Multiplication by a number is registered in both orders because C++
// treats them as separate functions: (1, 2) * 3 and 3 * (1, 2) both give (3, 6). Division takes
// the vector on the left only. The unary plus before each lambda turns it into a plain function
// pointer, which works only while the lambda captures nothing.
void RegisterMaths(Types& types) {
    types.Value<Vector2>("Engine.Vector2")
        .Constructor<>()
        .Constructor<float, float>()
        .Field("x", &Vector2::x)
        .Field("y", &Vector2::y)
        .Property("magnitude", &Vector2::Magnitude)
        .Property("sqrMagnitude", &Vector2::SqrMagnitude)
        .Property("normalized", &Vector2::Normalized)
        .Static("Distance", &Vector2::Distance)
        .Static("Dot", &Vector2::Dot)
        .Static("Lerp", &Vector2::Lerp)
        .StaticProperty("zero", +[] { return Vector2(); })
        .StaticProperty("one", +[] { return Vector2(1, 1); })
        .Static("__add", +[](Vector2 a, Vector2 b) { return a + b; })
        .Static("__sub", +[](Vector2 a, Vector2 b) { return a - b; })
        .Static("__mul", +[](Vector2 a, float s) { return a * s; })
        .Static("__mul", +[](float s, Vector2 a) { return a * s; })
        .Static("__div", +[](Vector2 a, float s) { return a / s; })
        .Static("__unm", +[](Vector2 a) { return -a; })
        .Method("ToString", +[](const Vector2& v) { return "(" + FormatNumber(v.x) + ", " + FormatNumber(v.y) + ")"; });

    // Follows the pattern of Vector2 with more functions. Set takes its vector by non-const
    // reference and assigns all three components in place, while the static Normalize takes a copy
    // and returns a new vector, leaving the caller's value as it was. The two-number constructor
    // leaves the third component to the C++ constructor.
    types.Value<Vector3>("Engine.Vector3")
        .Constructor<>()
        .Constructor<float, float>()
        .Constructor<float, float, float>()
        .Field("x", &Vector3::x)
        .Field("y", &Vector3::y)
        .Field("z", &Vector3::z)
        .Property("magnitude", &Vector3::Magnitude)
        .Property("sqrMagnitude", &Vector3::SqrMagnitude)
        .Property("normalized", &Vector3::Normalized)
        .Method("Set", +[](Vector3& v, float x, float y, float z) { v = {x, y, z}; })
        .Method("ToString", +[](const Vector3& v) {
            // Writes the components through FormatNumber, the same helper Vector2 uses, so both
            // types print numbers in one style, inside parentheses and separated by a comma and a
            // space.
            return "(" + FormatNumber(v.x) + ", " + FormatNumber(v.y) + ", " + FormatNumber(v.z) + ")";
        })
        .Static("Distance", &Vector3::Distance)
        .Static("Dot", &Vector3::Dot)
        .Static("Cross", &Vector3::Cross)
        .Static("Lerp", &Vector3::Lerp)
        .Static("LerpUnclamped", &Vector3::LerpUnclamped)
        .Static("MoveTowards", &Vector3::MoveTowards)
        .Static("Angle", &Vector3::Angle)
        .Static("Scale", &Vector3::Scale)
        .Static("Project", &Vector3::Project)
        .Static("ProjectOnPlane", &Vector3::ProjectOnPlane)
        .Static("Normalize", +[](Vector3 v) { return v.Normalized(); })
        .Static("Min", &Vector3::Min)
        .Static("Max", &Vector3::Max)
        .StaticProperty("zero", &Vector3::zero)
        .StaticProperty("one", &Vector3::one)
        .StaticProperty("up", &Vector3::up)
        .StaticProperty("down", &Vector3::down)
        .StaticProperty("left", &Vector3::left)
        .StaticProperty("right", &Vector3::right)
        .StaticProperty("forward", &Vector3::forward)
        .StaticProperty("back", &Vector3::back)
        .Static("__add", +[](Vector3 a, Vector3 b) { return a + b; })
        .Static("__sub", +[](Vector3 a, Vector3 b) { return a - b; })
        .Static("__mul", +[](Vector3 a, float s) { return a * s; })
        .Static("__mul", +[](float s, Vector3 a) { return a * s; })
        .Static("__div", +[](Vector3 a, float s) { return a / s; })
        .Static("__unm", +[](Vector3 a) { return -a; });

    // Carries data only: no operators or functions are registered for it. Matrix4x4's GetColumn
    // below returns one.
    types.Value<Vector4>("Engine.Vector4")
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("x", &Vector4::x)
        .Field("y", &Vector4::y)
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w);

    // The two multiplications do different things: quaternion times quaternion combines rotations,
    // quaternion times vector rotates the vector. The vector has to stand on the right, as no
    // entry takes it on the left. Euler and LookRotation go through lambdas because a bare pointer
    // to an overloaded function is ambiguous, and because a default argument, such as an up
    // vector, is not part of a function pointer's type; each script overload therefore spells out
    // its own argument list.
    types.Value<Quaternion>("Engine.Quaternion")
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w)
        .Property("eulerAngles", &Quaternion::EulerAngles)
        .Property("normalized", &Quaternion::Normalized)
        .StaticProperty("identity", &Quaternion::identity)
        .Static("Euler", +[](float x, float y, float z) { return Quaternion::Euler(x, y, z); })
        .Static("Euler", +[](Vector3 e) { return Quaternion::Euler(e); })
        .Static("AngleAxis", &Quaternion::AngleAxis)
        .Static("LookRotation", +[](Vector3 f) { return Quaternion::LookRotation(f); })
        .Static("LookRotation", +[](Vector3 f, Vector3 up) { return Quaternion::LookRotation(f, up); })
        .Static("FromToRotation", &Quaternion::FromToRotation)
        .Static("Inverse", &Quaternion::Inverse)
        .Static("Slerp", &Quaternion::Slerp)
        .Static("Lerp", &Quaternion::Lerp)
        .Static("RotateTowards", &Quaternion::RotateTowards)
        .Static("Angle", &Quaternion::Angle)
        .Static("Dot", &Quaternion::Dot)
        .Static("__mul", +[](Quaternion a, Quaternion b) { return a * b; })
        .Static("__mul", +[](Quaternion q, Vector3 v) { return q * v; });

    // Two colours can be multiplied or added, and a colour can be scaled by a number on its right.
    // Unlike the vectors, there is no entry with the number on the left. The named colours are
    // getters that produce a value on each read, so a script can't redefine them.
    types.Value<Color>("Engine.Color")
        .Constructor<>()
        .Constructor<float, float, float>()
        .Constructor<float, float, float, float>()
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .Static("Lerp", &Color::Lerp)
        .StaticProperty("white", &Color::white)
        .StaticProperty("black", &Color::black)
        .StaticProperty("clear", &Color::clear)
        .StaticProperty("red", &Color::red)
        .StaticProperty("green", &Color::green)
        .StaticProperty("blue", &Color::blue)
        .StaticProperty("yellow", &Color::yellow)
        .StaticProperty("gray", &Color::gray)
        .StaticProperty("magenta", &Color::magenta)
        .Static("__mul", +[](Color a, Color b) { return a * b; })
        .Static("__mul", +[](Color a, float s) { return a * s; })
        .Static("__add", +[](Color a, Color b) { return a + b; });

    // The four stored numbers are fields; the edges and the centre are registered with getters
    // alone. A script moves or resizes a rectangle through the fields, and the derived properties
    // follow.
    types.Value<Rect>("Engine.Rect")
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .Property("xMin", &Rect::xMin)
        .Property("yMin", &Rect::yMin)
        .Property("xMax", &Rect::xMax)
        .Property("yMax", &Rect::yMax)
        .Property("center", &Rect::center)
        .Method("Contains", &Rect::Contains)
        .Method("Overlaps", &Rect::Overlaps);

    // Centre and extents are the stored state; size, min and max are read-only here. Encapsulate
    // takes its Bounds by non-const reference, so it changes the value it is called on and returns
    // nothing. The lambda also settles which argument type scripts pass: a point.
    types.Value<Bounds>("Engine.Bounds")
        .Constructor<>()
        .Constructor<Vector3, Vector3>()
        .Field("center", &Bounds::center)
        .Field("extents", &Bounds::extents)
        .Property("size", &Bounds::size)
        .Property("min", &Bounds::min)
        .Property("max", &Bounds::max)
        .Method("Contains", &Bounds::Contains)
        .Method("Intersects", &Bounds::Intersects)
        .Method("Encapsulate", +[](Bounds& b, Vector3 p) { b.Encapsulate(p); });

    types.Value<Ray>("Engine.Ray")
        .Constructor<>()
        .Constructor<Vector3, Vector3>()
        .Field("origin", &Ray::origin)
        .Field("direction", &Ray::direction)
        .Method("GetPoint", &Ray::GetPoint);

    // The elements themselves are not registered as fields, so GetColumn is the way for a script
    // to read them one by one. The inverse and the transpose are properties that return a new
    // matrix and leave the original alone.
    types.Value<Matrix4x4>("Engine.Matrix4x4")
        .Constructor<>()
        .StaticProperty("identity", &Matrix4x4::identity)
        .Static("TRS", &Matrix4x4::TRS)
        .Method("MultiplyPoint", &Matrix4x4::MultiplyPoint)
        .Method("MultiplyPoint3x4", &Matrix4x4::MultiplyPoint3x4)
        .Method("MultiplyVector", &Matrix4x4::MultiplyVector)
        .Property("inverse", &Matrix4x4::Inverse)
        .Property("transpose", &Matrix4x4::Transpose)
        .Method("GetColumn", +[](const Matrix4x4& m, int c) {
            // The index comes from a script, so it is tested before it reaches the element access.
            // Valid columns are 0 to 3; both -1 and 4 throw, with the number in the message.
            if (c < 0 || c > 3) throw ArgumentError("column " + std::to_string(c) + " out of range");
            // The matrix is addressed as (row, column), so the row runs from 0 to 3 while the
            // column stays fixed: GetColumn(3) returns the elements (0, 3), (1, 3), (2, 3) and (3,
            // 3) in that order.
            return Vector4(m(0, c), m(1, c), m(2, c), m(3, c));
        })
        .Static("__mul", +[](const Matrix4x4& a, const Matrix4x4& b) { return a * b; });

    // A group of functions with no instance behind it. The three constants are wrapped in lambdas
    // because StaticProperty is given a getter function, not a value; with no setter they stay
    // constant for scripts.
    types.Statics("Engine.Mathf")
        .StaticProperty("PI", +[] { return Mathf::PI; })
        .StaticProperty("Deg2Rad", +[] { return Mathf::Deg2Rad; })
        .StaticProperty("Rad2Deg", +[] { return Mathf::Rad2Deg; })
        .Static("Clamp", &Mathf::Clamp)
        .Static("Clamp01", &Mathf::Clamp01)
        .Static("Lerp", &Mathf::Lerp)
        .Static("LerpUnclamped", &Mathf::LerpUnclamped)
        .Static("InverseLerp", &Mathf::InverseLerp)
        .Static("Repeat", &Mathf::Repeat)
        .Static("MoveTowards", &Mathf::MoveTowards)
        .Static("RoundToInt", &Mathf::RoundToInt)
        .Static("FloorToInt", &Mathf::FloorToInt)
        .Static("CeilToInt", &Mathf::CeilToInt)
        .Static("Approximately", &Mathf::Approximately);
}

// Registers the reference types, which scripts share with the engine instead of copying, and the
// module-level functions. Where a lambda is used in place of a member pointer, it usually picks
// one overload, fixes a default argument or turns a nil into a defined result. Each Names call
// belongs to the entry just above it and lists that entry's parameters in order, so an overload
// added in between would take the names away from the one they describe.
void RegisterObjects(Types& types) {
    types.Class<AsyncOperation>("Engine.AsyncOperation")
        .Property("isDone", &AsyncOperation::IsDone)
        .Property("progress", &AsyncOperation::Progress)
        .Field("priority", &AsyncOperation::priority)
        .Field("completed", &AsyncOperation::completed);

    // The strings are the names scripts use. They repeat the enumerator names, and a new flag
    // needs its own row here before a script can refer to it by name.
    types.Enum<HideFlags>("Engine.HideFlags", {{"None", HideFlags::None},
                                                {"HideInHierarchy", HideFlags::HideInHierarchy},
                                                {"HideInInspector", HideFlags::HideInInspector},
                                                {"DontSave", HideFlags::DontSave},
                                                {"NotEditable", HideFlags::NotEditable},
                                                {"HideAndDontSave", HideFlags::HideAndDontSave}});

    // Most entries forward to the owning scene object, so a script can write
    // component.GetComponent(...) without going through sceneObject first. The explicit reference
    // return types on sceneObject and transform matter: without them the lambda would deduce a
    // return by value and try to copy the engine object. Name and tag are read-only here and are
    // changed through the SceneObject entries. There is no constructor, as a component comes into
    // being through AddComponent on a scene object.
    types.Class<Component>("Engine.Component")
        .Property(
            "sceneObject", +[](Component& c) -> SceneObject& { return c.sceneObject(); })
        .Property(
            "transform", +[](Component& c) -> Transform& { return c.transform(); })
        .Property(
            "name", +[](Component& c) { return c.name(); })
        .Property("layer", &Component::layer)
        .Property(
            "tag", +[](Component& c) { return c.sceneObject().tag(); })
        .Method(
            "CompareTag",
            +[](Component& c, const std::string& tag) { return c.sceneObject().CompareTag(tag); })
        .Method(
            "GetComponent",
            +[](Component& c, const TypeInfo* type) { return c.sceneObject().GetComponent(Checked(type)); })
        .Names({"type"})
        .Method(
            "GetComponent",
            +[](Component& c, const std::string& name) { return c.sceneObject().GetComponent(ByName(name)); })
        .Names({"className"})
        .Method(
            "SendMessage", +[](Component& c, const std::string& name) { c.sceneObject().SendMessage(name); })
        .Method(
            "SendMessage",
            +[](Component& c, const std::string& name, Value arg) {
                // Wraps the single argument as a span of length one without allocating. The span
                // points at this lambda's own parameter, so it is valid only until the call
                // returns; a receiver that wants the value later has to copy it. The overload
                // without an argument leaves the argument list to the C++ default.
                c.sceneObject().SendMessage(name, std::span<const Value>(&arg, 1));
            })
        .Method("StopAllRoutines", &Component::StopAllRoutines);

    // The second template argument names the C++ base class, Component, which is registered just
    // above. Writes to enabled go through SetEnabled, so the engine can react to the change;
    // isActiveAndEnabled is a result and has no setter.
    types.Class<Behaviour, Component>("Engine.Behaviour")
        .Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled)
        .Property("isActiveAndEnabled", &Behaviour::IsActiveAndEnabled);

    // Placement is written through setters, so cached world values are never bypassed. Assigning
    // parent keeps the world placement: take a child at local (1, 0, 0) under an unrotated,
    // unscaled parent at (10, 0, 0). Setting parent to nil makes its local position (11, 0, 0),
    // while SetParent(nil, false) keeps (1, 0, 0) and the object jumps there. GetChild throws for
    // a bad index, but Find returns null for a path that leads nowhere. IsChildOf(nil) is false.
    // The watch functions and WorldVersion are not registered here.
    types.Class<Transform, Component>("Engine.Transform")
        .Property("position", &Transform::position, &Transform::SetPosition)
        .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property("rotation", &Transform::rotation, &Transform::SetRotation)
        .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
        .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
        .Property("lossyScale", &Transform::lossyScale)
        .Property("forward", &Transform::forward, &Transform::SetForward)
        .Property("right", &Transform::right)
        .Property("up", &Transform::up)
        .Property("localToWorldMatrix", &Transform::localToWorldMatrix)
        .Property("worldToLocalMatrix", &Transform::worldToLocalMatrix)
        .Property(
            "parent", &Transform::parent, +[](Transform& t, Transform* p) { t.SetParent(p, true); })
        .Property("childCount", &Transform::childCount)
        .Property(
            "root", +[](Transform& t) -> Transform& { return t.root(); })
        .Property(
            "hasChanged", +[](Transform& t) { return t.hasChanged; },
            +[](Transform& t, bool v) { t.hasChanged = v; })
        .Method(
            "SetParent", +[](Transform& t, Transform* p) { t.SetParent(p, true); })
        .Names({"parent"})
        .Method(
            "SetParent", +[](Transform& t, Transform* p, bool stays) { t.SetParent(p, stays); })
        .Names({"parent", "worldPositionStays"})
        .Method("GetChild", &Transform::GetChild)
        .Method("Find", &Transform::Find)
        .Names({"path"})
        .Method("TransformPoint", &Transform::TransformPoint)
        .Method(
            "TransformPoint",
            +[](Transform& t, float x, float y, float z) {
                // The braces build a Vector3 from the three numbers, so this overload gives the
                // same result as passing the vector, without the script having to create one.
                return t.TransformPoint({x, y, z});
            })
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
        .Method("TransformDirection", &Transform::TransformDirection)
        .Method("InverseTransformDirection", &Transform::InverseTransformDirection)
        .Method("TransformVector", &Transform::TransformVector)
        .Method("InverseTransformVector", &Transform::InverseTransformVector)
        .Method(
            "Translate", +[](Transform& t, Vector3 d) { t.Translate(d); })
        .Method(
            "Translate",
            +[](Transform& t, float x, float y, float z) {
                // Leaves worldSpace at its default of false, as does the vector overload above. A
                // script therefore moves an object along its local axes; for a world-space move it
                // changes position instead.
                t.Translate({x, y, z});
            })
        .Method(
            "Rotate", +[](Transform& t, Vector3 e) { t.Rotate(e); })
        .Method(
            "Rotate",
            +[](Transform& t, float x, float y, float z) {
                // The three numbers are Euler degrees about the local axes, since worldSpace again
                // keeps its default of false. Rotate(0, 90, 0) is a quarter turn about the
                // object's own second axis, whatever its parent's orientation.
                t.Rotate({x, y, z});
            })
        .Method("RotateAround", &Transform::RotateAround)
        .Method(
            "LookAt", +[](Transform& t, Vector3 target) { t.LookAt(target); })
        .Method(
            "LookAt",
            +[](Transform& t, Transform* target) {
                // The C++ overload takes a reference, so nil has to be caught before the
                // dereference. The target's world position is read once, at the time of the call;
                // the object doesn't go on following it. The up direction is the default,
                // Vector3::up().
                if (!target) throw NullReferenceError("LookAt: the target is nil");
                t.LookAt(*target);
            })
        .Method(
            "LookAt", +[](Transform& t, Vector3 target, Vector3 up) { t.LookAt(target, up); })
        .Method("SetPositionAndRotation", &Transform::SetPositionAndRotation)
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
        .Method(
            "IsChildOf", +[](Transform& t, Transform* other) { return other && t.IsChildOf(*other); })
        .Method("DetachChildren", &Transform::DetachChildren);

    // Scene objects can be created by scripts, with or without a name. The active state is split:
    // activeSelf and activeInHierarchy can only be read, and changes go through SetActive.
    // AddComponent returns a reference, so on success a script always gets the new component.
    // Passing a nil type throws in Checked, while a class name goes to SceneObject unresolved.
    types.Class<SceneObject>("Engine.SceneObject")
        .Constructor<>()
        .Constructor<std::string>()
        .Property("name", &SceneObject::name, &SceneObject::SetName)
        .Property("layer", &SceneObject::layer, &SceneObject::SetLayer)
        .Property("tag", &SceneObject::tag, &SceneObject::SetTag)
        .Property("activeSelf", &SceneObject::activeSelf)
        .Property("activeInHierarchy", &SceneObject::activeInHierarchy)
        .Property(
            "transform", +[](SceneObject& o) -> Transform& { return o.transform(); })
        .Property("scene", &SceneObject::scene)
        .Field("hideFlags", &SceneObject::hideFlags)
        .Method("SetActive", &SceneObject::SetActive)
        .Names({"active"})
        .Method(
            "CompareTag", +[](SceneObject& o, const std::string& tag) { return o.CompareTag(tag); })
        .Method(
            "AddComponent",
            +[](SceneObject& o, const TypeInfo* type) -> Component& { return o.AddComponent(Checked(type)); })
        .Names({"type"})
        .Method(
            "AddComponent",
            +[](SceneObject& o, const std::string& name) -> Component& { return o.AddComponent(name); })
        .Names({"className"})
        .Method(
            "GetComponent",
            +[](SceneObject& o, const TypeInfo* type) { return o.GetComponent(Checked(type)); })
        .Names({"type"})
        .Method(
            "GetComponent",
            +[](SceneObject& o, const std::string& name) { return o.GetComponent(ByName(name)); })
        .Names({"className"})
        .Method(
            "GetComponentInChildren",
            +[](SceneObject& o, const TypeInfo* type) {
                // Runs the full search and keeps the first match, so it costs as much as asking
                // for the whole list. The false leaves inactive objects out; a script that needs
                // them calls the overload with the flag. Null means nothing matched.
                return First(o.GetComponentsInChildren(Checked(type), false));
            })
        .Method(
            "GetComponentInChildren",
            +[](SceneObject& o, const TypeInfo* type, bool inactive) {
                // Same search with the caller's choice passed on: true also considers inactive
                // objects, which can change which match comes first.
                return First(o.GetComponentsInChildren(Checked(type), inactive));
            })
        .Method(
            "GetComponentsInChildren",
            +[](SceneObject& o, const TypeInfo* type) {
                // The default matches the singular form above: inactive objects are left out
                // unless the script asks for them.
                return ListOf(o.GetComponentsInChildren(Checked(type), false));
            })
        .Names({"type"})
        .Method(
            "GetComponentsInChildren",
            +[](SceneObject& o, const TypeInfo* type, bool inactive) {
                // Returns a new list on each call, so a script may sort it or remove entries
                // without touching the hierarchy.
                return ListOf(o.GetComponentsInChildren(Checked(type), inactive));
            })
        .Names({"type", "includeInactive"})
        .Method(
            "SendMessage", +[](SceneObject& o, const std::string& name) { o.SendMessage(name); })
        .Method(
            "SendMessage", +[](SceneObject& o, const std::string& name,
                               Value arg) { o.SendMessage(name, std::span<const Value>(&arg, 1)); })
        .Method(
            "SendMessageUpwards",
            +[](SceneObject& o, const std::string& name, Value arg) {
                // Unlike SendMessage, the upwards and broadcast forms are registered only with an
                // argument. As there, the span refers to the lambda's parameter and ends with the
                // call.
                o.SendMessageUpwards(name, std::span<const Value>(&arg, 1));
            })
        .Method(
            "BroadcastMessage", +[](SceneObject& o, const std::string& name,
                                    Value arg) { o.BroadcastMessage(name, std::span<const Value>(&arg, 1)); })
        .Static("Find", &SceneObject::Find)
        .Names({"name"})
        .Static("FindWithTag", &SceneObject::FindWithTag);

    // No constructor is registered, so scripts reach scenes through SceneManager. The build index
    // is bound as a field, while name, isLoaded and rootCount are getters alone.
    types.Class<Scene>("Engine.Scene")
        .Property("name", &Scene::name)
        .Property("isLoaded", &Scene::isLoaded)
        .Field("buildIndex", &Scene::buildIndex)
        .Property("rootCount", &Scene::rootCount)
        .Method("GetRootObjects", +[](Scene& s) {
            // A fresh list is filled on every call. It is a snapshot: adding or removing entries
            // doesn't alter the scene's roots, and objects created later don't appear in it.
            auto list = Make<List<Ref<SceneObject>>>();
            // Keeps the order in which the scene reports its roots and wraps each pointer in a
            // Ref, as ListOf does for components.
            for (SceneObject* o : s.GetRootObjects()) list->Add(Ref<SceneObject>(o));
            return list;
        });
    // Registered ahead of SceneManager, whose two-argument load functions take this enum.
    types.Enum<LoadSceneMode>("Engine.LoadSceneMode", {{"Single", LoadSceneMode::Single}, {"Additive", LoadSceneMode::Additive}});
    // Loading is registered once with a mode and once without; the short form leaves the mode to
    // the C++ default, which a function pointer could not carry. LoadScene returns nothing, while
    // the async forms pass back what the engine returns. SetActiveScene answers false for nil,
    // because the test stops before the dereference. GetActiveScene states its reference return
    // type so that the scene is not copied.
    types.Statics("Engine.SceneManager")
        .Static("GetActiveScene", +[]() -> Scene& { return SceneManager::GetActiveScene(); })
        .Static("SetActiveScene", +[](Scene* s) { return s && SceneManager::SetActiveScene(*s); })
        .StaticProperty("sceneCount", &SceneManager::sceneCount)
        .Static("GetSceneAt", &SceneManager::GetSceneAt)
        .Static("GetSceneByName", +[](const std::string& n) { return SceneManager::GetSceneByName(n); })
        .Static("LoadScene", +[](const std::string& n) { SceneManager::LoadScene(n); })
        .Static("LoadScene", +[](const std::string& n, LoadSceneMode m) { SceneManager::LoadScene(n, m); })
        .Static("LoadSceneAsync", +[](const std::string& n) { return SceneManager::LoadSceneAsync(n); })
        .Static("LoadSceneAsync", +[](const std::string& n, LoadSceneMode m) { return SceneManager::LoadSceneAsync(n, m); })
        .Static("UnloadSceneAsync", +[](const std::string& n) { return SceneManager::UnloadSceneAsync(n); });

    // Module-level functions: Engine.Destroy(object) and friends.
    types.Statics("Engine")
        .Static(
            "Destroy", +[](Object* o) { Destroy(o); })
        .Names({"object"})
        .Static(
            "Destroy", +[](Object* o, float delay) { Destroy(o, delay); })
        .Names({"object", "delaySeconds"})
        .Static(
            "DestroyImmediate", +[](Object* o) { DestroyImmediate(o); })
        .Static(
            "DontDestroyOnLoad",
            +[](SceneObject* o) {
                // A nil object is ignored here without an error, in contrast to Instantiate, which
                // throws. Destroy and DestroyImmediate make no test of their own and pass the
                // pointer on as it is, null included.
                if (o) SceneManager::DontDestroyOnLoad(*o);
            })
        .Static(
            "Instantiate", +[](SceneObject* o) { return Instantiate(NotNull(o)); })
        .Names({"template"})
        .Static(
            "Instantiate",
            +[](SceneObject* o, Transform* parent) { return Instantiate(NotNull(o), parent, false); })
        .Names({"template", "parent"})
        .Static(
            "Instantiate", +[](SceneObject* o, Transform* parent,
                               bool stays) { return Instantiate(NotNull(o), parent, stays); })
        .Names({"template", "parent", "worldPositionStays"})
        .Static(
            "Instantiate",
            +[](SceneObject* o, Vector3 p, Quaternion r) { return Instantiate(NotNull(o), p, r); })
        .Names({"template", "position", "rotation"});
}

// Registers the global state of the engine, the device and the application. There are three kinds
// of access: a getter alone is read-only, a getter with a setter lets the engine handle the write,
// and a StaticField is bound to the variable by address, so no accessor runs.
void RegisterFacts(Types& types) {
    // Only fixedDeltaTime, timeScale and maximumDeltaTime have setters. The other values are
    // results of the clock that a script can read but not move.
    types.Statics("Engine.Time")
        .StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
        .StaticProperty("time", &Time::time)
        .StaticProperty("unscaledTime", &Time::unscaledTime)
        .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup)
        .StaticProperty("fixedDeltaTime", &Time::fixedDeltaTime, &Time::SetFixedDeltaTime)
        .StaticProperty("fixedTime", &Time::fixedTime)
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .StaticProperty("frameCount", &Time::frameCount)
        .StaticProperty("maximumDeltaTime", &Time::maximumDeltaTime, &Time::SetMaximumDeltaTime);

    // Scripts should compare against these names, not numbers; a platform without a row here has
    // no name on the script side.
    types.Enum<RuntimePlatform>("Engine.RuntimePlatform", {{"Android", RuntimePlatform::Android},
                                                            {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
                                                            {"LinuxPlayer", RuntimePlatform::LinuxPlayer},
                                                            {"WindowsPlayer", RuntimePlatform::WindowsPlayer}});
    types.Enum<NetworkReachability>("Engine.NetworkReachability",
                                    {{"NotReachable", NetworkReachability::NotReachable},
                                     {"ReachableViaCarrierDataNetwork", NetworkReachability::ReachableViaCarrierDataNetwork},
                                     {"ReachableViaLocalAreaNetwork", NetworkReachability::ReachableViaLocalAreaNetwork}});
    // The path and version getters are lambdas with no declared return type, so they return by
    // value even if the wrapped function returns a reference. Quit without an argument means exit
    // code 0. The frame rate goes through a setter, while runInBackground is bound straight to its
    // variable.
    types.Statics("Engine.Application")
        .StaticProperty("platform", &Application::platform)
        .StaticProperty("dataPath", +[] { return Application::dataPath(); })
        .StaticProperty("streamingAssetsPath", +[] { return Application::streamingAssetsPath(); })
        .StaticProperty("persistentDataPath", +[] { return Application::persistentDataPath(); })
        .StaticProperty("temporaryCachePath", +[] { return Application::temporaryCachePath(); })
        .StaticProperty("version", +[] { return Application::version(); })
        .StaticProperty("identifier", +[] { return Application::identifier(); })
        .StaticProperty("targetFrameRate", &Application::targetFrameRate, &Application::SetTargetFrameRate)
        .StaticField("runInBackground", &Application::runInBackground)
        .StaticProperty("isPlaying", &Application::isPlaying)
        .StaticProperty("isMobilePlatform", &Application::isMobilePlatform)
        .StaticProperty("internetReachability", &Application::internetReachability)
        .Static("Quit", +[] { Application::Quit(0); })
        .Static("Quit", +[](int code) { Application::Quit(code); })
        .Static("OpenURL", &Application::OpenURL);

    // Size, density and safe area are read through functions at the time of the access, so a
    // script that stores them has to read them again to notice a change. Only sleepTimeout is
    // bound as a variable.
    types.Statics("Engine.Screen")
        .StaticProperty("width", &Screen::width)
        .StaticProperty("height", &Screen::height)
        .StaticProperty("dpi", &Screen::dpi)
        .StaticProperty("safeArea", &Screen::safeArea)
        .StaticField("sleepTimeout", &Screen::sleepTimeout);

    types.Enum<BatteryStatus>("Engine.BatteryStatus", {{"Unknown", BatteryStatus::Unknown},
                                                      {"Charging", BatteryStatus::Charging},
                                                      {"Discharging", BatteryStatus::Discharging},
                                                      {"NotCharging", BatteryStatus::NotCharging},
                                                      {"Full", BatteryStatus::Full}});
    // Both values are getters alone; status is reported with the names of the enum registered just
    // above.
    types.Statics("Engine.Battery")
        .StaticProperty("level", &Battery::level)
        .StaticProperty("status", &Battery::status);
    // Everything is read through a getter except deviceName, which is bound to a static variable.
    types.Statics("Engine.SystemInfo")
        .StaticProperty("processorFrequency", &SystemInfo::processorFrequency)
        .StaticProperty("processorCount", &SystemInfo::processorCount)
        .StaticProperty("systemMemorySize", &SystemInfo::systemMemorySize)
        .StaticProperty("deviceUniqueIdentifier", &SystemInfo::deviceUniqueIdentifier)
        .StaticProperty("deviceModel", &SystemInfo::deviceModel)
        .StaticProperty("operatingSystem", &SystemInfo::operatingSystem)
        .StaticField("deviceName", &SystemInfo::deviceName);

    // Range has an integer and a floating-point form, and they reach different C++ functions. The
    // second accepts doubles and narrows both bounds to float before the call, so bounds beyond
    // float's precision shift: 16777217.0 becomes 16777216.
    types.Statics("Engine.Random")
        .Static("InitState", &Random::InitState)
        .Static("Range", +[](int a, int b) { return Random::Range(a, b); })
        .Static("Range", +[](double a, double b) { return Random::Range(float(a), float(b)); })
        .StaticProperty("value", &Random::value);

    // Each getter exists with and without a fallback. The short form calls the C++ function with
    // the key alone, so its default applies; the long form passes the script's own value. Lambdas
    // are needed because a default argument is lost when a function is bound by pointer. To tell a
    // stored value from a fallback that happens to be equal, a script calls HasKey.
    types.Statics("Engine.Preferences")
        .Static(
            "GetInt", +[](const std::string& k) { return Preferences::GetInt(k); })
        .Static(
            "GetInt", +[](const std::string& k, int d) { return Preferences::GetInt(k, d); })
        .Static(
            "GetFloat", +[](const std::string& k) { return Preferences::GetFloat(k); })
        .Static(
            "GetFloat", +[](const std::string& k, float d) { return Preferences::GetFloat(k, d); })
        .Static(
            "GetString", +[](const std::string& k) { return Preferences::GetString(k); })
        .Names({"key"})
        .Static(
            "GetString",
            +[](const std::string& k, const std::string& d) { return Preferences::GetString(k, d); })
        .Names({"key", "fallback"})
        .Static(
            "SetInt", +[](const std::string& k, int v) { Preferences::SetInt(k, v); })
        .Static(
            "SetFloat", +[](const std::string& k, float v) { Preferences::SetFloat(k, v); })
        .Static(
            "SetString", +[](const std::string& k, const std::string& v) { Preferences::SetString(k, v); })
        .Static(
            "HasKey", +[](const std::string& k) { return Preferences::HasKey(k); })
        .Static(
            "DeleteKey", +[](const std::string& k) { Preferences::DeleteKey(k); })
        .Static("DeleteAll", &Preferences::DeleteAll)
        .Static("Save", &Preferences::Save);

    // Translates between layer names and layer numbers in both directions. SceneObject's layer
    // property works with the C++ layer value, so a script that knows only the name converts it
    // here first.
    types.Statics("Engine.LayerMask")
        .Static(
            "NameToLayer", +[](const std::string& n) { return LayerMask::NameToLayer(n); })
        .Names({"layerName"})
        .Static("LayerToName", &LayerMask::LayerToName);
}

// Registers the key and touch types first, then the functions that read input. Scripts poll:
// nothing here registers a callback.
void RegisterInput(Types& types) {
    // The table is written out by hand, one row per key, with the string equal to the enumerator's
    // name. A key added to the C++ enum stays without a script name until it gets a row, and a
    // string that is changed breaks scripts that use the old one.
    types.Enum<KeyCode>("Engine.KeyCode",
                        {{"None", KeyCode::None}, {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
                         {"Return", KeyCode::Return}, {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space},
                         {"Alpha0", KeyCode::Alpha0}, {"Alpha1", KeyCode::Alpha1}, {"Alpha2", KeyCode::Alpha2},
                         {"Alpha3", KeyCode::Alpha3}, {"Alpha4", KeyCode::Alpha4}, {"Alpha5", KeyCode::Alpha5},
                         {"Alpha6", KeyCode::Alpha6}, {"Alpha7", KeyCode::Alpha7}, {"Alpha8", KeyCode::Alpha8},
                         {"Alpha9", KeyCode::Alpha9}, {"A", KeyCode::A}, {"B", KeyCode::B}, {"C", KeyCode::C},
                         {"D", KeyCode::D}, {"E", KeyCode::E}, {"F", KeyCode::F}, {"G", KeyCode::G}, {"H", KeyCode::H},
                         {"I", KeyCode::I}, {"J", KeyCode::J}, {"K", KeyCode::K}, {"L", KeyCode::L}, {"M", KeyCode::M},
                         {"N", KeyCode::N}, {"O", KeyCode::O}, {"P", KeyCode::P}, {"Q", KeyCode::Q}, {"R", KeyCode::R},
                         {"S", KeyCode::S}, {"T", KeyCode::T}, {"U", KeyCode::U}, {"V", KeyCode::V}, {"W", KeyCode::W},
                         {"X", KeyCode::X}, {"Y", KeyCode::Y}, {"Z", KeyCode::Z}, {"Delete", KeyCode::Delete},
                         {"UpArrow", KeyCode::UpArrow}, {"DownArrow", KeyCode::DownArrow},
                         {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow}, {"F1", KeyCode::F1},
                         {"F2", KeyCode::F2}, {"F3", KeyCode::F3}, {"F4", KeyCode::F4}, {"F5", KeyCode::F5},
                         {"F6", KeyCode::F6}, {"F7", KeyCode::F7}, {"F8", KeyCode::F8}, {"F9", KeyCode::F9},
                         {"F10", KeyCode::F10}, {"F11", KeyCode::F11}, {"F12", KeyCode::F12},
                         {"RightShift", KeyCode::RightShift}, {"LeftShift", KeyCode::LeftShift},
                         {"RightControl", KeyCode::RightControl}, {"LeftControl", KeyCode::LeftControl},
                         {"RightAlt", KeyCode::RightAlt}, {"LeftAlt", KeyCode::LeftAlt}, {"Mouse0", KeyCode::Mouse0},
                         {"Mouse1", KeyCode::Mouse1}, {"Mouse2", KeyCode::Mouse2}});
    types.Enum<TouchPhase>("Engine.TouchPhase", {{"Began", TouchPhase::Began},
                                                  {"Moved", TouchPhase::Moved},
                                                  {"Stationary", TouchPhase::Stationary},
                                                  {"Ended", TouchPhase::Ended},
                                                  {"Canceled", TouchPhase::Canceled}});
    // A value type with no registered constructor: scripts get touches from Input.GetTouch. The
    // phase field uses the TouchPhase names registered just above.
    types.Value<Touch>("Engine.Touch")
        .Field("fingerId", &Touch::fingerId)
        .Field("position", &Touch::position)
        .Field("deltaPosition", &Touch::deltaPosition)
        .Field("phase", &Touch::phase)
        .Field("tapCount", &Touch::tapCount);
    // State is exposed through functions and getters, so scripts can't overwrite it; the
    // exceptions are multiTouchEnabled and gyroEnabled, which are bound to their variables as
    // switches. GetAxis takes the axis by name, and its lambda fixes the argument as a
    // std::string.
    types.Statics("Engine.Input")
        .Static("GetKey", &Input::GetKey)
        .Static("GetKeyDown", &Input::GetKeyDown)
        .Names({"key"})
        .Static("GetKeyUp", &Input::GetKeyUp)
        .Static("GetMouseButton", &Input::GetMouseButton)
        .Static("GetMouseButtonDown", &Input::GetMouseButtonDown)
        .Static("GetMouseButtonUp", &Input::GetMouseButtonUp)
        .StaticProperty("mousePosition", &Input::mousePosition)
        .StaticProperty("mouseScrollDelta", &Input::mouseScrollDelta)
        .StaticProperty("touchCount", &Input::touchCount)
        .Static("GetTouch", &Input::GetTouch)
        .StaticProperty("anyKey", &Input::anyKey)
        .StaticProperty("anyKeyDown", &Input::anyKeyDown)
        .Static(
            "GetAxis", +[](const std::string& n) { return Input::GetAxis(n); })
        .StaticProperty(
            "inputString", +[] { return Input::inputString(); })
        .StaticField("multiTouchEnabled", &Input::multiTouchEnabled)
        .StaticField("gyroEnabled", &Input::gyroEnabled)
        .StaticProperty("gyroRotationRate", &Input::gyroRotationRate)
        .StaticProperty("gyroAttitude", &Input::gyroAttitude);
}

}  // namespace

// The one function here that other source files can call; the helpers above sit in an unnamed
// namespace. It fills the Types object it is given and keeps no state of its own.
void RegisterEngineTypes(Types& types) {
    // The value types go in first, so that they are present when the later groups register members
    // that use them, such as Transform's Vector3 properties or Bounds built from two vectors.
    RegisterMaths(types);
    // Within this group too, bases come before derived classes: Component, then Behaviour and
    // Transform. A new component type belongs after the class it names as its base.
    RegisterObjects(types);
    RegisterFacts(types);
    RegisterInput(types);
}

}  // namespace mavo
