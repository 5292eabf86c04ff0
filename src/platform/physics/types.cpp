// Type tables of the physics folder: what templates, creation by name and scripts see.
// Colliders, the character controller and rigid bodies are bound into Lua on first use.

#include "platform/engine/scene_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collider_presses.h"
#include "platform/physics/joint_2d.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_bake.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/register_types.h"
#include "platform/script/lua_ref.h"
#include "platform/script/types.h"

namespace mavo {

namespace {

// Bakes triangles given as a Lua array of points and a Lua array of indices (three a
// triangle, counted from 0) and makes the result the active mesh; false when nothing is
// walkable. For content built by a script rather than shipped baked.
bool BakeFromLua(const LuaTableRef& points, const LuaTableRef& triangles) {
    std::vector<Vector3> vertices;
    // Lua arrays count from 1 while the values in the index array count from 0, so index 0 means
    // the first point, at Lua position 1.
    for (int i = 1; i <= points.Length(); ++i) vertices.push_back(points.GetAt<Vector3>(i));
    std::vector<uint32_t> indices;
    for (int i = 1; i <= triangles.Length(); ++i) indices.push_back(triangles.GetAt<uint32_t>(i));
    std::vector<uint8_t> bytes = BakeNavMesh(vertices, indices);
    // An empty bake returns before Load, so a failed call does not replace the mesh that was
    // active.
    if (bytes.empty()) return false;
    NavMesh::Load(bytes);
    return true;
}

// Binds the 3D side: enums, hit and contact types, colliders, the controller, the body and last
// the static queries. A base is registered ahead of the types that name it, as Collider is here;
// Behaviour and Component have to be known already from the engine's own tables.
void Register3D(Types& types) {
    // The query defaults further down pass a plain 0 for this enum, so renumbering it would change
    // what a script gets when it leaves the argument out.
    types.Enum<QueryTriggerInteraction>("Engine.QueryTriggerInteraction", {{"UseGlobal", QueryTriggerInteraction::UseGlobal},
                                                                            {"Ignore", QueryTriggerInteraction::Ignore},
                                                                            {"Collide", QueryTriggerInteraction::Collide}});
    types.Enum<CollisionFlags>("Engine.CollisionFlags", {{"None", CollisionFlags::None},
                                                         {"Sides", CollisionFlags::Sides},
                                                         {"Above", CollisionFlags::Above},
                                                         {"Below", CollisionFlags::Below}});
    // In Rigidbody::AddForce the effect of Force and Impulse depends on the mass, while
    // Acceleration and VelocityChange move light and heavy bodies alike. AddForce and AddTorque
    // default to the number 0 in their tables below, so the numbering matters here too.
    types.Enum<ForceMode>("Engine.ForceMode", {{"Force", ForceMode::Force},
                                               {"Impulse", ForceMode::Impulse},
                                               {"VelocityChange", ForceMode::VelocityChange},
                                               {"Acceleration", ForceMode::Acceleration}});
    types.Enum<RigidbodyConstraints>("Engine.RigidbodyConstraints", {{"None", RigidbodyConstraints::None},
                                                                     {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                                                     {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                                                     {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                                                     {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                                                     {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                                                     {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                                                     {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                                                     {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                                                     {"FreezeAll", RigidbodyConstraints::FreezeAll}});

    // The constructor lets a script make an empty hit, which the Raycast forms below take by
    // reference to fill. The body and transform are properties without a setter, unlike the plain
    // fields beside them.
    types.Value<RaycastHit>("Engine.RaycastHit")
        .Constructor<>()
        .Field("point", &RaycastHit::point)
        .Field("normal", &RaycastHit::normal)
        .Field("distance", &RaycastHit::distance)
        .Field("collider", &RaycastHit::collider)
        .Property("rigidbody", &RaycastHit::rigidbody)
        .Property("transform", &RaycastHit::transform);
    // No constructor is listed, so this table gives scripts no way to make a contact of their own.
    types.Value<ContactPoint>("Engine.ContactPoint")
        .Field("point", &ContactPoint::point)
        .Field("normal", &ContactPoint::normal)
        .Field("separation", &ContactPoint::separation);
    // The script name gameObject maps to the C++ member sceneObject. Single contacts are reached
    // by GetContact together with contactCount.
    types.Class<Collision>("Engine.Collision")
        .Field("collider", &Collision::collider)
        .Field("relativeVelocity", &Collision::relativeVelocity)
        .Property("rigidbody", &Collision::rigidbody)
        .Property("transform", &Collision::transform)
        .Property("gameObject", &Collision::sceneObject)
        .Property("contactCount", &Collision::contactCount)
        .Method("GetContact", &Collision::GetContact);

    // The shared base of the five shapes below. It has no constructor, so scripts make one of the
    // concrete types and find these three properties on each.
    types.Class<Collider, Behaviour>("Engine.Collider")
        .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger)
        .Property("attachedRigidbody", &Collider::attachedRigidbody)
        .Property("bounds", &Collider::bounds);
    types.Lazy<BoxCollider, Collider>("Engine.BoxCollider")
        .Constructor<>()
        .Property("center", &BoxCollider::center, &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::size, &BoxCollider::SetSize);
    // SolidShapeOf applies the object's scale on top of this radius, taking the largest axis, so
    // the value a script reads is the unscaled one.
    types.Lazy<SphereCollider, Collider>("Engine.SphereCollider")
        .Constructor<>()
        .Property("center", &SphereCollider::center, &SphereCollider::SetCenter)
        .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    // The direction is an axis index, 0 to 2 for x, y and z, which SolidShapeOf uses to pick the
    // matching scale. The height includes both caps, so height 2 with radius 0.5 leaves a straight
    // part 1 long.
    types.Lazy<CapsuleCollider, Collider>("Engine.CapsuleCollider")
        .Constructor<>()
        .Property("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
    // Meshes have no closed form in SolidShapeOf, so the settle functions return false for them
    // and leave the cast's hit as it was.
    types.Lazy<MeshCollider, Collider>("Engine.MeshCollider")
        .Constructor<>()
        .Property("sharedMesh", &MeshCollider::sharedMesh, &MeshCollider::SetSharedMesh)
        .Property("convex", &MeshCollider::convex, &MeshCollider::SetConvex);
    // Height, radius and center go through setters, while the limits, offsets and detectCollisions
    // are plain fields that are written without running any code. What the controller reports
    // about its motion (isGrounded, collisionFlags, velocity) has no setter.
    types.Lazy<CharacterController, Collider>("Engine.CharacterController")
        .Constructor<>()
        .Method("Move", &CharacterController::Move)
        .Method("SimpleMove", &CharacterController::SimpleMove)
        .Property("isGrounded", &CharacterController::isGrounded)
        .Property("collisionFlags", &CharacterController::collisionFlags)
        .Property("velocity", &CharacterController::velocity)
        .Property("height", &CharacterController::height, &CharacterController::SetHeight)
        .Property("radius", &CharacterController::radius, &CharacterController::SetRadius)
        .Property("center", &CharacterController::center, &CharacterController::SetCenter)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("skinWidth", &CharacterController::skinWidth)
        .Field("minMoveDistance", &CharacterController::minMoveDistance)
        .Field("detectCollisions", &CharacterController::detectCollisions);
    // The setters clamp and report the change to the world, so scripts must go through them rather
    // than through fields; a mass of 0 reads back as 1e-7. Position and rotation have no setter: a
    // script moves the body by its transform or with MovePosition and MoveRotation. A pointer to a
    // member function carries no default arguments, so the mode's default is given again as 0,
    // which has to stay the number of ForceMode::Force to agree with the header.
    types.Lazy<Rigidbody, Component>("Engine.Rigidbody")
        .Constructor<>()
        .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints)
        .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
        .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity)
        .Property("position", &Rigidbody::position)
        .Property("rotation", &Rigidbody::rotation)
        .Field("detectCollisions", &Rigidbody::detectCollisions)
        .Method("AddForce", &Rigidbody::AddForce, {Value(0)})
        .Method("AddTorque", &Rigidbody::AddTorque, {Value(0)})
        .Method("MovePosition", &Rigidbody::MovePosition)
        .Method("MoveRotation", &Rigidbody::MoveRotation)
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("IsSleeping", &Rigidbody::IsSleeping);

    using RaycastOut = bool (*)(Vector3, Vector3, RaycastHit&, float, int, QueryTriggerInteraction);
    using RaycastRay = bool (*)(const Ray&, RaycastHit&, float, int, QueryTriggerInteraction);
    // Fills in the last three parameters, in order: distance, layer mask and trigger handling. A
    // script that calls Raycast with origin, direction and hit gets kFar, DefaultRaycastLayers and
    // 0. Each function that shares this list has to end in those three parameters.
    const std::vector<Value> rayDefaults{Value(Physics::kFar), Value(Physics::DefaultRaycastLayers), Value(0)};
    // Raycast is overloaded, so its bare address would be ambiguous; the casts to the two pointer
    // types above pick one form each, and both are registered under the same name. OverlapSphere
    // and CheckSphere take no distance and so have their own shorter lists, which differ: the
    // first defaults to AllLayers, the second to DefaultRaycastLayers. Gravity runs a setter when
    // written, whereas queriesHitTriggers is a plain static field.
    types.Statics("Engine.Physics")
        .StaticProperty("gravity", &Physics::gravity, &Physics::SetGravity)
        .StaticField("queriesHitTriggers", &Physics::queriesHitTriggers)
        .Static("Raycast", static_cast<RaycastOut>(&Physics::Raycast), rayDefaults)
        .Static("Raycast", static_cast<RaycastRay>(&Physics::Raycast), rayDefaults)
        .Static("RaycastAll", &Physics::RaycastAll, rayDefaults)
        .Static("SphereCast", &Physics::SphereCast, rayDefaults)
        .Static("CapsuleCast", &Physics::CapsuleCast, rayDefaults)
        .Static("CapsuleCastAll", &Physics::CapsuleCastAll, rayDefaults)
        .Static("OverlapSphere", &Physics::OverlapSphere, {Value(Physics::AllLayers), Value(0)})
        .Static("CheckSphere", &Physics::CheckSphere, {Value(Physics::DefaultRaycastLayers), Value(0)})
        .Static("SyncTransforms", &Physics::SyncTransforms)
        .Static("Simulate", &Physics::Simulate);
}

// Binds the navigation queries and their results. None of these types has a component as its base.
void RegisterNavigation(Types& types) {
    types.Enum<NavMeshPathStatus>("Engine.NavMeshPathStatus", {{"PathComplete", NavMeshPathStatus::PathComplete},
                                                               {"PathPartial", NavMeshPathStatus::PathPartial},
                                                               {"PathInvalid", NavMeshPathStatus::PathInvalid}});
    types.Value<NavMeshHit>("Engine.NavMeshHit")
        .Constructor<>()
        .Field("position", &NavMeshHit::position)
        .Field("normal", &NavMeshHit::normal)
        .Field("distance", &NavMeshHit::distance)
        .Field("mask", &NavMeshHit::mask)
        .Field("hit", &NavMeshHit::hit);
    // A script can make a path and empty it with ClearCorners, but corners and status have no
    // setter, so it cannot put in points of its own.
    types.Class<NavMeshPath>("Engine.NavMeshPath")
        .Constructor<>()
        .Property("corners", &NavMeshPath::corners)
        .Property("status", &NavMeshPath::status)
        .Method("ClearCorners", &NavMeshPath::ClearCorners);
    // Registered without members: a script can hold such an object but reads nothing from it.
    types.Class<NavMeshData>("Engine.NavMeshData");
    // No defaults are given, so scripts pass every argument. Bake is bound to the local
    // BakeFromLua instead of a member of NavMesh, because the baker takes C++ vectors and a script
    // has Lua tables.
    types.Statics("Engine.NavMesh")
        .StaticField("AllAreas", &NavMesh::AllAreas)
        .Static("SamplePosition", &NavMesh::SamplePosition)
        .Static("Raycast", &NavMesh::Raycast)
        .Static("CalculatePath", &NavMesh::CalculatePath)
        .Static("AddNavMeshData", &NavMesh::AddNavMeshData)
        .Static("RemoveAllNavMeshData", &NavMesh::RemoveAllNavMeshData)
        .Static("Bake", &BakeFromLua);
}

// Binds the 2D side under names ending in 2D, so both kinds of physics fit into the one Engine
// module. The order matters in the same way: Collider2D and Joint2D come before the types derived
// from them.
void Register2D(Types& types) {
    types.Enum<RigidbodyType2D>("Engine.RigidbodyType2D", {{"Dynamic", RigidbodyType2D::Dynamic},
                                                           {"Kinematic", RigidbodyType2D::Kinematic},
                                                           {"Static", RigidbodyType2D::Static}});
    // A 2D body turns about one axis, so a single FreezeRotation does the work of the three
    // separate flags in 3D. Rigidbody2D::SetFreezeRotation edits this flag alone.
    types.Enum<RigidbodyConstraints2D>("Engine.RigidbodyConstraints2D", {{"None", RigidbodyConstraints2D::None},
                                                                         {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
                                                                         {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
                                                                         {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
                                                                         {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
                                                                         {"FreezeAll", RigidbodyConstraints2D::FreezeAll}});
    // Only two modes exist here; a script that wants an acceleration has to multiply it by the
    // mass itself. The default 0 in the Rigidbody2D methods below stands for Force, provided that
    // keeps the number 0.
    types.Enum<ForceMode2D>("Engine.ForceMode2D", {{"Force", ForceMode2D::Force}, {"Impulse", ForceMode2D::Impulse}});
    // Unlike RaycastHit this has no constructor, so scripts get hits from queries instead of
    // making them. It adds a fraction beside the distance.
    types.Value<RaycastHit2D>("Engine.RaycastHit2D")
        .Field("point", &RaycastHit2D::point)
        .Field("normal", &RaycastHit2D::normal)
        .Field("distance", &RaycastHit2D::distance)
        .Field("fraction", &RaycastHit2D::fraction)
        .Field("collider", &RaycastHit2D::collider)
        .Property("rigidbody", &RaycastHit2D::rigidbody)
        .Property("transform", &RaycastHit2D::transform);
    types.Class<Collision2D>("Engine.Collision2D")
        .Field("collider", &Collision2D::collider)
        .Field("otherCollider", &Collision2D::otherCollider)
        .Field("relativeVelocity", &Collision2D::relativeVelocity)
        .Property("rigidbody", &Collision2D::rigidbody)
        .Property("transform", &Collision2D::transform)
        .Property("gameObject", &Collision2D::sceneObject)
        .Property("contactCount", &Collision2D::contactCount);
    // Scripts can construct a material and assign it as the sharedMaterial of a collider or of a
    // Rigidbody2D.
    types.Class<PhysicsMaterial2D>("Engine.PhysicsMaterial2D")
        .Constructor<>()
        .Field("friction", &PhysicsMaterial2D::friction)
        .Field("bounciness", &PhysicsMaterial2D::bounciness);

    // Lazy, where the 3D base Collider is a Class. The offset lives here in the base, so the
    // shapes below add just their own dimensions, while each 3D shape lists its own center.
    types.Lazy<Collider2D, Behaviour>("Engine.Collider2D")
        .Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
        .Property("offset", &Collider2D::offset, &Collider2D::SetOffset)
        .Property("sharedMaterial", &Collider2D::sharedMaterial, &Collider2D::SetSharedMaterial)
        .Property("attachedRigidbody", &Collider2D::attachedRigidbody)
        .Property("bounds", &Collider2D::bounds)
        .Method("OverlapPoint", &Collider2D::OverlapPoint);
    types.Lazy<BoxCollider2D, Collider2D>("Engine.BoxCollider2D")
        .Constructor<>()
        .Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
    types.Lazy<CircleCollider2D, Collider2D>("Engine.CircleCollider2D")
        .Constructor<>()
        .Property("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
    // Several paths are possible, so beside the points property there are GetPath and SetPath to
    // reach a path on its own. SetPoints and SetPath are the ways to change the outline.
    types.Lazy<PolygonCollider2D, Collider2D>("Engine.PolygonCollider2D")
        .Constructor<>()
        .Property("pathCount", &PolygonCollider2D::pathCount, &PolygonCollider2D::SetPathCount)
        .Property("points", &PolygonCollider2D::points, &PolygonCollider2D::SetPoints)
        .Method("GetPath", &PolygonCollider2D::GetPath)
        .Method("SetPath", &PolygonCollider2D::SetPath)
        .Method("GetTotalPointCount", &PolygonCollider2D::GetTotalPointCount);
    // Two properties are views of others: isKinematic reads and writes bodyType, and
    // freezeRotation one flag of constraints. Setting isKinematic to false makes the body Dynamic
    // even if it was Static before. Angles are in degrees and angular velocity in degrees per
    // second, unlike the radians of the 3D body. Position and rotation have no setter, and
    // sharedMaterial is a plain field, so writing it does not run Changed.
    types.Lazy<Rigidbody2D, Component>("Engine.Rigidbody2D")
        .Constructor<>()
        .Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
        .Property("isKinematic", &Rigidbody2D::isKinematic, &Rigidbody2D::SetIsKinematic)
        .Property("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass)
        .Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale)
        .Property("drag", &Rigidbody2D::drag, &Rigidbody2D::SetDrag)
        .Property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::SetAngularDrag)
        .Property("constraints", &Rigidbody2D::constraints, &Rigidbody2D::SetConstraints)
        .Property("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::SetFreezeRotation)
        .Property("simulated", &Rigidbody2D::simulated, &Rigidbody2D::SetSimulated)
        .Field("sharedMaterial", &Rigidbody2D::sharedMaterial)
        .Property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::SetVelocity)
        .Property("angularVelocity", &Rigidbody2D::angularVelocity, &Rigidbody2D::SetAngularVelocity)
        .Property("position", &Rigidbody2D::position)
        .Property("rotation", &Rigidbody2D::rotation)
        .Method("AddForce", &Rigidbody2D::AddForce, {Value(0)})
        .Method("AddForceAtPosition", &Rigidbody2D::AddForceAtPosition, {Value(0)})
        .Method("AddTorque", &Rigidbody2D::AddTorque, {Value(0)})
        .Method("MovePosition", &Rigidbody2D::MovePosition)
        .Method("MoveRotation", &Rigidbody2D::MoveRotation)
        .Method("WakeUp", &Rigidbody2D::WakeUp)
        .Method("Sleep", &Rigidbody2D::Sleep)
        .Method("IsAwake", &Rigidbody2D::IsAwake)
        .Method("IsSleeping", &Rigidbody2D::IsSleeping);

    // The common part of both joints. Without a constructor it serves as a base only, and
    // connectedBody and the anchors are set the same way on either kind.
    types.Lazy<Joint2D, Behaviour>("Engine.Joint2D")
        .Property("attachedRigidbody", &Joint2D::attachedRigidbody)
        .Property("connectedBody", &Joint2D::connectedBody, &Joint2D::SetConnectedBody)
        .Property("anchor", &Joint2D::anchor, &Joint2D::SetAnchor)
        .Property("connectedAnchor", &Joint2D::connectedAnchor, &Joint2D::SetConnectedAnchor)
        .Property("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor, &Joint2D::SetAutoConfigureConnectedAnchor)
        .Property("enableCollision", &Joint2D::enableCollision, &Joint2D::SetEnableCollision);
    // The two angles can be read one by one but are set together through SetLimits; useLimits is a
    // separate switch. The current jointAngle is read-only.
    types.Lazy<HingeJoint2D, Joint2D>("Engine.HingeJoint2D")
        .Constructor<>()
        .Property("useLimits", &HingeJoint2D::useLimits, &HingeJoint2D::SetUseLimits)
        .Property("lowerAngle", &HingeJoint2D::lowerAngle)
        .Property("upperAngle", &HingeJoint2D::upperAngle)
        .Method("SetLimits", &HingeJoint2D::SetLimits)
        .Property("jointAngle", &HingeJoint2D::jointAngle);
    types.Lazy<DistanceJoint2D, Joint2D>("Engine.DistanceJoint2D")
        .Constructor<>()
        .Property("distance", &DistanceJoint2D::distance, &DistanceJoint2D::SetDistance)
        .Property("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance, &DistanceJoint2D::SetAutoConfigureDistance)
        .Property("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly, &DistanceJoint2D::SetMaxDistanceOnly);

    // The default lists are shorter than in 3D, as they hold no trigger argument; the two query
    // switches are static fields shared by all callers. Raycast, RaycastAll and GetRayIntersection
    // default their distance and mask, the overlap tests just the mask. A list fills the last
    // parameters in order, so a new trailing parameter in C++ needs its entry here too.
    types.Statics("Engine.Physics2D")
        .StaticProperty("gravity", &Physics2D::gravity, &Physics2D::SetGravity)
        .StaticField("queriesHitTriggers", &Physics2D::queriesHitTriggers)
        .StaticField("queriesStartInColliders", &Physics2D::queriesStartInColliders)
        .Static("Raycast", &Physics2D::Raycast, {Value(Physics2D::kFar), Value(Physics2D::DefaultRaycastLayers)})
        .Static("RaycastAll", &Physics2D::RaycastAll, {Value(Physics2D::kFar), Value(Physics2D::DefaultRaycastLayers)})
        .Static("OverlapPoint", &Physics2D::OverlapPoint, {Value(Physics2D::DefaultRaycastLayers)})
        .Static("OverlapPointAll", &Physics2D::OverlapPointAll, {Value(Physics2D::DefaultRaycastLayers)})
        .Static("OverlapCircle", &Physics2D::OverlapCircle, {Value(Physics2D::DefaultRaycastLayers)})
        .Static("GetRayIntersection", &Physics2D::GetRayIntersection, {Value(Physics2D::kFar), Value(Physics2D::DefaultRaycastLayers)});
}

}  // namespace

// The single entry point of the three tables above, which are local to this file. The host has to
// register Component and Behaviour first, since the colliders, bodies and joints name them as
// bases.
void RegisterPhysicsTypes(Types& types) {
    Register3D(types);
    RegisterNavigation(types);
    Register2D(types);
    // Done along with the types, so that baked navigation meshes can be read as assets without a
    // separate setup call by the host.
    NavMesh::RegisterAssetReader();
}

}  // namespace mavo
