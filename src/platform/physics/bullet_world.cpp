/*
 * Mirrors the scene's colliders and rigid bodies in a Bullet world and steps it from the frame
 * loop. Attaching or changing a component mostly just marks its entry dirty; Prepare later builds
 * the shapes, joins solid colliders into their body's compound and takes over transforms moved
 * from outside. Step runs Prepare first, applies requested moves, advances Bullet once, collects
 * contacts and writes the resulting poses back to the transforms. Recorded transform versions tie
 * the two sides together: a differing version means someone else moved the object, so each write
 * from here has to record the new one.
 */
#include "platform/physics/bullet_world.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/frame_loop.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "platform/runtime/log.h"

namespace mavo {

namespace {

// Stored as the user index of a collision object to say which entry type its user pointer holds.
// Bullet starts the index at -1, so an untagged object matches neither.
constexpr int kColliderTag = 0;
constexpr int kBodyTag = 1;

// Set at the end of the constructor and cleared first in the destructor, so IfCreated can answer
// without building a world.
BulletWorld* g_world = nullptr;

bool IsStaticKind(Mobility m) { return m == Mobility::Static || m == Mobility::StaticTrigger; }

// The tag is checked before the cast because the user pointer is untyped: reading a BodyEntry as a
// ColliderEntry would corrupt memory.
ColliderEntry* ColliderEntryOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kColliderTag ? static_cast<ColliderEntry*>(o->getUserPointer()) : nullptr;
}
BodyEntry* BodyEntryOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kBodyTag ? static_cast<BodyEntry*>(o->getUserPointer()) : nullptr;
}

// A tagged body is Body whatever its members are, since triggers stay out of compounds. An object
// with neither tag counts as Static.
Mobility MobilityOfObject(const btCollisionObject* o) {
    if (BodyEntryOf(o)) return Mobility::Body;
    if (ColliderEntry* e = ColliderEntryOf(o)) return e->mobility;
    return Mobility::Static;
}

// For a standalone collider the body is looked up at the time of the call, so a trigger below a
// rigid body yields that body although it is not in its compound.
const Rigidbody* RigidbodyOfObject(const btCollisionObject* o) {
    if (BodyEntry* b = BodyEntryOf(o)) return b->rigidbody;
    if (ColliderEntry* e = ColliderEntryOf(o)) return e->collider ? e->collider->attachedRigidbody() : nullptr;
    return nullptr;
}

// Pairs of things that can never meet (two static colliders, a controller and static
// ground, which its own sweeps handle) are never tested.
struct PairFilter final : btOverlapFilterCallback {
    // Bullet passes the two proxies in either order, so the controller rule is tested both ways
    // round. A controller still meets a StaticTrigger, which is how it can set off triggers.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        Mobility m0 = MobilityOfObject(o0), m1 = MobilityOfObject(o1);
        if (IsStaticKind(m0) && IsStaticKind(m1)) return false;
        if (m0 == Mobility::Controller && (m1 == Mobility::Static || m1 == Mobility::Controller)) return false;
        if (m1 == Mobility::Controller && m0 == Mobility::Static) return false;
        // Two objects under the same rigid body do not meet, for example a body's compound and a
        // trigger below that body. Without a body on the first side there is nothing to compare
        // and the pair is kept.
        const Rigidbody* r0 = RigidbodyOfObject(o0);
        return !r0 || r0 != RigidbodyOfObject(o1);
    }
};

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Normalises first, because Bullet's rotation matrix expects a unit quaternion and a drifting one
// would distort the pose.
btTransform ToBtTransform(Vector3 p, Quaternion q) { return btTransform(ToBt(q.Normalized()), ToBt(p)); }

}  // namespace

// Where a collider's shape sits in the world: its transform moved to the shape's centre.
void ColliderPose(const Collider& c, Vector3& position, Quaternion& rotation) {
    Transform& t = c.transform();
    Vector3 center;
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) center = box->center();
    else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) center = sphere->center();
    else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) center = capsule->center();
    else if (auto* controller = dynamic_cast<const CharacterController*>(&c)) center = controller->center();
    rotation = t.rotation();
    // Only the position and scale of the transform count here. With centre (0, 1, 0), scale (1, 2,
    // 1) and position (5, 0, 0) the capsule sits at (5, 2, 0), however the object is turned.
    if (dynamic_cast<const CharacterController*>(&c)) {
        // The controller's capsule stays upright whatever the object's rotation.
        position = t.position() + Vector3::Scale(center, t.lossyScale());
        rotation = Quaternion::identity();
        return;
    }
    position = t.TransformPoint(center);
}


BulletWorld& BulletWorld::Get() {
    static std::unique_ptr<BulletWorld> instance;
    if (!instance) instance.reset(new BulletWorld());  // private constructor: Make<> is for reference objects
    return *instance;
}

BulletWorld* BulletWorld::IfCreated() { return g_world; }

BulletWorld::BulletWorld() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static objects keep their boxes until they are moved; nothing is recomputed per step.
    world_->setForceUpdateAllAabbs(false);
    // Copied before ApplyGravity, which passes this member on to Bullet. RebuildBody reads the
    // same member for each body.
    gravity = Physics::gravity();
    ApplyGravity();
    g_world = this;
    auto& loop = FrameLoop::Instance();
    phaseIds_.push_back(loop.AddPhase(FramePhase::PhysicsStep, [this] { Step(Time::fixedDeltaTime()); }, "3D physics"));
    phaseIds_.push_back(loop.AddPhase(FramePhase::PhysicsContacts, [this] { DeliverContacts(); }, "3D contacts"));
}

// The entries are members declared after world_, so they are destroyed before it. Taking their
// objects out here keeps Bullet from holding dangling pointers, and clearing the back pointers
// makes a later Detach or Changed return early.
BulletWorld::~BulletWorld() {
    g_world = nullptr;
    for (auto& e : colliders_) {
        if (e->object) world_->removeCollisionObject(e->object.get());
        if (e->collider) e->collider->entry = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->body) world_->removeRigidBody(b->body.get());
        if (b->rigidbody) b->rigidbody->entry = nullptr;
    }
}

void BulletWorld::ApplyGravity() { world_->setGravity(ToBt(gravity)); }

// The controller test comes first, so a controller stays one even below a rigid body. Otherwise
// the trigger flag and the presence of a body choose among the other four.
Mobility BulletWorld::MobilityOf(const Collider& collider) const {
    if (dynamic_cast<const CharacterController*>(&collider)) return Mobility::Controller;
    bool hasBody = collider.attachedRigidbody() != nullptr;
    if (collider.isTrigger()) return hasBody ? Mobility::BodyTrigger : Mobility::StaticTrigger;
    return hasBody ? Mobility::Body : Mobility::Static;
}

// The mask has one bit per layer: a collider on layer 3 tests bit 8, so masks 8 and 12 see it and
// mask 4 does not.
bool BulletWorld::Visible(const Collider& collider, int layerMask, bool hitTriggers) {
    if (collider.isTrigger() && !hitTriggers) return false;
    if (auto* cc = dynamic_cast<const CharacterController*>(&collider); cc && !cc->detectCollisions) return false;
    return (layerMask & (1 << collider.layer())) != 0;
}

// For a body the child index is also the index into members, because RebuildBody adds the children
// in that order. An index out of range, such as -1, falls back to the first member.
Collider* BulletWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (ColliderEntry* e = ColliderEntryOf(object)) return e->collider;
    if (BodyEntry* b = BodyEntryOf(object)) {
        if (b->members.empty()) return nullptr;
        size_t i = childIndex >= 0 && static_cast<size_t>(childIndex) < b->members.size() ? static_cast<size_t>(childIndex) : 0;
        return b->members[i]->collider;
    }
    return nullptr;
}

// ---- attach and detach ----

void BulletWorld::Attach(Collider& collider) {
    // A second attach is a no-op. Otherwise this only registers the entry; it starts out dirty, so
    // the next Prepare builds its shape.
    if (collider.entry) return;
    ColliderEntry& entry = colliders_.Add();
    entry.collider = &collider;
    entry.transform = &collider.transform();
    entry.transform->Watch();
    // A multimap, since several colliders can sit on one transform and each has its own entry.
    byTransform_.emplace(entry.transform, &entry);
    collider.entry = &entry;
    dirtyColliders_.insert(&entry);
    anyDirty_ = true;
}

void BulletWorld::Detach(Collider& collider, bool quiet) {
    ColliderEntry* entry = collider.entry;
    if (!entry) return;
    // Has to come before the entry is erased: a body's member list and compound may still refer to
    // it and its shape.
    RemoveFromWorld(*entry);
    dirtyColliders_.erase(entry);
    DropPairsOf(&collider, quiet);
    // Other colliders may share this transform, so only the pair holding this entry goes. The loop
    // stops right after the erase, which invalidates the iterator.
    for (auto [at, end] = byTransform_.equal_range(entry->transform); at != end; ++at) {
        if (at->second == entry) {
            byTransform_.erase(at);
            break;
        }
    }
    // From a destructor the transform may be gone already; a stray watch only costs a look.
    if (!quiet) entry->transform->Unwatch();
    collider.entry = nullptr;
    colliders_.Erase(*entry);
}

// Marks only. Several changes before the next Prepare lead to a single rebuild, as the set holds
// an entry once.
void BulletWorld::Changed(Collider& collider) {
    if (!collider.entry) return;
    collider.entry->dirty = true;
    dirtyColliders_.insert(collider.entry);
    anyDirty_ = true;
}

void BulletWorld::Attach(Rigidbody& rigidbody) {
    if (rigidbody.entry) return;
    // The new entry is dirty by default and anyDirty_ is raised, so Prepare creates the Bullet
    // body even when no collider lies below it.
    BodyEntry& entry = bodies_.Add();
    entry.rigidbody = &rigidbody;
    rigidbody.entry = &entry;
    anyDirty_ = true;
    // Colliders below now move with this body.
    for (Collider* c : rigidbody.sceneObject().GetComponentsInChildren<Collider>()) Changed(*c);
}

void BulletWorld::Detach(Rigidbody& rigidbody) {
    if (!rigidbody.entry) return;
    BodyEntry& body = *rigidbody.entry;
    // A copy, because RemoveFromWorld erases each collider from body.members while this loop runs.
    auto members = body.members;
    for (ColliderEntry* m : members) {
        RemoveFromWorld(*m);
        // The former members have neither object nor body now. Marked dirty, they are built again
        // by Prepare, which looks up their rigid body afresh.
        m->dirty = true;
        dirtyColliders_.insert(m);
    }
    RemoveBodyFromWorld(body);
    rigidbody.entry = nullptr;
    bodies_.Erase(body);
    anyDirty_ = true;
    // Standalone triggers below report a different body now.
    for (auto& e : colliders_) {
        // Goes through the standalone triggers of the whole world rather than searching the
        // hierarchy, so unrelated ones are rebuilt too.
        if (e->object && e->collider && e->collider->isTrigger()) Changed(*e->collider);
    }
}

void BulletWorld::Changed(Rigidbody& rigidbody) {
    if (!rigidbody.entry) return;
    rigidbody.entry->dirty = true;
    anyDirty_ = true;
}

// ---- building ----

std::unique_ptr<btCollisionShape> BulletWorld::BuildShape(ColliderEntry& entry, Vector3 scale) {
    Collider& c = *entry.collider;
    // Primitive shapes use the scale without its sign, as a mirrored box or sphere has the same
    // form. Meshes below use the signed scale, so their points really are mirrored.
    Vector3 s = Abs(scale);
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        // Size (2, 1, 0) with scale (1, -3, 1) gives half extents (1, 1.5, 0); the margin then
        // drops to 0, the smallest of them.
        Vector3 half = Abs(Vector3::Scale(box->size(), s)) * 0.5f;
        auto shape = std::make_unique<btBoxShape>(ToBt(half));
        // Bullet keeps a margin inside the box; a flat box (a widget's, say) must have none.
        shape->setMargin(std::min(shape->getMargin(), std::min({half.x, half.y, half.z})));
        return shape;
    }
    if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
        // A sphere cannot be stretched, so the largest axis wins: radius 0.5 with scale (1, 3, 2)
        // becomes 1.5.
        return std::make_unique<btSphereShape>(std::fabs(sphere->radius()) * std::max({s.x, s.y, s.z}));
    }
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
        int axis = capsule->direction();
        float along = s[axis];
        float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        float radius = std::fabs(capsule->radius()) * across;
        // Bullet's capsule height leaves out the two caps. Along y with height 2, radius 0.5 and
        // scale (1, 2, 3), the radius is 1.5 and the cylinder 4 - 3 = 1. If the caps take up the
        // whole height, the cylinder is 0 and a sphere remains.
        float cylinder = std::max(0.0f, std::fabs(capsule->height()) * along - 2 * radius);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    if (auto* controller = dynamic_cast<CharacterController*>(&c)) {
        Vector3 bottom, top;
        float radius;
        controller->WorldCapsule(bottom, top, radius);
        return std::make_unique<btCapsuleShape>(radius, (top - bottom).Magnitude());
    }
    if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
        if (mesh->positions().empty()) return nullptr;
        entry.meshPoints.clear();
        // The scaled points are kept in the entry because the triangle mesh below refers to this
        // storage without copying it; it must stay unchanged while that shape is in use. The
        // convex hull makes its own copy.
        for (Vector3 p : mesh->positions()) entry.meshPoints.push_back(ToBt(Vector3::Scale(p, scale)));
        if (mesh->convex()) {
            auto hull = std::make_unique<btConvexHullShape>(entry.meshPoints[0].m_floats, static_cast<int>(entry.meshPoints.size()), sizeof(btVector3));
            return hull;
        }
        if (mesh->indices().size() < 3) return nullptr;
        entry.meshIndices.assign(mesh->indices().begin(), mesh->indices().end());
        // Drops an incomplete last triangle: 7 indices become 6, which are two triangles.
        entry.meshIndices.resize(entry.meshIndices.size() / 3 * 3);
        entry.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(entry.meshIndices.size() / 3), entry.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(entry.meshPoints.size()), entry.meshPoints[0].m_floats, static_cast<int>(sizeof(btVector3)));
        return std::make_unique<btBvhTriangleMeshShape>(entry.meshArrays.get(), true);
    }
    return nullptr;
}

// An entry is in the world either through its own object or as a child of a body; both cases end
// here. The shape itself is kept, so the caller may replace or free it only after this returns.
void BulletWorld::RemoveFromWorld(ColliderEntry& entry) {
    if (entry.object) {
        world_->removeCollisionObject(entry.object.get());
        entry.object.reset();
    }
    if (BodyEntry* body = entry.body) {
        // Leaves the member list before the rebuild, so that the new set of children no longer
        // contains this shape.
        std::erase(body->members, &entry);
        body->dirty = true;
        anyDirty_ = true;
        entry.body = nullptr;
        // The compound still points at the shape until the body is rebuilt: rebuild now.
        RebuildBody(*body);
    }
    entry.childIndex = -1;
}

void BulletWorld::Rebuild(ColliderEntry& entry) {
    RemoveFromWorld(entry);
    entry.dirty = false;
    Collider& c = *entry.collider;
    // An inactive collider keeps its entry but has no object or body, so Prepare passes over its
    // moves until it is marked changed again.
    if (!c.IsActiveAndEnabled()) return;
    Transform& t = c.transform();
    Vector3 scale = t.lossyScale();
    entry.shape = BuildShape(entry, scale);
    // Scale is baked into the shape, so a later difference from this value calls for a rebuild
    // instead of a move.
    entry.builtScale = scale;
    entry.version = t.WorldVersion();
    if (!entry.shape) return;
    entry.mobility = MobilityOf(c);

    entry.builtUnderBody = c.attachedRigidbody() != nullptr;
    // Triggers below a body have mobility BodyTrigger, so rb is null for them and they get an
    // object of their own.
    Rigidbody* rb = entry.mobility == Mobility::Body ? c.attachedRigidbody() : nullptr;
    bool concave = entry.shape->isConcave();
    if (rb && rb->entry && !concave) {
        entry.body = rb->entry;
        rb->entry->members.push_back(&entry);
        // Only marked here: Prepare rebuilds bodies after the colliders of the same pass, so a
        // body that gains three colliders is rebuilt once for all of them.
        rb->entry->dirty = true;
        anyDirty_ = true;
        return;
    }
    if (rb && concave) {
        Log::Warning("{}: a mesh collider on a rigid body must be convex; it stays where it is", c.Describe());
        entry.mobility = Mobility::Static;
    }
    Vector3 position;
    Quaternion rotation;
    ColliderPose(c, position, rotation);
    entry.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *entry.object;
    o.setCollisionShape(entry.shape.get());
    o.setWorldTransform(ToBtTransform(position, rotation));
    // Pointer and tag must be set before the object is added, since adding it can already run the
    // pair filter, which would take an untagged object for Static.
    o.setUserPointer(&entry);
    o.setUserIndex(kColliderTag);
    int flags = 0;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (entry.mobility == Mobility::Controller || entry.mobility == Mobility::BodyTrigger) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o.setCollisionFlags(o.getCollisionFlags() | flags);
        // These follow moving things. Bullet skips a pair when neither side is active, so staying
        // awake lets them meet sleeping objects too.
        o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        o.setCollisionFlags(o.getCollisionFlags() | flags);
        // Asleep: its box is updated only when it is moved.
        o.forceActivationState(ISLAND_SLEEPING);
    }
    // The overlap callback replaces Bullet's group and mask test for pairs, so these broad values
    // leave that decision to PairFilter.
    world_->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void BulletWorld::RemoveBodyFromWorld(BodyEntry& body) {
    if (!body.body) return;
    world_->removeRigidBody(body.body.get());
    // The body goes before the compound it points to.
    body.body.reset();
    body.compound.reset();
}

// Reuses an existing Bullet body but takes it out of the world while its shape, mass and flags
// change, then adds it again so that Bullet files it by its new state. Velocity is saved first and
// restored for a non-kinematic body, so adding a collider in flight does not stop it.
void BulletWorld::RebuildBody(BodyEntry& entry) {
    Rigidbody& rb = *entry.rigidbody;
    entry.dirty = false;
    Transform& t = rb.transform();
    Vector3 bodyPosition = t.position();
    Quaternion bodyRotation = t.rotation();
    btVector3 velocity(0, 0, 0), angular(0, 0, 0);
    bool existed = entry.body != nullptr;
    if (existed) {
        velocity = entry.body->getLinearVelocity();
        angular = entry.body->getAngularVelocity();
        world_->removeRigidBody(entry.body.get());
    } else {
        entry.compound = std::make_unique<btCompoundShape>(true);
        // The mass of 1 is only a start value; setMassProps below replaces it.
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, entry.compound.get());
        entry.body = std::make_unique<btRigidBody>(info);
        entry.body->setUserPointer(&entry);
        entry.body->setUserIndex(kBodyTag);
    }
    btCompoundShape& compound = *entry.compound;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    Quaternion inverse = Quaternion::Inverse(bodyRotation);
    for (size_t i = 0; i < entry.members.size(); ++i) {
        ColliderEntry& m = *entry.members[i];
        Vector3 p;
        Quaternion q;
        ColliderPose(*m.collider, p, q);
        // Children are stored relative to the body. With an unturned body at (10, 0, 0), a
        // collider at (12, 1, 0) becomes a child at (2, 1, 0).
        compound.addChildShape(ToBtTransform(inverse * (p - bodyPosition), inverse * q), m.shape.get());
        m.childIndex = static_cast<int>(i);
        m.version = m.collider->transform().WorldVersion();
    }
    compound.recalculateLocalAabb();

    btRigidBody& body = *entry.body;
    body.setWorldTransform(ToBtTransform(bodyPosition, bodyRotation));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    // Read before setMassProps, which makes Bullet flag a massless body as static. Writing these
    // flags afterwards leaves a kinematic body kinematic and not static as well.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (rb.isKinematic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setMassProps(0, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Used when the body has no colliders. Zero would mean infinite inertia to Bullet, and
        // torque could not turn it. The mass is kept above zero for a like reason: zero means
        // immovable.
        btVector3 inertia(1, 1, 1);
        float mass = std::max(rb.mass(), 1e-7f);
        if (compound.getNumChildShapes() > 0) compound.calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    if (!rb.detectCollisions) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    body.setDamping(Mathf::Clamp01(rb.drag()), Mathf::Clamp01(rb.angularDrag()));
    int c = static_cast<int>(rb.constraints());
    // A set bit gives factor 0 and so locks that axis. Constraints of 80 (64 + 16) give an angular
    // factor of (0, 1, 0): the body can turn about y only.
    auto free = [c](int bit) { return (c & bit) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(free(2), free(4), free(8)));
    body.setAngularFactor(btVector3(free(16), free(32), free(64)));
    int bodyFlags = body.getFlags();
    // Set before the body is added, because addRigidBody gives it the world's gravity unless this
    // flag is present. The explicit setGravity afterwards needs the mass, which turns the
    // acceleration into a force.
    body.setFlags(rb.useGravity() ? (bodyFlags & ~BT_DISABLE_WORLD_GRAVITY) : (bodyFlags | BT_DISABLE_WORLD_GRAVITY));
    world_->addRigidBody(&body);
    body.setGravity(rb.useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
    if (!rb.isKinematic()) {
        body.setLinearVelocity(velocity);
        body.setAngularVelocity(angular);
    }
    entry.version = t.WorldVersion();
}

// ---- keeping up with transforms ----

void BulletWorld::SyncEntry(ColliderEntry& entry) {
    Transform& t = *entry.transform;
    uint32_t version = t.WorldVersion();
    if (version == entry.version) return;
    if (!(t.lossyScale() == entry.builtScale)) {
        Rebuild(entry);
        return;
    }
    entry.version = version;
    // Moved under or away from a body: a trigger reports it, a solid collider joins it.
    bool underBody = entry.collider->attachedRigidbody() != nullptr;
    if (underBody != entry.builtUnderBody) {
        Rebuild(entry);
        return;
    }
    Vector3 p;
    Quaternion q;
    ColliderPose(*entry.collider, p, q);
    btTransform pose = ToBtTransform(p, q);
    // A turn of an upright controller leaves its shape where it was: the tree stays as it is.
    if (entry.object->getWorldTransform() == pose) return;
    entry.object->setWorldTransform(pose);
    // Static objects are asleep and Bullet does not refresh their boxes, so queries would find
    // this one at its old place without this call.
    world_->updateSingleAabb(entry.object.get());
}

void BulletWorld::SyncBody(BodyEntry& entry) {
    btRigidBody& body = *entry.body;
    Transform& t = entry.rigidbody->transform();
    uint32_t version = t.WorldVersion();
    // WriteBack records the version after its own write, so a difference here comes from
    // elsewhere.
    bool moved = version != entry.version;
    if (moved) {
        // A transform write teleports the body; its velocity stays.
        body.setWorldTransform(ToBtTransform(t.position(), t.rotation()));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.activate(true);
        entry.version = version;
    }
    bool childMoved = false;
    Quaternion inverse = Quaternion::Inverse(t.rotation());
    for (ColliderEntry* m : entry.members) {
        uint32_t mv = m->collider->transform().WorldVersion();
        if (mv == m->version) continue;
        m->version = mv;
        if (moved && m->collider->SceneObjectOrNull() == entry.rigidbody->SceneObjectOrNull()) continue;
        if (!(m->collider->transform().lossyScale() == m->builtScale)) {
            // A child's shape cannot be rescaled in place. Marking it raises anyDirty_, which
            // sends Prepare into another pass.
            m->dirty = true;
            dirtyColliders_.insert(m);
            anyDirty_ = true;
            continue;
        }
        Vector3 p;
        Quaternion q;
        ColliderPose(*m->collider, p, q);
        // The false puts off recomputing the compound's bounds, which is done once after the loop
        // however many children moved.
        entry.compound->updateChildTransform(m->childIndex, ToBtTransform(inverse * (p - t.position()), inverse * q), false);
        childMoved = true;
    }
    if (childMoved) {
        entry.compound->recalculateLocalAabb();
        world_->updateSingleAabb(&body);
    } else if (moved) {
        world_->updateSingleAabb(&body);
    }
}

void BulletWorld::Prepare() {
    // Building may mark more entries dirty (a body and its members, a rescaled child): a few
    // passes settle it.
    for (int pass = 0; pass < 4; ++pass) {
        while (anyDirty_) {
            // Cleared before the work, so that marks made during building survive and cause
            // another round.
            anyDirty_ = false;
            // Built in the order of the world's list, never of addresses: the order objects
            // enter the world is the order the solver and the queries meet them.
            std::vector<ColliderEntry*> dirty(dirtyColliders_.begin(), dirtyColliders_.end());
            dirtyColliders_.clear();
            std::ranges::sort(dirty, {}, &ColliderEntry::slot);
            for (ColliderEntry* e : dirty) {
                if (e->collider && e->dirty) Rebuild(*e);
            }
            // Bodies follow the colliders because a compound needs the finished shapes of its
            // members.
            for (auto& b : bodies_) {
                if (b->dirty) RebuildBody(*b);
            }
        }
        for (auto& b : bodies_) {
            if (b->body) SyncBody(*b);
        }
        Transform::TakeWatchedMoves(moved_);
        for (Transform* t : moved_) {
            for (auto [at, end] = byTransform_.equal_range(t); at != end; ++at) {
                // Members of a body have no object of their own and were handled by SyncBody just
                // before.
                if (at->second->object) SyncEntry(*at->second);
            }
        }
        // Ends as soon as syncing marked nothing new. If the fourth pass still leaves marks, they
        // stay for the next call.
        if (!anyDirty_) return;
    }
}

void BulletWorld::WriteBack(BodyEntry& entry) {
    const btTransform& bt = entry.body->getWorldTransform();
    Transform& t = entry.rigidbody->transform();
    t.SetPositionAndRotation(FromBt(bt.getOrigin()), FromBt(bt.getRotation()));
    entry.version = t.WorldVersion();
    // The members moved along with the body. Without the new versions, the next SyncBody would
    // take this write for moves of their own.
    for (ColliderEntry* m : entry.members) m->version = m->collider->transform().WorldVersion();
}

void BulletWorld::Step(float dt) {
    Prepare();
    for (auto& b : bodies_) {
        BodyEntry& e = *b;
        if (!e.body || (!e.hasMove && !e.hasRotate)) continue;
        // Starts from the current pose, so a request for only a position or only a rotation keeps
        // the other half.
        btTransform target = e.body->getWorldTransform();
        if (e.hasMove) target.setOrigin(ToBt(e.movePosition));
        if (e.hasRotate) target.setRotation(ToBt(e.moveRotation.Normalized()));
        e.body->setWorldTransform(target);
        // For a kinematic body the old interpolation pose stays, since Bullet derives its velocity
        // from the difference: 0.1 units in a 0.02 s step gives 5 units per second, which pushes
        // what it touches. Other bodies are placed without gaining speed.
        if (!e.rigidbody->isKinematic()) e.body->setInterpolationWorldTransform(target);
        e.body->activate(true);
    }
    // With 0 substeps Bullet advances once by exactly dt instead of saving up time for fixed
    // steps.
    world_->stepSimulation(dt, 0, dt);
    CollectContacts();
    for (auto& b : bodies_) {
        BodyEntry& e = *b;
        if (!e.body) continue;
        bool moved = e.hasMove || e.hasRotate;
        // A move request lasts for one step. The flag is saved first, because a moved kinematic
        // body must be written back too, while one that was not asked to move is left alone.
        e.hasMove = e.hasRotate = false;
        if (moved || (!e.rigidbody->isKinematic() && e.body->isActive())) WriteBack(e);
    }
}

}  // namespace mavo
